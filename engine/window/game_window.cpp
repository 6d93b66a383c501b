/*
 * Opens an SDL window with an OpenGL context and joins it to a world. Attach gives the world its
 * picture and sound backends, while input passes through a queue shared with the input backend.
 * Each pump empties SDL's events: F1 and whatever the overlay takes stop there, and the rest
 * becomes queued input, a pause or a close request. Mouse and touch share one pointer, so
 * whichever presses first holds it until it is released. The world calls back into this object to
 * swap and to draw the overlay, so the window must outlive its rendering.
 */
#include "engine/window/game_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/screen.h"
#include "engine/window/dev_overlay.h"
#include "engine/window/gl_api.h"
#include "engine/window/gl_render_backend.h"
#include "engine/window/sdl_audio_backend.h"
#include "engine/window/sdl_input_backend.h"
#include "engine/window/text_renderer.h"
#include "engine/window/ttf_text_raster.h"
#include "engine/window/x11_watch.h"

namespace Engine {

GameWindow::GameWindow(const WindowOptions& options) : input(std::make_shared<WindowInputQueue>()) {
  // Touches arrive as touches; the mouse copies SDL would make of them would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The other direction too: a mouse must not arrive a second time as a finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw WindowError(std::string("no display for a window: ") + SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(1, options.width), std::max(1, options.height),
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    // The reason is copied before the cleanup, whose own SDL calls could replace it. A constructor
    // that throws gets no destructor call, so each failure here undoes the earlier steps itself.
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError("the window could not open: " + reason);
  }
  context = SDL_GL_CreateContext(window);
  // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33. It reads
  // the current context, which SDL_GL_CreateContext has just set.
  if (!context || epoxy_gl_version() < 33) {
    const std::string reason = context ? "the OpenGL driver offers less than 3.3" : SDL_GetError();
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError("no OpenGL 3.3 core context: " + reason);
  }
  SDL_GL_SetSwapInterval(1);
  x11 = X11Watch::Start(window, [this] { ConnectionLost(); });
  overlay = std::make_unique<DevOverlay>(window, context);
  UpdateScreenSize();
}

GameWindow::~GameWindow() {
  // The overlay frees OpenGL objects, so it has to go while the context still exists.
  overlay.reset();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  // A window destroyed from outside fails to be destroyed again: take that error here.
  if (x11) x11->Drain();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  x11.reset();
}

// Called from inside Xlib: nothing may touch the display or the picture again.
void GameWindow::ConnectionLost() {
  Log::Warning("The window's display connection was lost; quitting");
  if (World* world = attached) world->Quit();
  std::fflush(nullptr);
  // exit does not return into Xlib and unwinds no stack, so a GameWindow held in a local variable
  // is not destroyed over the dead display.
  std::exit(0);
}

// The backend shares ownership of the queue, so events pushed here later reach it, and the queue
// lives as long as either side needs it.
std::unique_ptr<InputBackend> GameWindow::MakeInputBackend() { return std::make_unique<SdlInputBackend>(input); }

void GameWindow::QueueInput(InputEvent event) { input->events.push_back(std::move(event)); }

void GameWindow::Attach(World& world) {
  attached = &world;
  std::unique_ptr<TextRenderer> text;
  std::string error;
  // A missing font is not fatal: the render backend is then given a null text renderer and the
  // game still runs.
  if (auto raster = MakeTtfTextRaster(error))
    text = std::make_unique<TextRenderer>(std::move(*raster));
  else
    Log::Error("Text labels will not be drawn: " + error);
  auto render = std::make_unique<GlRenderBackend>(
      std::move(text), [this] { SDL_GL_SwapWindow(window); }, [this] { overlay->Draw(); });
  // The plain pointer is taken before ownership moves to the world, and is valid only while the
  // world keeps this backend.
  renderer = render.get();
  world.System<RenderSystem>().SetBackend(std::move(render));
  overlay->Watch(&world, renderer);
  auto sound = std::make_unique<SdlAudioBackend>();
  // Only a device that opened is handed over; otherwise the audio pointer is unchanged and the
  // world keeps the sound backend it had.
  if (sound->Open(error)) {
    audio = sound.get();
    world.System<AudioSystem>().SetBackend(std::move(sound));
  } else {
    Log::Warning("Sound is off: " + error);
  }
  UpdateScreenSize();
}

bool GameWindow::OverlayVisible() const { return overlay->Visible(); }

void GameWindow::Resize(int width, int height) { SDL_SetWindowSize(window, std::max(1, width), std::max(1, height)); }

void GameWindow::UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  // An empty drawable is ignored, so the screen keeps its last usable size and nothing later
  // divides by zero.
  if (w > 0 && h > 0) Screen::SetSize(w, h);
}

void GameWindow::SetFocused(World& world, bool value) {
  // Minimizing can bring both a minimize and a focus loss; only the first changes the state, so
  // the world is paused once.
  if (focused == value) return;
  focused = value;
  // As a phone does when the app goes to the background and comes back.
  world.SetPaused(!value);
}

void GameWindow::PumpEvents(World& world) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(world, event);
  // Asked after the queue is drained, so a destroy notice among these events counts in the same
  // pump. Testing closeRequested keeps the warning to one line.
  if (x11 && x11->WindowGone() && !closeRequested) {
    Log::Warning("The window was closed from outside; quitting");
    closeRequested = true;
  }
  // Resizes may not send an event on every window manager (and never under a test's Xvfb); ask.
  UpdateScreenSize();
}

void GameWindow::Handle(World& world, const SDL_Event& event) {
  // Taken before the overlay sees it, so F1 closes the overlay even while the overlay has the
  // keyboard. A held key's repeats do not toggle it again.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
    overlay->Toggle();
    return;
  }
  if (overlay->Handle(event)) return;
  int windowW = 1, windowH = 1, drawableW = 1, drawableH = 1;
  SDL_GetWindowSize(window, &windowW, &windowH);
  SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
  // Mouse events count in window units, the screen in drawable pixels. With an 800x600 window and
  // a 1600x1200 drawable both scales are 2, and the event (100, 50) becomes (200, 1200 - 100) =
  // (200, 1100).
  const float sx = static_cast<float>(drawableW) / static_cast<float>(std::max(1, windowW));
  const float sy = static_cast<float>(drawableH) / static_cast<float>(std::max(1, windowH));
  // Screen positions start at the bottom left; SDL's at the top left.
  auto fromWindow = [&](float x, float y) { return Vector2{x * sx, static_cast<float>(drawableH) - y * sy}; };
  auto fromTouch = [&](float x, float y) {
    // SDL gives touches as fractions of the window, so no scale is needed: (0.25, 0.25) on
    // 1600x1200 is (400, 900).
    return Vector2{x * static_cast<float>(drawableW), static_cast<float>(drawableH) * (1.0f - y)};
  };
  auto queue = [&](InputEvent::Kind kind, Vector2 p) { input->events.push_back({kind, p, {}}); };
  switch (event.type) {
    case SDL_QUIT:
      closeRequested = true;
      break;
    case SDL_SYSWMEVENT:
      // Read after the queue is empty (PumpEvents), with a failed request as the other sign.
      if (x11) x11->SaysDestroyed(event);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetFocused(world, false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetFocused(world, true);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateScreenSize();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && touchFinger < 0) {
        pointerDown = true;
        queue(InputEvent::Kind::PointerDown,
              fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      // Moves are queued with no button held as well, so the pointer's position is known before a
      // press.
      if (event.motion.which != SDL_TOUCH_MOUSEID && touchFinger < 0)
        queue(InputEvent::Kind::PointerMove,
              fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only if its press was queued; one whose press was ignored because a
      // finger was the pointer is dropped.
      if (event.button.button == SDL_BUTTON_LEFT && pointerDown && event.button.which != SDL_TOUCH_MOUSEID) {
        pointerDown = false;
        queue(InputEvent::Kind::PointerUp,
              fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      break;
    case SDL_FINGERDOWN:
      // The first finger down is the pointer until it lifts.
      if (touchFinger < 0 && !pointerDown) {
        touchFinger = static_cast<long long>(event.tfinger.fingerId);
        queue(InputEvent::Kind::PointerDown, fromTouch(event.tfinger.x, event.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      // Other fingers are ignored and do not take over: if finger 7 presses, then 9, and 7 lifts,
      // finger 9 does nothing until it lifts and presses again.
      if (static_cast<long long>(event.tfinger.fingerId) == touchFinger)
        queue(InputEvent::Kind::PointerMove, fromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (static_cast<long long>(event.tfinger.fingerId) == touchFinger) {
        touchFinger = -1;
        queue(InputEvent::Kind::PointerUp, fromTouch(event.tfinger.x, event.tfinger.y));
      }
      break;
    case SDL_KEYDOWN:
      // Holding a key queues one press, not a stream of them.
      if (!event.key.repeat)
        input->events.push_back({InputEvent::Kind::KeyDown, {}, SDL_GetKeyName(event.key.keysym.sym)});
      break;
    default:
      break;
  }
}

}  // namespace Engine

/*
 * Feeds browser mouse, touch and key events into the engine as one pointer and a series of key
 * presses. Listen registers the callbacks with the backend's address as their user data, so the
 * object must stay where it is until its destructor clears them. Mouse and touch share the
 * pointer: touchFinger (negative when no finger has it) and mouseDown record who holds it, and the
 * other is kept from pressing meanwhile. Positions go through FromPage on the way in.
 */
#include "engine/web/web_input_backend.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>

#include "engine/ui/screen.h"

namespace Engine {
namespace {

WebInputBackend* Self(void* data) { return static_cast<WebInputBackend*>(data); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  WebInputBackend& in = *Self(data);
  if (in.touchFinger >= 0) return EM_FALSE;
  const Vector2 p = in.FromPage(e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
    in.mouseDown = true;
    in.PointerDown(p);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    in.PointerMove(p);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0 && in.mouseDown) {
    // Releases are heard from the whole document; the mouseDown test drops those whose press did
    // not begin on the canvas.
    in.mouseDown = false;
    in.PointerUp(p);
  }
  return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  WebInputBackend& in = *Self(data);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that merely rest on the screen; this event is about the changed
    // ones.
    if (!t.isChanged) continue;
    const Vector2 p = in.FromPage(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      // The first finger takes the pointer. A second one landing meanwhile is skipped, and its
      // moves and release fail the identifier test below.
      if (in.touchFinger < 0 && !in.mouseDown) {
        in.touchFinger = t.identifier;
        in.PointerDown(p);
      }
    } else if (t.identifier == in.touchFinger) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        in.PointerMove(p);
      } else {
        // Reached for touchend and touchcancel alike, so a touch the browser cancels does not
        // leave the pointer down.
        in.touchFinger = -1;
        in.PointerUp(p);
      }
    }
  }
  // Handled here: the page neither scrolls nor makes mouse events of the touches.
  return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
  if (e->repeat) return EM_FALSE;
  const std::string name = EngineKeyName(e->key);
  if (name.empty()) return EM_FALSE;
  Self(data)->KeyDown(name);
  // Returning false leaves the browser's own handling of the key in place.
  return EM_FALSE;
}

}  // namespace

std::string EngineKeyName(const std::string& key) {
  if (key.empty()) return {};
  if (key == " ") return "Space";
  if (key == "Enter") return "Return";
  if (key == "ArrowLeft") return "Left";
  if (key == "ArrowRight") return "Right";
  if (key == "ArrowUp") return "Up";
  if (key == "ArrowDown") return "Down";
  // "a" and "A" both become "A". The size counts UTF-8 bytes, so a character such as "é" has size
  // 2 and passes unchanged. toupper needs the unsigned cast because a negative char is undefined
  // for it.
  if (key.size() == 1) return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
  return key;  // "Escape", "Backspace", "Tab", "F1" are the same names
}

namespace {

// Sets or (with none) clears every callback the backend listens with.
void Listen(WebInputBackend* self, const char* canvas) {
  // Setting and clearing share one list, so each listener added here is also removed by the
  // destructor; one left behind would call into a destroyed object.
  auto pick = [self](auto callback) { return self ? callback : nullptr; };
  emscripten_set_mousedown_callback(canvas, self, EM_TRUE, pick(OnMouse));
  // Moves and releases are followed outside the canvas too, so a drag that leaves it still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, pick(OnMouse));
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, pick(OnMouse));
  emscripten_set_touchstart_callback(canvas, self, EM_TRUE, pick(OnTouch));
  emscripten_set_touchmove_callback(canvas, self, EM_TRUE, pick(OnTouch));
  emscripten_set_touchend_callback(canvas, self, EM_TRUE, pick(OnTouch));
  emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, pick(OnTouch));
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, pick(OnKey));
}

}  // namespace

WebInputBackend::WebInputBackend(std::string selector) : canvas(std::move(selector)) { Listen(this, canvas.c_str()); }

WebInputBackend::~WebInputBackend() { Listen(nullptr, canvas.c_str()); }

// Scales from CSS pixels to screen pixels. With a 400 x 300 canvas and an 800 x 600 screen, (100,
// 50) becomes x = 100 * 2 = 200 and y = 600 - 50 * 2 = 500. The lower bound of 1 avoids dividing
// by zero when the canvas has no size.
Vector2 WebInputBackend::FromPage(double x, double y) const {
  double cssW = 1, cssH = 1;
  emscripten_get_element_css_size(canvas.c_str(), &cssW, &cssH);
  const double sx = Screen::Width() / std::max(1.0, cssW);
  const double sy = Screen::Height() / std::max(1.0, cssH);
  // Screen positions start at the bottom left; the page's at the top left.
  return Vector2{static_cast<float>(x * sx), static_cast<float>(Screen::Height() - y * sy)};
}

}  // namespace Engine

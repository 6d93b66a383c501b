/*
 * Draws whole levels in a real window, reads the frames back and judges them by their pixels. A
 * test loads a scene, steps it until it has settled, and then either samples colours in a region
 * or changes one thing and counts the pixels that differ. Tests that compare frames this way
 * usually stop the clock first, so that movement in the game is not mistaken for the change. Input
 * takes the same route as a player's, as SDL events that are queued and then handled by the next
 * step. Frames and UI rectangles have their origin at the bottom left while SDL's mouse has it at
 * the top left, so y is flipped on the way to the mouse.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "engine/scene/build_list.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/eating/objects_detector.h"
#include "game/level/game_manager.h"
#include "game/level/ui_manager.h"
#include "game/player/joystick.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

// SDL's mouse events as a person makes them, in window coordinates (origin top left).
void Mouse(Engine::GameWindow& window, Uint32 type, int x, int y);

// The sandbox level: grass, the eater, the joystick.
class LevelRenderTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skip in the base set-up returns only from that function, so it has to be checked here
    // before the world is used.
    if (IsSkipped()) return;
    world->LoadSceneNow("Sandbox");
    Step(5);
  }
  // Grass: green well above red and blue.
  static bool Ground(Pixel p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; }
  // The eater's white, lit or in shade, but never green.
  static bool Eater(Pixel p) { return p[0] > 120 && p[2] > 120 && std::abs(p[0] - p[1]) < 30; }
};

TEST_F(LevelRenderTest, GroundFillsTheLowerHalfAndTheEaterIsAtTheCentre) {
  const Engine::Texture2D frame = Frame();
  ASSERT_EQ(frame.width, Engine::Screen::Width());
  ASSERT_EQ(frame.height, Engine::Screen::Height());
  const int w = frame.width, h = frame.height;
  // Row 0 is the bottom of the picture, so rows 0 to h / 2 are its lower half.
  EXPECT_GT(Share(frame, 0, 0, w, h / 2, Ground), 0.8f) << "the ground's colour fills most of the lower half";
  // A square of 60 by 60 pixels just below the middle; at a height of 720 it covers rows 285 to
  // 345.
  EXPECT_GT(Share(frame, w / 2 - 30, h / 2 - 75, w / 2 + 30, h / 2 - 15, Eater), 0.5f)
      << "the eater's colour is in the centre region";
  EXPECT_LT(Share(frame, 0, 0, w / 4, h / 4, Eater), 0.01f) << "and not in a corner";
  const Engine::RenderStats stats = Engine::RenderSystem::Current().Backend().LastStats();
  EXPECT_GT(stats.meshesDrawn, 10);
  EXPECT_LT(stats.drawCalls, 12) << "the level's objects are drawn in a few instanced batches";
  EXPECT_GT(Engine::RenderSystem::Current().Backend().LastStats().meshesDrawn, 0);
}

TEST_F(LevelRenderTest, JoystickShowsWhereThePointerPressesAndSteeringMovesThePicture) {
  const Engine::Texture2D before = Frame();
  const int w = before.width, h = before.height;
  // Press low and to the left, where nothing but ground is.
  const int px = w / 4, py = h / 4;
  // The mouse counts y from the top: at a height of 720, py is 180 and the event carries 540.
  Mouse(*window, SDL_MOUSEBUTTONDOWN, px, h - py);
  Step();
  const Engine::Texture2D pressed = Frame();
  // The square holds 3600 pixels, so well over a quarter of them must change.
  EXPECT_GT(Differing(before, pressed, px - 30, py - 30, px + 30, py + 30), 1000)
      << "the joystick's images cover the ground where the canvas places them";
  // A control patch of 100 by 100 pixels near the top right corner. The clock is still running
  // here, so a few changed pixels are allowed.
  EXPECT_LT(Differing(before, pressed, w - 200, h - 150, w - 100, h - 50), 50) << "elsewhere the picture stays";

  Engine::GameObject* player = world->Find("Player");
  ASSERT_NE(player, nullptr);
  // Copied by value before the drag, so it keeps the starting point while the player moves.
  const Engine::Vector3 start = player->GetTransform().Position();
  Mouse(*window, SDL_MOUSEMOTION, px + 150, h - py);
  // The button stays down for these steps, which gives the eater time to travel before the
  // release.
  Step(60);
  Mouse(*window, SDL_MOUSEBUTTONUP, px + 150, h - py);
  Step();
  EXPECT_GT(player->GetTransform().Position().x, start.x + 1) << "a drag to the right steers the eater right";
  const Engine::Texture2D steered = Frame();
  // One fiftieth of the picture, or 18432 pixels at 1280 by 720.
  EXPECT_GT(Differing(before, steered, 0, 0, w, h), w * h / 50) << "the picture changes after the eater is steered";
}

// The game's levels: each part of the picture is the one the scene puts there,
// found by hiding that part and seeing what changes.
class GameLevelRenderTest : public WindowTest {
 protected:
  // The change stays in force after the frame is taken, so successive calls add up. A caller that
  // wants to isolate the next part must undo the last change itself.
  Engine::Texture2D FrameAfter(const std::function<void()>& change) {
    change();
    Step();
    return Frame();
  }
  // Switches root canvases only; a nested canvas keeps its own enabled state, so showing them
  // again does not turn on one that was off.
  static void ShowCanvases(Engine::World& world, bool show) {
    for (Engine::GameObject* root : world.AllRoots())
      for (Engine::Canvas* canvas : root->GetComponentsInChildren<Engine::Canvas>(true))
        if (canvas->IsRootCanvas()) canvas->SetEnabled(show);
  }
};

TEST_F(GameLevelRenderTest, Level1ShowsItsGroundEaterAndHud) {
  world->LoadSceneNow("Level1");
  Step(5);
  // Time stands still, so frames differ only by what the test hides.
  world->Clock().timeScale = 0;
  // The empty change still takes a step, so this baseline is drawn after the clock has stopped.
  const Engine::Texture2D full = FrameAfter([] {});
  const int w = full.width, h = full.height;
  // The canvases stay hidden for the rest of the test, so the later frames compare the scene
  // alone, without the HUD.
  const Engine::Texture2D scene = FrameAfter([&] { ShowCanvases(*world, false); });
  Engine::MeshRenderer* ground = world->Find("Ground")->GetComponent<Engine::MeshRenderer>();
  Engine::MeshRenderer* eater = world->Find("Player/Body")->GetComponent<Engine::MeshRenderer>();
  ASSERT_TRUE(ground && eater);
  // Items stand on the ground and the eater among them, maybe behind one; with
  // them out of the way each part shows where the camera puts it.
  const Engine::Texture2D open = FrameAfter([&] {
    for (const char* name : {"Items", "Spinner"})
      if (Engine::GameObject* o = world->Find(name)) o->SetActive(false);
    world->ForEachRoot([](Engine::GameObject* root) {
      if (root->name.starts_with("Wall ") || root->name.starts_with("Block ")) root->SetActive(false);
      return false;
    });
  });
  // Compared with the open frame, this one lacks only the ground.
  const Engine::Texture2D noGround = FrameAfter([&] { ground->SetEnabled(false); });
  // Eight tenths of the lower half: at 1280 by 720 that is 368640 of 460800 pixels.
  EXPECT_GT(Differing(open, noGround, 0, 0, w, h / 2), w * h / 2 * 8 / 10)
      << "the ground's colour fills most of the lower half";
  // The ground comes back in the same step that hides the eater; otherwise the difference from the
  // open frame would include both.
  const Engine::Texture2D noEater = FrameAfter([&] {
    ground->SetEnabled(true);
    eater->SetEnabled(false);
  });
  const int eaterPixels = Differing(open, noEater, 0, 0, w, h);
  EXPECT_GT(eaterPixels, 500);
  // At least nine tenths of the eater's pixels must lie in the middle third across and the middle
  // half up.
  EXPECT_GT(Differing(open, noEater, w / 3, h / 4, 2 * w / 3, 3 * h / 4), eaterPixels * 9 / 10)
      << "the eater is in the centre region";

  // Every element the canvas shows leaves its mark where its rectangle is:
  // the picture changes there, or (drawn over its own colour) shows the element's colour.
  auto showsColour = [&](int cx, int cy, const Engine::Color& c) {
    // Image colours run from 0 to 1 and pixels from 0 to 255. The tolerance of 16 per channel
    // leaves room for small differences from blending and texture.
    const Pixel p = At(full, cx, cy);
    return std::abs(p[0] - c.r * 255) < 16 && std::abs(p[1] - c.g * 255) < 16 && std::abs(p[2] - c.b * 255) < 16;
  };
  int checked = 0;
  for (Engine::Image* image : world->FindAll<Engine::Image>()) {
    const Engine::Rect r = Engine::RectTransform::Of(image->GetGameObject()).WorldRect();
    const int cx = static_cast<int>(r.x + r.width / 2), cy = static_cast<int>(r.y + r.height / 2);
    // Leaves out images that are off, almost transparent, or centred within 4 pixels of the edge,
    // where the patch read below could run outside the frame.
    if (!image->IsActiveAndEnabled() || image->color.a < 0.2f || cx < 4 || cy < 4 || cx >= w - 4 || cy >= h - 4)
      continue;
    SCOPED_TRACE(image->GetGameObject().name);
    // An image over a background of its own colour changes nothing when hidden, so a matching
    // colour in the full frame counts as well.
    EXPECT_TRUE(Differing(full, scene, cx - 2, cy - 2, cx + 2, cy + 2) > 0 || showsColour(cx, cy, image->color));
    ++checked;
  }
  // The loop may skip images, so without this count it could pass having checked none.
  EXPECT_GT(checked, 2) << "the HUD has images on screen";
}

TEST_F(GameLevelRenderTest, TheEatersShadowDarkensTheGroundUnderIt) {
  world->LoadSceneNow("Level1");
  Step(5);
  world->Clock().timeScale = 0;
  ShowCanvases(*world, false);
  // Takes away other things that could cast or catch a shadow near the eater; names the level does
  // not have are passed over.
  for (const char* name : {"Items", "Obstacles", "Spinner"})
    if (Engine::GameObject* o = world->Find(name)) o->SetActive(false);
  Engine::MeshRenderer* eater = world->Find("Player/Body")->GetComponent<Engine::MeshRenderer>();
  ASSERT_TRUE(eater);
  struct Case {
    const char* name;
    Engine::ShadowQuality quality;
    bool shadowed;
  };
  const Case cases[] = {{"filtered shadows", Engine::ShadowQuality::All, true},
                        {"hard shadows", Engine::ShadowQuality::HardOnly, true},
                        {"shadows off", Engine::ShadowQuality::Disable, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::QualitySettings::Current().values.shadows = c.quality;
    // The eater is drawn in both frames and only its shadow is switched, so its own pixels do not
    // count as a change.
    const Engine::Texture2D without = FrameAfter([&] { eater->SetCastShadows(false); });
    const Engine::Texture2D with = FrameAfter([&] { eater->SetCastShadows(true); });
    const int w = with.width, h = with.height;
    int darker = 0, lighter = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Pixel a = At(without, x, y), b = At(with, x, y);
        // Sums the three channels, so a small shift in one does not count. Ground going from (90,
        // 160, 70) to (60, 110, 50) drops from 320 to 220, a change of -100, and is counted as
        // darker.
        const int change = (b[0] + b[1] + b[2]) - (a[0] + a[1] + a[2]);
        if (change < -30) ++darker;
        if (change > 30) ++lighter;
      }
    if (c.shadowed) {
      EXPECT_GT(darker, 400) << "ground pixels next to the eater fall into its shadow";
    } else {
      // With shadows off, the switch on the renderer must have no effect at all, hence zero and
      // not merely few.
      EXPECT_EQ(darker, 0);
    }
    EXPECT_EQ(lighter, 0) << "a shadow only takes light away";
  }
}

// Bright, saturated colours of many hues, and the eater's own stands out from
// what is around it.
TEST_F(GameLevelRenderTest, ALevelFrameHoldsManyBrightColours) {
  world->LoadSceneNow("Level1");
  Step(5);
  world->Clock().timeScale = 0;
  const Engine::Texture2D frame = FrameAfter([&] { ShowCanvases(*world, false); });
  // Hue buckets of 30 degrees, counted where a pixel is saturated and bright enough to read.
  int buckets[12] = {};
  int bright = 0, total = 0;
  // Every second row and column is enough for proportions: 230400 samples at 1280 by 720.
  for (int y = 0; y < frame.height; y += 2)
    for (int x = 0; x < frame.width; x += 2) {
      const Pixel p = At(frame, x, y);
      const int maxC = std::max({p[0], p[1], p[2]}), minC = std::min({p[0], p[1], p[2]});
      ++total;
      // Counted before the saturation test, so that pale and white pixels also count as well lit.
      if (maxC >= 110) ++bright;
      // Drops dark and greyish pixels, whose hue means little. It also keeps d above zero for the
      // division below, since a grey pixel has equal maximum and minimum.
      if (maxC < 90 || maxC - minC < 0.35f * maxC) continue;
      const float d = static_cast<float>(maxC - minC);
      // The usual hue formula, in sixths of the circle. For (200, 100, 40) red is largest and d is
      // 160, so hue is 60 / 160 = 0.375, or 22.5 degrees, in bucket 0.
      float hue = maxC == p[0] ? (p[1] - p[2]) / d : maxC == p[1] ? 2 + (p[2] - p[0]) / d : 4 + (p[0] - p[1]) / d;
      // Reds leaning towards blue come out negative: (200, 40, 100) gives -22.5 degrees, which
      // adding 360 turns into 337.5, in bucket 11.
      hue = std::fmod(hue * 60 + 360, 360);
      ++buckets[static_cast<int>(hue / 30) % 12];
    }
  int hues = 0;
  // A hue needs more than a thousandth of the samples, so a few stray pixels at edges do not make
  // one.
  for (int count : buckets)
    if (count > total / 1000) ++hues;
  EXPECT_GE(hues, 6) << "items, ground and eater show at least six distinct saturated hues";
  EXPECT_GT(bright, total * 8 / 10) << "most of the frame is well lit";
}

// Where two frames differ: the box around the changed pixels (origin bottom left).
struct Changed {
  // The box starts inside out, so the first changed pixel sets all four sides. With a count of
  // zero the sides mean nothing, so check the count before using them.
  int count = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  float CentreX() const { return (x0 + x1) * 0.5f; }
};
// The eater's floating count, threshold and growth bar sit on a world-space
// canvas: drawn in the scene, above the eater, as the game runs.
TEST_F(GameLevelRenderTest, TheEatersCountAndGrowthBarAreDrawnAboveIt) {
  world->LoadSceneNow("Level1");
  Step(5);
  world->FindFirst<GameManager>()->StartGame();
  Step(5);
  world->Clock().timeScale = 0;
  Engine::GameObject* box = world->Find("Player/ItemsCountBox");
  ASSERT_NE(box, nullptr);
  ObjectsDetector* detector = world->FindFirst<ObjectsDetector>();
  // The count is set directly, without eating anything, so the bar and the text have to be
  // refreshed by hand before the frame is taken.
  detector->itemsCount = 30;
  detector->UpdateHealthBar();
  detector->SetEatItemsCountText();
  const auto ChangedBetween = [](const Engine::Texture2D& a, const Engine::Texture2D& b) {
    Changed c;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const Pixel pa = At(a, x, y), pb = At(b, x, y);
        // Differences of up to 24, summed over the channels, are ignored; one faint pixel far away
        // would otherwise stretch the box across the screen.
        if (std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]) <= 24) continue;
        ++c.count;
        c.x0 = std::min(c.x0, x), c.y0 = std::min(c.y0, y), c.x1 = std::max(c.x1, x), c.y1 = std::max(c.y1, y);
      }
    return c;
  };
  const Engine::Texture2D full = FrameAfter([] {});
  const Changed count = ChangedBetween(full, FrameAfter([&] { box->SetActive(false); }));
  const Changed eater = ChangedBetween(
      full, FrameAfter([&] { world->Find("Player/Body")->GetComponent<Engine::MeshRenderer>()->SetEnabled(false); }));
  ASSERT_GT(eater.count, 500);
  EXPECT_GT(count.count, 300) << "the count's ink shows";
  EXPECT_GT(count.y0, (eater.y0 + eater.y1) / 2) << "above the eater's middle";
  EXPECT_LT(std::abs(count.CentreX() - eater.CentreX()), (eater.x1 - eater.x0) * 0.5f) << "over the eater";
  // At a height of 720 the label must span less than 180 rows.
  EXPECT_LT(count.y1 - count.y0, full.height / 4) << "a small label, not a screen-wide smear";
  KeepFrame(full, "count.png");
}

// A tap as a person makes it, on the middle of a UI element, through the window's mouse.
void TapOn(Engine::GameWindow& window, const Engine::GameObject& element) {
  // RectTransform::Of takes a mutable object, hence the cast; only its rectangle is read here.
  const Engine::Vector2 at = Engine::RectTransform::Of(const_cast<Engine::GameObject&>(element)).WorldRect().Center();
  const int x = static_cast<int>(at.x), y = Engine::Screen::Height() - static_cast<int>(at.y);
  // Press and release are queued together with no step between them, so the tap takes effect only
  // when the caller steps next.
  Mouse(window, SDL_MOUSEBUTTONDOWN, x, y);
  Mouse(window, SDL_MOUSEBUTTONUP, x, y);
}

// The settings panel pauses the game; the consent dialog it opens still grows
// in, shows, and answers the mouse.
TEST_F(GameLevelRenderTest, TheSettingsPanelsConsentDialogShowsAndAnswersTheMouse) {
  PlayLevel1();
  world->FindFirst<UIManager>()->OpenSetting();
  Step(10);
  // Held as a Ref because it is looked at again many steps later, after the dialog has come and
  // gone.
  const Engine::Ref<Engine::GameObject> settings = world->Find("Canvas/SettingPanel");
  ASSERT_TRUE(settings);
  ASSERT_EQ(world->Clock().timeScale, 0) << "the panel pauses the game";
  const Engine::Texture2D panel = Frame();
  Engine::GameObject* privacy = world->Find("Canvas/SettingPanel/PrivacyButton");
  ASSERT_NE(privacy, nullptr);
  TapOn(*window, *privacy);
  // Leaves time for the dialog to grow in. The game's clock is at zero here, so an animation
  // driven by it would never reach full size.
  Step(60);
  Engine::GameObject* dialog = world->Find("DialogCanvas/PrivacyLSPanel");
  ASSERT_NE(dialog, nullptr);
  EXPECT_NEAR(dialog->GetTransform().LocalScale().x, 1, 1e-3) << "grown in while time stands still";
  const Engine::Texture2D shown = Frame();
  const int w = shown.width, h = shown.height;
  // The region is a quarter of the picture, so a sixteenth of the whole means that over a quarter
  // of the region must change.
  EXPECT_GT(Differing(panel, shown, w / 4, h / 4, 3 * w / 4, 3 * h / 4), w * h / 16) << "and drawn";
  KeepFrame(shown, "privacy_dialog.png");
  Engine::GameObject* ok = world->Find("DialogCanvas/PrivacyLSPanel/OKBtn");
  ASSERT_NE(ok, nullptr);
  TapOn(*window, *ok);
  Step(60);
  EXPECT_EQ(world->Find("DialogCanvas/PrivacyLSPanel"), nullptr) << "OK closed it";
  // The default is 0, so reading 1 shows that the answer was stored.
  EXPECT_EQ(Engine::Preferences::GetInt("zb_isPrivacy", 0), 1);
  Engine::GameObject* close = world->Find("Canvas/SettingPanel/CloseButton");
  ASSERT_NE(close, nullptr);
  // The dialog has to be gone by now for this tap to reach the panel beneath it.
  TapOn(*window, *close);
  Step(5);
  EXPECT_FALSE(settings->ActiveSelf()) << "the panel's Close works";
  KeepFrame(Frame(), "privacy_closed.png");
}

// Touches that belong to the UI leave the joystick alone, and a tap quicker
// than a frame leaves nothing drawn behind.
TEST_F(GameLevelRenderTest, TheJoystickShowsOnlyForTouchesOnTheFieldAndGoesWithTheirRelease) {
  PlayLevel1();
  Joystick* stick = world->FindFirst<Joystick>();
  ASSERT_TRUE(stick && stick->center);
  const Engine::Ref<Engine::GameObject> base = &stick->center->GetGameObject();
  Engine::GameObject* setting = world->Find("Canvas/GamePanel/SettingButton");
  ASSERT_TRUE(base && setting);
  const int h = Engine::Screen::Height();
  const Engine::Vector2 on = Engine::RectTransform::Of(*setting).WorldRect().Center();
  // Held for two steps before the release, so the check sees the press itself and not a finished
  // click.
  Mouse(*window, SDL_MOUSEBUTTONDOWN, static_cast<int>(on.x), h - static_cast<int>(on.y));
  Step(2);
  EXPECT_FALSE(base->ActiveSelf()) << "a press on a button";
  KeepFrame(Frame(), "press_on_button.png");
  Mouse(*window, SDL_MOUSEBUTTONUP, static_cast<int>(on.x), h - static_cast<int>(on.y));
  Step(2);
  // The release above completes a click on the settings button, so its panel is closed again to
  // leave the field clear for the touches below. The button is called directly because this press
  // is not what is being tested.
  world->Find("Canvas/SettingPanel/CloseButton")->GetComponent<Engine::Button>()->Press();
  Step(2);
  const int x = Engine::Screen::Width() / 4, y = h / 4;
  Mouse(*window, SDL_MOUSEBUTTONDOWN, x, h - y);
  // Queued before any step, so one frame sees both the press and the release; the joystick must
  // not stay up after it.
  Mouse(*window, SDL_MOUSEBUTTONUP, x, h - y);
  Step(3);
  EXPECT_FALSE(base->ActiveSelf()) << "a tap within one frame on the field";
  KeepFrame(Frame(), "quick_tap.png");
  Mouse(*window, SDL_MOUSEBUTTONDOWN, x, h - y);
  // The same point as the quick tap, now held down. This shows that the tap left the joystick
  // hidden because it was released, not because the field ignores touches there.
  Step(2);
  EXPECT_TRUE(base->ActiveSelf()) << "a held press on the field shows it";
  KeepFrame(Frame(), "held_on_field.png");
  Mouse(*window, SDL_MOUSEBUTTONUP, x, h - y);
  Step();
  EXPECT_FALSE(base->ActiveSelf());
}

TEST_F(GameLevelRenderTest, EveryBuiltSceneDrawsInAFewDrawCalls) {
  // The build list ends at the first index with an empty name, so added scenes are covered without
  // changing the test.
  for (int index = 0; !Engine::BuildList::NameOf(index).empty(); ++index) {
    const std::string name = Engine::BuildList::NameOf(index);
    SCOPED_TRACE(name);
    world->LoadSceneNow(name);
    Step(2);
    // These counts belong to the last frame drawn, so they are read after the steps and before the
    // next scene loads.
    const Engine::RenderStats stats = Engine::RenderSystem::Current().Backend().LastStats();
    EXPECT_GT(stats.drawCalls, 0);
    // The budget of a level with its shadows: one batch per model in each pass, plus the interface.
    EXPECT_LT(stats.drawCalls, 60);
  }
  EXPECT_FALSE(log.Contains("The off-screen frame buffer is incomplete; frames will not show"));
}

// Queues one left-button event for the window and returns; nothing reacts until the next step. The
// window's ID is filled in so that the event is attributed to this window, and a motion reports
// the left button as held, which makes it a drag. SDL copies the event into its queue, so a local
// variable is enough.
void Mouse(Engine::GameWindow& window, Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = SDL_GetWindowID(window.Handle());
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = SDL_BUTTON_LMASK;
  } else {
    event.button.windowID = SDL_GetWindowID(window.Handle());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

}  // namespace
}  // namespace Testing

/*
 * Loads real game scenes at several screen sizes and checks where their buttons, drawings, eater
 * and boss end up on the screen. A test goes through UseScreen, which rebuilds the world and sets
 * the size and reference resolution, then Load, then the Check methods, which read the live world
 * and change nothing in it. Buttons are probed with the UI's own raycast; drawings are compared as
 * rectangles in screen pixels; points of the world are first projected through the main camera.
 * The dialog test stands apart: it instantiates prefabs and measures their labels in local units.
 * Device facts and the reference resolution are static, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "framework/core/framework_config.h"
#include "framework/localisation/language_manager.h"
#include "game/boss/boss.h"
#include "tests/game/game_scene_test.h"

namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;
using ZembraFramework::FrameworkConfig;

// The screens a phone or tablet gives, and whether the build is a portrait one
// (its reference resolution is then portrait too).
struct ScreenCase {
  const char* name;
  int width, height;
  bool portraitBuild;
};
// The order matters: EveryLevelStartsAndPlaysInTheClear picks entries 1 and 3 by index as its long
// landscape and long portrait screens.
constexpr ScreenCase kScreens[] = {
    {"1920x1080", 1920, 1080, false}, {"2340x1080", 2340, 1080, false},
    {"1080x1920", 1080, 1920, true},  {"1080x2340", 1080, 2340, true},
    {"1024x768", 1024, 768, false},   {"1080x2340, a landscape build turned upright", 1080, 2340, false}};

// Joins the names from the root down without a leading slash, as in
// "Canvas/StartPanel/ShopButton", the form the tests pass to Click and Shown.
std::string PathOf(const GameObject& object) {
  return object.Parent() ? PathOf(*object.Parent()) + "/" + object.name : object.name;
}

// An object counts as under itself. A null object gives false, so a raycast that hits nothing is a
// miss and needs no check by the caller.
bool IsUnder(const GameObject* object, const GameObject& ancestor) {
  for (; object; object = object->Parent())
    if (object == &ancestor) return true;
  return false;
}

// Both axes must overlap by more than a pixel. With a spanning x 0 to 100, a neighbour starting at
// 99 is still apart (100 > 100 fails), while one starting at 98 overlaps.
bool Overlap(const Rect& a, const Rect& b) {
  // A pixel of slack: neighbours that share an edge do not overlap.
  return a.x + a.width > b.x + 1 && b.x + b.width > a.x + 1 && a.y + a.height > b.y + 1 && b.y + b.height > a.y + 1;
}

// Every element the pointer and the eye meet on a screen-space canvas.
class Layout : public Testing::GameSceneTest {
 protected:
  // A failed ASSERT in the "no internet" step returns before the connection is restored there, so
  // the reset here is what keeps the change out of later tests.
  void TearDown() override {
    Engine::Device::Reset();
    FrameworkConfig::ReferenceResolution = {1920, 1080};
    Testing::GameSceneTest::TearDown();
  }

  // Call this before Load. Prepare puts the items manager into the world, so it has to come after
  // Restart.
  void UseScreen(const ScreenCase& screen) {
    Restart();
    Prepare();
    Engine::Screen::SetSize(screen.width, screen.height);
    // The reference follows the build flag and not the shape of the screen: the last case keeps
    // 1920x1080 on a 1080x2340 screen.
    FrameworkConfig::ReferenceResolution = screen.portraitBuild ? ZembraFramework::Vector2Setting{1080, 1920}
                                                                : ZembraFramework::Vector2Setting{1920, 1080};
  }

  // Climbs from canvas to canvas until it meets a root one; null if there is none. Each new search
  // starts at the parent, which steps past the nested canvas just found.
  static const Engine::Canvas* RootCanvas(const GameObject& object) {
    const Engine::Canvas* canvas = object.GetComponentInParent<Engine::Canvas>();
    while (canvas && !canvas->IsRootCanvas()) {
      const GameObject* parent = canvas->GetGameObject().Parent();
      canvas = parent ? parent->GetComponentInParent<Engine::Canvas>() : nullptr;
    }
    return canvas;
  }
  // On an enabled screen-space canvas, active, and not shrunk to nothing.
  static bool OnScreenCanvas(const GameObject& object) {
    // The render mode is read from the root canvas, not the nearest one. The size test is left to
    // the callers, Drawn and ShownButtons.
    const Engine::Canvas* canvas = RootCanvas(object);
    return canvas && canvas->IsActiveAndEnabled() && canvas->renderMode != Engine::RenderMode::WorldSpace;
  }
  // The cast is there because Of takes a non-const object; the rectangle is only read.
  static Rect ScreenRect(const GameObject& object) {
    return Engine::RectTransform::Of(const_cast<GameObject&>(object)).WorldRect();
  }
  // The graphic's own alpha and that of its canvas groups are multiplied: 0.5 in a group at 0.08
  // gives 0.04, which counts as not drawn.
  static bool Drawn(const Engine::Graphic& g) {
    const Rect r = ScreenRect(g.GetGameObject());
    return g.IsActiveAndEnabled() && OnScreenCanvas(g.GetGameObject()) && r.width > 0.5f && r.height > 0.5f &&
           g.color.a * Engine::CanvasGroup::EffectiveAlpha(g.GetGameObject()) > 0.05f;
  }
  // Alpha plays no part here, unlike in Drawn: a fully transparent button is still listed and must
  // pass CheckButtons.
  std::vector<Engine::Button*> ShownButtons() const {
    std::vector<Engine::Button*> shown;
    for (Engine::Button* b : world->FindAll<Engine::Button>()) {
      const Rect r = ScreenRect(b->GetGameObject());
      if (b->IsActiveAndEnabled() && OnScreenCanvas(b->GetGameObject()) && r.width > 0.5f && r.height > 0.5f)
        shown.push_back(b);
    }
    return shown;
  }

  // The buttons the pointer reaches must be whole (nothing else takes a part of
  // them), apart, on the screen, and wide enough for their captions; a button
  // nothing of which is reached must lie under something opaque.
  void CheckButtons(bool offersButtons = true) {
    const Rect screen{0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
    std::vector<Engine::Button*> reached;
    for (Engine::Button* button : ShownButtons()) {
      const GameObject& object = button->GetGameObject();
      const std::string path = PathOf(object);
      const Rect r = ScreenRect(object);
      int hits = 0;
      const GameObject* cover = nullptr;
      // Nine probes at 10, 50 and 90 percent of each side. A 200x100 button at (400, 250) is
      // probed at x 420, 500, 580 and y 260, 300, 340. The cover kept is that of the last probe to
      // miss, and is null if that probe hit nothing.
      for (float fx : {0.1f, 0.5f, 0.9f})
        for (float fy : {0.1f, 0.5f, 0.9f}) {
          const GameObject* hit = world->System<Engine::UIEvents>().Raycast({r.x + r.width * fx, r.y + r.height * fy});
          if (IsUnder(hit, object))
            ++hits;
          else
            cover = hit;
        }
      // No probe reached the button, so its cover must have a combined alpha of at least 0.85; 0.9
      // in a group at 0.9 gives 0.81 and fails. No cover at all fails too, as for a button that
      // lies where the raycast finds nothing. A hidden button skips the checks below and is not
      // counted as reached.
      if (hits == 0) {
        const Engine::Graphic* top = cover ? cover->GetComponent<Engine::Graphic>() : nullptr;
        EXPECT_TRUE(top && top->color.a * Engine::CanvasGroup::EffectiveAlpha(*cover) >= 0.85f)
            << path << " shows through " << (cover ? PathOf(*cover) : std::string("nothing"));
        continue;
      }
      reached.push_back(button);
      EXPECT_EQ(hits, 9) << path << " is partly covered by " << (cover ? PathOf(*cover) : std::string("nothing"))
                         << ", which takes its clicks";
      EXPECT_TRUE(r.x >= screen.x - 0.5f && r.y >= screen.y - 0.5f && r.x + r.width <= screen.width + 0.5f &&
                  r.y + r.height <= screen.height + 0.5f)
          << path << " leaves the screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
      for (const Engine::Text* text : object.GetComponentsInChildren<Engine::Text>()) {
        const Rect t = ScreenRect(text->GetGameObject());
        const float localWidth = Engine::RectTransform::Of(const_cast<GameObject&>(text->GetGameObject())).Width();
        // A zero width would be divided by just below, and an empty label has nothing to fit.
        if (localWidth <= 0 || text->DisplayedText().empty()) continue;
        // Preferred sizes are in the label's local units and the button's rectangle is in pixels.
        // A label 200 units wide shown 100 px wide has scale 0.5, so a caption preferring 180
        // units needs 90 px.
        const float scale = t.width / localWidth;
        const float width = text->PreferredWidth() * scale, height = text->PreferredHeight() * scale;
        // The caption is taken as centred on its label. Its width must fit both label and button,
        // but its height is held against the button alone.
        const float centre = t.x + t.width * 0.5f;
        EXPECT_TRUE(width <= t.width + 0.5f && centre - width * 0.5f >= r.x - 0.5f &&
                    centre + width * 0.5f <= r.x + r.width + 0.5f && height <= r.height + 0.5f)
            << path << ": \"" << text->text << "\" needs " << width << " of " << r.width;
      }
    }
    if (offersButtons) {
      EXPECT_FALSE(reached.empty()) << "the pointer reaches no button";
    }
    // Starting j after i compares each pair once and never a button with itself.
    for (size_t i = 0; i < reached.size(); ++i)
      for (size_t j = i + 1; j < reached.size(); ++j)
        EXPECT_FALSE(Overlap(ScreenRect(reached[i]->GetGameObject()), ScreenRect(reached[j]->GetGameObject())))
            << PathOf(reached[i]->GetGameObject()) << " overlaps " << PathOf(reached[j]->GetGameObject());
  }

  // Where a label's ink is: its preferred size, placed in its rectangle by its alignment.
  static Rect InkOf(const Engine::Text& text) {
    const Rect r = ScreenRect(text.GetGameObject());
    const float local = Engine::RectTransform::Of(const_cast<GameObject&>(text.GetGameObject())).Width();
    // A label without width falls back to scale 1 to avoid a division by zero.
    const float scale = local > 0 ? r.width / local : 1;
    // Ink is cut to the label's rectangle, so text that wants more room counts here only as far as
    // the rectangle goes.
    const float w = std::min(text.PreferredWidth() * scale, r.width),
                h = std::min(text.PreferredHeight() * scale, r.height);
    // The alignment value is read as a 3x3 grid, column by remainder and row by quotient. Value 5
    // gives column 2 and row 1, right and middle: 80 px of ink in a rectangle at x 100, 200 wide,
    // starts at 220. Row 0 is the top, which has the larger y because the origin is at the lower
    // left.
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    return {x, y, w, h};
  }
  // A pixel of slack on each side, to match Overlap: a caption that sticks out by a rounding error
  // still counts as held.
  static bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.width <= outer.x + outer.width + 1 &&
           inner.y + inner.height <= outer.y + outer.height + 1;
  }
  // What is drawn (labels by their ink) never lies partly over something else
  // drawn: one holds the other, as a button holds its caption, or they keep apart.
  // Backdrops over the whole screen hold everything.
  void CheckDrawnApart() {
    struct Drawing {
      std::string path;
      Rect box;
      const Engine::Canvas* canvas;
    };
    // The backdrop step below relies on the graphics coming in drawing order, since it drops what
    // was collected before the backdrop.
    std::vector<Drawing> drawn;
    const float screenArea = static_cast<float>(Engine::Screen::Width()) * static_cast<float>(Engine::Screen::Height());
    for (const Engine::Graphic* g : world->FindAll<Engine::Graphic>()) {
      if (!Drawn(*g)) continue;
      const auto* text = dynamic_cast<const Engine::Text*>(g);
      if (text && text->DisplayedText().empty()) continue;
      const Rect box = text ? InkOf(*text) : ScreenRect(g->GetGameObject());
      // From 90 percent of the screen's area a drawing is a backdrop and is not compared itself.
      // At 1920x1080 the limit is 1,866,240 square pixels. A translucent backdrop leaves the
      // earlier drawings in the list, and an opaque one removes only those of its own root canvas.
      if (box.width * box.height >= screenArea * 0.9f) {
        // An opaque backdrop hides what its canvas drew before it.
        if (g->color.a * Engine::CanvasGroup::EffectiveAlpha(g->GetGameObject()) >= 0.85f)
          std::erase_if(drawn, [&](const Drawing& d) { return d.canvas == RootCanvas(g->GetGameObject()); });
        continue;
      }
      drawn.push_back({PathOf(g->GetGameObject()), box, RootCanvas(g->GetGameObject())});
    }
    for (size_t i = 0; i < drawn.size(); ++i)
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        const Rect &a = drawn[i].box, &b = drawn[j].box;
        EXPECT_FALSE(Overlap(a, b) && !Contains(a, b) && !Contains(b, a))
            << drawn[i].path << " and " << drawn[j].path << " lie partly over each other";
      }
  }

  // Where the main camera shows a point of the world, in screen pixels (origin lower left).
  static std::optional<Vector2> OnScreen(Engine::Vector3 point) {
    // A perspective projection by hand: the offset from the camera is split along its forward,
    // right and up axes, and the sideways parts are divided by the depth. There is no result
    // without a main camera or for a point at or before the near plane.
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return std::nullopt;
    const Engine::Transform& t = camera->GetTransform();
    const Engine::Vector3 d = point - t.Position();
    const float z = Engine::Vector3::Dot(d, t.Forward());
    if (z <= camera->nearClipPlane) return std::nullopt;
    // The field of view is vertical and in degrees; pi / 360 turns it into half the angle in
    // radians. At 90 degrees the focal factor is 1.
    const float focal = 1.0f / std::tan(camera->fieldOfView * 3.14159265f / 360.0f);
    const float w = static_cast<float>(Engine::Screen::Width()), h = static_cast<float>(Engine::Screen::Height());
    // Both axes scale by half the height, and the width only moves the centre. With focal 1 on
    // 1920x1080, a point 10 ahead and 5 to the right lands 0.5 * 540 = 270 px right of centre, at
    // x 1230.
    return Vector2{w * 0.5f + Engine::Vector3::Dot(d, t.Right()) / z * focal * h * 0.5f,
                   h * 0.5f + Engine::Vector3::Dot(d, t.Up()) / z * focal * h * 0.5f};
  }
  // The object is in view, and nothing drawn on the screen's canvases lies over it.
  void CheckInTheClear(const std::string& name, Engine::Vector3 position) {
    // Only this one point is tested, not the object's extent. A failed ASSERT leaves this method
    // alone, and the calling test goes on.
    const std::optional<Vector2> at = OnScreen(position);
    ASSERT_TRUE(at) << name << " is behind the camera";
    EXPECT_TRUE(at->x > 0 && at->y > 0 && at->x < Engine::Screen::Width() && at->y < Engine::Screen::Height())
        << name << " is off the screen at " << at->x << "," << at->y;
    // Whole rectangles count here, not a label's ink, so a point behind the blank part of a wide
    // label fails as well.
    for (const Engine::Graphic* g : world->FindAll<Engine::Graphic>())
      if (Drawn(*g)) {
        EXPECT_FALSE(ScreenRect(g->GetGameObject()).Contains(*at))
            << name << " at " << at->x << "," << at->y << " is under " << PathOf(g->GetGameObject());
      }
  }
  void CheckEater() {
    GameObject* eater = world->Find("Player");
    ASSERT_NE(eater, nullptr);
    CheckInTheClear("the eater", eater->GetTransform().Position());
  }

  // Shows one of the level's panels alone over the level, as the game does when it ends.
  void ShowOnly(const std::string& panel, const std::vector<std::string>& others) {
    // Hiding comes first because the list may name the panel itself, as both callers' lists do;
    // the other order would switch it off again.
    for (const std::string& other : others)
      if (GameObject* o = world->FindByPath(other)) o->SetActive(false);
    GameObject* shown = world->FindByPath(panel);
    ASSERT_NE(shown, nullptr) << panel;
    shown->SetActive(true);
    // At scale zero the panel's rectangles would be empty, and the size tests would silently leave
    // its buttons and drawings out of the checks.
    shown->GetTransform().SetLocalScale({1, 1, 1});
    Step();
  }
};

TEST_F(Layout, EveryPanelOfTheLevelsFitsEveryScreen) {
  // Level 6 is the bonus level, whose win panel pays out.
  for (const char* level : {"Level1", "Level6"})
    for (const ScreenCase& screen : kScreens) {
      SCOPED_TRACE(std::string(level) + " on " + screen.name);
      UseScreen(screen);
      Load(level);
      Step();
      {
        SCOPED_TRACE("start panel");
        CheckButtons();
        CheckDrawnApart();
        CheckEater();
      }
      {
        SCOPED_TRACE("no internet");
        // The panel needs a frame to react to the changed fact. The connection is restored before
        // the shop opens, so the later steps are not measured with this panel on top.
        Engine::Device::Facts().internetReachability = Engine::NetworkReachability::NotReachable;
        Step();
        ASSERT_TRUE(Shown("InternetManager/NoInternetPanel"));
        CheckButtons();
        CheckDrawnApart();
        CheckEater();
        Engine::Device::Facts().internetReachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        Step();
      }
      Click("Canvas/StartPanel/ShopButton");
      {
        SCOPED_TRACE("shop");
        CheckButtons();
        CheckDrawnApart();
      }
      Click("Canvas/ShopPanel/CloseButton");
      Click("Canvas/StartPanel/StartButton");
      Step();
      {
        SCOPED_TRACE("playing");
        ASSERT_TRUE(Shown("Canvas/GamePanel"));
        CheckButtons();
        CheckDrawnApart();
        CheckEater();
      }
      Click("Canvas/GamePanel/SettingButton");
      {
        SCOPED_TRACE("settings");
        ASSERT_TRUE(Shown("Canvas/SettingPanel"));
        CheckButtons();
        CheckDrawnApart();
      }
      Click("Canvas/SettingPanel/CloseButton");
      // The game panel is in the list only to be hidden; it was checked above as "playing".
      const std::vector<std::string> panels = {"Canvas/GamePanel", "Canvas/WinPanel", "Canvas/RetryPanel",
                                               "Canvas/CommingSoonPanel"};
      for (const char* panel : {"Canvas/WinPanel", "Canvas/RetryPanel", "Canvas/CommingSoonPanel"}) {
        SCOPED_TRACE(panel);
        ShowOnly(panel, panels);
        CheckButtons();
        CheckDrawnApart();
      }
    }
}

TEST_F(Layout, EveryLevelStartsAndPlaysInTheClear) {
  // The two longest screens, 2340x1080 and 1080x2340, each with the build that matches its shape.
  for (const ScreenCase& screen : {kScreens[1], kScreens[3]})
    for (int level = 1; level <= 12; ++level) {
      SCOPED_TRACE("Level" + std::to_string(level) + " on " + screen.name);
      UseScreen(screen);
      Load("Level" + std::to_string(level));
      CheckButtons();
      CheckDrawnApart();
      CheckEater();
      Click("Canvas/StartPanel/StartButton");
      CheckButtons();
      CheckDrawnApart();
      CheckEater();
    }
}

TEST_F(Layout, TheLoadingSceneFitsEveryScreen) {
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    UseScreen(screen);
    Load("Loading");
    // With the default argument the loading scene must also offer at least one button the pointer
    // reaches.
    CheckButtons();
    CheckDrawnApart();
  }
}

TEST_F(Layout, TheBossStageFitsEveryScreenAndClearsTheFightButtonOnceItStarts) {
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    UseScreen(screen);
    // This goes between UseScreen and Load: it writes to the items manager that UseScreen has just
    // made, and the boss scene has to find the names and the count in place.
    LeaveLevel(40, 1000);
    Load("Boss");
    Step();
    // Looked up anew on each screen, since UseScreen restarts the world and an earlier pointer
    // would not outlive that.
    const Boss* boss = world->FindFirst<Boss>();
    ASSERT_NE(boss, nullptr);
    {
      SCOPED_TRACE("before the fight");
      CheckButtons();
      CheckDrawnApart();
      CheckEater();
      CheckInTheClear("the boss", boss->GetTransform().Position());
    }
    Click("Canvas/FightButton");
    {
      SCOPED_TRACE("fighting");
      EXPECT_FALSE(Shown("Canvas/FightButton")) << "\"开战\" leaves once the fight is on";
      // No button has to be reachable during the fight, but one that is shown must still pass the
      // other checks.
      CheckButtons(false);
      CheckDrawnApart();
      CheckInTheClear("the boss", boss->GetTransform().Position());
    }
    for (const char* panel : {"Canvas/WinPanel", "Canvas/RetryPanel"}) {
      SCOPED_TRACE(panel);
      ShowOnly(panel, {"Canvas/WinPanel", "Canvas/RetryPanel"});
      CheckButtons();
      CheckDrawnApart();
    }
  }
}

// The dialogs of the SDK and the framework's message boxes, in each language the
// game ships: every label's text fits its rectangle, so nothing runs past a card's edge.
TEST_F(Layout, EveryDialogsTextFitsItsLabelInEveryLanguage) {
  const char* const prefabs[] = {"SDKPrefabs/Privacy/PrivacyLSPanel",
                                 "SDKPrefabs/Privacy/PrivacyPPanel",
                                 "SDKPrefabs/Privacy/PrivacyConfirmLSPanel",
                                 "SDKPrefabs/Privacy/PrivacyConfirmPPanel",
                                 "SDKPrefabs/Age/AgeLSPanel",
                                 "SDKPrefabs/Age/AgePPanel",
                                 "SDKPrefabs/RealName/RealNameLSPanel",
                                 "SDKPrefabs/RealName/RealNamePPanel",
                                 "Prefabs/CW_LSAlertOK",
                                 "Prefabs/CW_PAlertOK",
                                 "Prefabs/CW_Alert"};
  Load("Loading");
  for (const Engine::SystemLanguage language :
       {Engine::SystemLanguage::English, Engine::SystemLanguage::ChineseSimplified}) {
    // Set before the dialog is instantiated, so that its labels come up in this language.
    ZembraFramework::LanguageManager::Instance().SetLanguage(language);
    for (const char* path : prefabs) {
      SCOPED_TRACE(std::string(path) + (language == Engine::SystemLanguage::English ? " in English" : " in Chinese"));
      GameObject* dialog = world->Instantiate(path);
      ASSERT_NE(dialog, nullptr);
      Step();
      for (const Engine::Text* text : dialog->GetComponentsInChildren<Engine::Text>()) {
        if (text->DisplayedText().empty()) continue;
        // Preferred size and rectangle are both in local units here, so the pixel scale of
        // CheckButtons is not needed.
        const auto& rect = Engine::RectTransform::Of(const_cast<GameObject&>(text->GetGameObject()));
        EXPECT_LE(text->PreferredWidth(), rect.Width() + 0.5f)
            << PathOf(text->GetGameObject()) << ": \"" << text->DisplayedText() << "\"";
        // Text in a scroll view may run on below: the player scrolls to it.
        if (!text->GetGameObject().GetComponentInParent<Engine::ScrollRect>()) {
          EXPECT_LE(text->PreferredHeight(), rect.Height() + 0.5f)
              << PathOf(text->GetGameObject()) << ": \"" << text->DisplayedText() << "\"";
        }
      }
      // The frame after this lets the removal take effect before the next dialog is made.
      world->Destroy(dialog);
      Step();
    }
  }
}

}  // namespace

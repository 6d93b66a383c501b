/*
 * Tests how pointer input reaches UI objects: which one is hit, how a press and release become a
 * click, and how drags move a scroll view. Scripted pointer events are queued in Input and take
 * effect when the world is stepped, while Raycast, Click and ScrollBy are also called directly.
 * Buttons are wired both in code and from prefab data, the latter through an operation registered
 * by name, and text input is checked for its length limit.
 */
#include "engine/ui/ui_events.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/test_registration.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

// Lives outside the component because the prefab loader creates the component and the test holds
// no pointer to it. SetUp clears it, so counts do not carry over between tests.
int clicks = 0;
class ClickCounter : public Component {
 public:
  void Count() { ++clicks; }
};
// Registered during static initialisation, before any test runs. The type and operation names must
// match the strings in the prefab data below.
const Testing::TestRegistration<ClickCounter> registration{
    "ClickCounter", {}, {Operation("Count", &ClickCounter::Count)}};

class UiEvents : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Screen::SetSize(1920, 1080);
    clicks = 0;
  }
  GameObject* MakeCanvas(const char* name, int order) {
    GameObject* o = world->CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  }
  // A centred square of the given size that takes hits.
  GameObject* Panel(GameObject* parent, const char* name, float size) {
    GameObject* o = world->CreateObject(name, &parent->GetTransform());
    o->AddComponent<Image>();
    RectTransform::Of(*o).SetSizeDelta({size, size});
    return o;
  }
  // The step between down and up puts the press and the release in different frames. The second
  // step lets the click happen before the caller checks it.
  void Tap(Vector2 p) {
    Input::ScriptPointerDown(p);
    Step();
    Input::ScriptPointerUp(p);
    Step();
  }
  // The middle of the 1920 by 1080 screen set in SetUp; the two must change together.
  const Vector2 centre{960, 540};
};

TEST_F(UiEvents, TheTopMostTargetIsTheHighestCanvasThenTheLatestInHierarchy) {
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 10);
  GameObject* back = Panel(high, "back", 400);
  GameObject* front = Panel(high, "front", 200);
  // Made last and larger than the others, yet on the lower canvas, so it shows that sorting order
  // counts before hierarchy order.
  Panel(low, "underneath", 800);
  auto& events = UIEvents::Current();
  EXPECT_EQ(events.Raycast(centre), front);
  // Half sizes decide the hits: front reaches 100 from the centre, back 200 and underneath 400. So
  // 150 misses front but hits back, and 300 hits underneath alone.
  EXPECT_EQ(events.Raycast(centre + Vector2{150, 0}), back);
  EXPECT_EQ(events.Raycast(centre + Vector2{300, 0})->name, "underneath");
  EXPECT_EQ(events.Raycast({5, 5}), nullptr);

  // Scaled to nothing, as a dialog before it grows in: not there to be touched.
  front->GetTransform().SetLocalScale({0, 0, 0});
  EXPECT_EQ(events.Raycast(centre), back);
  front->GetTransform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(events.Raycast(centre), front);

  front->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(events.Raycast(centre), back);
  // The group on the canvas object shuts out everything below it at once, so the hit falls through
  // to the lower canvas.
  high->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(events.Raycast(centre)->name, "underneath");
}

TEST_F(UiEvents, APointerTapClicksTheButtonUnderItAndGivesItTheFocus) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* buttonObject = Panel(canvas, "button", 200);
  auto* button = buttonObject->AddComponent<Button>();
  GameObject* label = Panel(buttonObject, "label", 100);
  int pressed = 0;
  button->onClick.Subscribe([&] { ++pressed; });

  Tap(centre);  // lands on the label; the click bubbles to the button
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(UIEvents::Current().Focus(), buttonObject);

  Tap({5, 5});  // nothing there: the focus goes
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(UIEvents::Current().Focus(), nullptr);

  button->interactable = false;
  // Starts from the label, as the tap did. The button it bubbles up to is not interactable, so
  // nobody takes the click and the result is false.
  EXPECT_FALSE(UIEvents::Current().Click(*label));
  EXPECT_EQ(pressed, 1);
}

TEST_F(UiEvents, AReleaseAwayFromThePressedButtonDoesNotClick) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  int pressed = 0;
  Panel(canvas, "button", 200)->AddComponent<Button>()->onClick.Subscribe([&] { ++pressed; });
  Input::ScriptPointerDown(centre);
  Step();
  // The pointer leaves the button in a frame of its own, so the release comes with the pointer
  // already elsewhere.
  Input::ScriptPointerMove({5, 5});
  Step();
  Input::ScriptPointerUp({5, 5});
  Step();
  EXPECT_EQ(pressed, 0);
}

TEST_F(UiEvents, AButtonInDataCallsItsNamedOperation) {
  assets.Write("Prefabs/Menu.prefab", R"({"objects": [
    {"name": "Menu", "components": [{"type": "Canvas"}, {"type": "ClickCounter"}], "children": [
      {"name": "Play", "components": [
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"object": "Menu", "component": "ClickCounter", "operation": "Count"}]}}
      ]}
    ]}
  ]})");
  // Differs where it matters in the operation name, which ClickCounter does not register. This
  // must fail while loading, not at the first click.
  assets.Write("Prefabs/BadMenu.prefab", R"({"objects": [
    {"name": "Menu", "components": [{"type": "ClickCounter"}], "children": [
      {"name": "Play", "components": [
        {"type": "Button", "fields": {"onClick": [{"object": "Menu", "component": "ClickCounter", "operation": "Nope"}]}}
      ]}
    ]}
  ]})");
  GameObject* menu = world->Instantiate("Prefabs/Menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(UIEvents::Current().Click(*world->FindByPath("Menu/Play")));
  // Play has no rect in the data, so this relies on the default one covering the middle of the
  // canvas. With the direct Click above it makes two.
  Tap(centre);
  EXPECT_EQ(clicks, 2);
  EXPECT_THROW(world->Instantiate("Prefabs/BadMenu"), SceneLoadError);
}

TEST_F(UiEvents, DraggingAScrollViewMovesItsContentAndTellsListeners) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* view = Panel(canvas, "view", 400);
  auto* scroll = view->AddComponent<ScrollRect>();
  RectTransform& content = RectTransform::Of(*world->CreateObject("content", &view->GetTransform()));
  // Anchored along the top edge of the view with its pivot at the top: the width follows the view
  // and the height is 1000, which leaves 1000 - 400 = 600 to scroll.
  content.SetAnchorMin({0, 1});
  content.SetAnchorMax({1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 1000});
  scroll->content = &content;
  std::vector<Vector2> seen;
  scroll->onValueChanged.Subscribe([&](Vector2 v) { seen.push_back(v); });

  Input::ScriptPointerDown(centre);
  Step();
  Input::ScriptPointerMove(centre + Vector2{0, 150});
  Step();
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 150);
  ASSERT_EQ(seen.size(), 1u);
  // The reported value is 1 at the top and falls towards 0 at the bottom: 1 - 150 / 600 = 0.75.
  EXPECT_FLOAT_EQ(seen[0].y, 0.75f);

  scroll->ScrollBy({0, 5000});  // held within the content's overhang
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 600);
  // With the vertical axis off, a scroll that would otherwise be in range must leave the content
  // where it is.
  scroll->vertical = false;
  scroll->ScrollBy({0, -100});
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 600);
}

TEST_F(UiEvents, TextInputsKeepTheirLimitWithoutSplittingCharacters) {
  auto* input = world->CreateObject("input")->AddComponent<InputField>();
  input->characterLimit = 4;
  std::string edited;
  input->onEndEdit.Subscribe([&](const std::string& t) { edited = t; });
  // The limit counts bytes: 4 would cut into the second character, so the text stops after the
  // first, at 3 bytes. Listeners get the shortened text.
  input->SetText("\xE5\xAE\x9E\xE5\x90\x8D");  // two 3-byte characters
  EXPECT_EQ(input->text, "\xE5\xAE\x9E");
  EXPECT_EQ(edited, input->text);
}

}  // namespace
}  // namespace Engine

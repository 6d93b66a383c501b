#include "game/player/joystick.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/expect_near.h"
#include "tests/support/test_world.h"

namespace {

using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;

// A screen-space canvas holding a joystick whose base is 200 px wide, range 0.5:
// the knob may go r = 100 px from the base.
class JoystickTest : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Engine::GameObject* canvas = world->CreateObject("Canvas");
    Engine::RectTransform::Of(*canvas);
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* holder = world->CreateObject("Joystick", &canvas->GetTransform());
    Engine::RectTransform::Of(*holder);
    stick = holder->AddComponent<Joystick>();
    stick->center = Element(*holder, "Center", 200);
    stick->knob = Element(*holder, "Knob", 80);
    stick->range = 0.5f;
    Step();  // the stick starts hidden
  }
  Engine::RectTransform* Element(Engine::GameObject& parent, const char* name, float width) {
    Engine::GameObject* object = world->CreateObject(name, &parent.GetTransform());
    Engine::RectTransform& rect = Engine::RectTransform::Of(*object);
    rect.SetSizeDelta({width, width});
    return &rect;
  }
  Vector3 Base() const { return stick->center->GetTransform().Position(); }
  Vector3 Knob() const { return stick->knob->GetTransform().Position(); }
  bool Shown() const {
    return stick->center->GetGameObject().ActiveSelf() && stick->knob->GetGameObject().ActiveSelf();
  }
  void Press(Vector2 at) {
    Input::ScriptPointerDown(at);
    Step();
  }
  void MoveTo(Vector2 at) {
    Input::ScriptPointerMove(at);
    Step();
  }

  Joystick* stick = nullptr;
};

// The stick moves in the screen plane; z is not its concern.
void ExpectNear(Vector3 got, Vector3 want) {
  Testing::ExpectNear(Vector2{got.x, got.y}, Vector2{want.x, want.y}, 1e-3f);
}

TEST_F(JoystickTest, APressOnlyPlacesTheStickAndAReleaseHidesItAndClearsTheDirection) {
  EXPECT_FALSE(Shown());
  Press({500, 300});
  EXPECT_TRUE(Shown());
  ExpectNear(Base(), {500, 300, 0});
  ExpectNear(Knob(), {500, 300, 0});
  EXPECT_EQ(stick->start.x, 500);
  EXPECT_EQ(stick->direction.SqrMagnitude(), 0);

  MoveTo({560, 300});
  EXPECT_NEAR(stick->direction.x, 1, 1e-5f);
  Input::ScriptPointerUp({560, 300});
  Step();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(stick->direction.SqrMagnitude(), 0);
}

// A release hides the stick at once (it steers no more) while copies of its
// ring and knob fade out where they were; the copies are made once and reused.
TEST_F(JoystickTest, AReleaseLeavesTheRingAndKnobFadingOutWhereTheyWere) {
  for (Engine::RectTransform* part : {stick->center.Get(), stick->knob.Get()})
    part->GetGameObject().AddComponent<Engine::Image>()->color = {1, 1, 1, 0.8f};
  Press({500, 300});
  MoveTo({560, 300});
  Input::ScriptPointerUp({560, 300});
  Step();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(stick->direction.SqrMagnitude(), 0);
  Engine::Ref<Engine::GameObject> knob = world->Find("KnobFade");
  Engine::Ref<Engine::GameObject> ring = world->Find("CenterFade");
  ASSERT_TRUE(knob);
  ASSERT_TRUE(ring);
  EXPECT_TRUE(knob->ActiveInHierarchy());
  ExpectNear(knob->GetTransform().Position(), {560, 300, 0});
  ExpectNear(ring->GetTransform().Position(), {500, 300, 0});
  Step();
  const float alpha = knob->GetComponent<Engine::Image>()->color.a;
  EXPECT_GT(alpha, 0.0f);
  EXPECT_LT(alpha, 0.8f);
  Step(30);
  EXPECT_FALSE(knob->ActiveInHierarchy());
  EXPECT_FALSE(ring->ActiveInHierarchy());

  Press({200, 200});
  Input::ScriptPointerUp({200, 200});
  Step();
  EXPECT_TRUE(knob->ActiveInHierarchy()) << "the same copy, shown again";
  ExpectNear(knob->GetTransform().Position(), {200, 200, 0});
}

TEST_F(JoystickTest, AtTheRangeTheBaseStaysBeyondItTheBaseTrailsTheFinger) {
  Press({500, 300});
  MoveTo({600, 300});  // exactly r
  ExpectNear(Base(), {500, 300, 0});
  ExpectNear(Knob(), {600, 300, 0});

  MoveTo({650, 300});  // 50 px beyond: the knob stops at r, the base follows by the excess
  ExpectNear(Knob(), {600, 300, 0});
  ExpectNear(Base(), {550, 300, 0});
  EXPECT_NEAR(stick->direction.x, 1, 1e-5f);

  MoveTo({650, 300});  // next frame the knob is under the finger, r from the base
  ExpectNear(Knob(), {650, 300, 0});
  ExpectNear(Base(), {550, 300, 0});
}

TEST_F(JoystickTest, AFixedStickKeepsItsBaseAndTheKnobOnTheCircle) {
  stick->fixedJoystick = true;
  Press({500, 300});
  MoveTo({500, 700});
  ExpectNear(Base(), {500, 300, 0});
  ExpectNear(Knob(), {500, 400, 0});
  EXPECT_NEAR(stick->direction.y, 1, 1e-5f);
}

TEST_F(JoystickTest, AKnobOnTheBaseSteersNowhere) {
  Press({500, 300});
  MoveTo({560, 380});
  EXPECT_NEAR(stick->direction.Magnitude(), 1, 1e-5f);
  MoveTo({500.000001f, 300});
  EXPECT_EQ(stick->direction.SqrMagnitude(), 0);
}

TEST_F(JoystickTest, ATapWithinOneFrameLeavesTheStickHidden) {
  Input::ScriptPointerDown({500, 300});
  Input::ScriptPointerUp({500, 300});
  Step();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(stick->direction.SqrMagnitude(), 0);
}

// A button drawn over the field at (500, 300): touches on it are the UI's.
TEST_F(JoystickTest, ATouchThatBeginsOnAButtonNeverReachesTheStick) {
  Engine::GameObject* buttonObject = world->CreateObject("Button", &stick->GetTransform());
  Engine::RectTransform& rect = Engine::RectTransform::Of(*buttonObject);
  rect.SetSizeDelta({200, 100});
  rect.SetPosition({500, 300, 0});
  buttonObject->AddComponent<Engine::Image>();
  int clicks = 0;
  buttonObject->AddComponent<Engine::Button>()->onClick.Subscribe([&] { ++clicks; });

  struct Case {
    const char* name;
    bool sameFrame;
  };
  for (const Case& c : {Case{"press, drag, release", false}, Case{"tap within a frame", true}}) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    Input::ScriptPointerDown({500, 300});
    if (c.sameFrame) Input::ScriptPointerUp({500, 300});
    Step();
    EXPECT_FALSE(Shown());
    if (!c.sameFrame) {
      MoveTo({505, 300});
      EXPECT_FALSE(Shown());
      EXPECT_EQ(stick->direction.SqrMagnitude(), 0);
      Input::ScriptPointerUp({505, 300});
      Step();
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Shown());
  }
  // A touch beside the button is the stick's again.
  Press({900, 300});
  EXPECT_TRUE(Shown());
}

}  // namespace

/*
 * Checks tweens of scale, anchored position and rotation, the ease curves that shape them, and an
 * animator's record of requests. Frames in the tween tests last 0.1 s, so Step(n) moves a tween on
 * by n tenths of a second and expected values can be worked out by hand. Each test starts a tween
 * through a chain of setters, steps the world, then judges the transform, the handle's IsActive
 * and a counter raised by the completion callback.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

class UiTween : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    world->SetFrameDelta(0.1f);
  }
};

TEST(Ease, CurvesStartAtZeroEndAtOneAndShapeTheMiddle) {
  struct Case {
    Ease ease;
    float quarter;
    float half;
  };
  // The middle values tell the curves apart: OutQuad at a quarter is 1 - 0.75² = 0.4375, InBack
  // dips below zero first, OutBack overshoots 1 by the same 0.0877 at half, and Flash is back down
  // at 0.5 after reaching 0.75.
  const Case cases[] = {{Ease::Linear, 0.25f, 0.5f},
                        {Ease::OutQuad, 0.4375f, 0.75f},
                        {Ease::InBack, -0.0641f, -0.0877f},
                        {Ease::OutBack, 0.8174f, 1.0877f},
                        {Ease::Flash, 0.75f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-5);
    EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-5);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-3);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-3);
  }
}

TEST_F(UiTween, AScaleTweenWaitsForItsDelayThenEasesAndCallsBackOnce) {
  Transform& t = world->CreateObject("panel")->GetTransform();
  t.SetLocalScale({0, 0, 0});
  int done = 0;
  // Four frames make 0.4 s, of which 0.2 s are delay, so the linear course then stands at 0.2 /
  // 0.4 = 0.5; the sixth frame ends it.
  Tween::Scale(t, 1.0f, 0.4f).SetDelay(0.2f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  Step(2);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 0);
  Step(2);
  EXPECT_NEAR(t.LocalScale().x, 0.5f, 1e-4);
  Step(2);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1);
  EXPECT_EQ(done, 1);
  Step(3);
  EXPECT_EQ(done, 1);
}

TEST_F(UiTween, TweensStandStillAtTimeScaleZero) {
  Transform& t = world->CreateObject("panel")->GetTransform();
  auto tween = Tween::Scale(t, Vector3{2, 2, 2}, 1.0f);
  Time::SetTimeScale(0);
  Step(20);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1);
  EXPECT_TRUE(tween.IsActive());
  Time::SetTimeScale(1);
  // Ten frames are exactly the tween's 1.0 s, so reaching 2 here also shows that the 20 frames at
  // scale zero did not count.
  Step(10);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 2);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(UiTween, AnUnscaledTweenRunsItsDelayAndCourseWhileTimeStandsStill) {
  Transform& paused = world->CreateObject("paused")->GetTransform();
  Transform& menu = world->CreateObject("menu")->GetTransform();
  auto still = Tween::Scale(paused, 2.0f, 0.5f);
  int done = 0;
  // SetUnscaledTime covers the delay as well as the course: 0.2 s + 0.5 s end with the seventh
  // frame.
  Tween::Scale(menu, 2.0f, 0.5f).SetDelay(0.2f).SetEase(Ease::Linear).SetUnscaledTime().OnComplete([&] { ++done; });
  Time::SetTimeScale(0);
  Step(2);
  EXPECT_FLOAT_EQ(menu.LocalScale().x, 1) << "still in its delay";
  Step(5);  // 0.7 s
  EXPECT_FLOAT_EQ(menu.LocalScale().x, 2);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(paused.LocalScale().x, 1);
  EXPECT_TRUE(still.IsActive());
}

TEST_F(UiTween, KillStopsWhereItIsOrJumpsToTheEnd) {
  Transform& a = world->CreateObject("a")->GetTransform();
  Transform& b = world->CreateObject("b")->GetTransform();
  int doneA = 0, doneB = 0;
  auto ta = Tween::Scale(a, 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
  auto tb = Tween::Scale(b, 3.0f, 1.0f).OnComplete([&] { ++doneB; });
  // Halfway through its linear course from 1 to 3, a stands at 2. Kill() leaves it there without a
  // callback; Kill(true) sets b to its target and runs the callback.
  Step(5);
  ta.Kill();
  tb.Kill(true);
  const float frozen = a.LocalScale().x;
  Step(10);
  EXPECT_NEAR(frozen, 2.0f, 1e-4);
  EXPECT_FLOAT_EQ(a.LocalScale().x, frozen);
  EXPECT_FLOAT_EQ(b.LocalScale().x, 3);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
}

TEST_F(UiTween, AnchoredPositionAndRotationTweensReachTheirTargets) {
  GameObject* o = world->CreateObject("icon");
  RectTransform& rt = RectTransform::Of(*o);
  Tween::AnchorPos(rt, {100, -50}, 0.5f).SetEase(Ease::InBack);
  o->GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, 350}));
  Tween::Rotate(o->GetTransform(), {0, 0, 0}, 0.5f).SetEase(Ease::Flash);
  Step(5);
  EXPECT_EQ(rt.anchoredPosition, (Vector2{100, -50}));
  // q and -q are the same rotation.
  EXPECT_NEAR(std::abs(o->GetTransform().LocalRotation().w), 1, 1e-5);
}

TEST_F(UiTween, ATweenOfADestroyedObjectEndsQuietly) {
  GameObject* o = world->CreateObject("gone");
  int done = 0;
  auto tween = Tween::Scale(o->GetTransform(), 2.0f, 1.0f).OnComplete([&] { ++done; });
  world->Destroy(o);
  Step(20);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(done, 0);
}

TEST_F(UiTween, TheAnimatorRecordsRequestsAndKnowsStateLengthsFromData) {
  // The default state "In" has no entry in the states table and still is the current state at
  // first. It adds nothing to Calls, which lists just the three requests in the order made.
  assets.Write("Prefabs/Toast.prefab", R"({"objects": [{"name": "Toast", "components": [
    {"type": "Animator", "fields": {"states": {"AlertAnimationOut": 0.5}, "defaultState": "In"}}]}]})");
  auto* animator = world->Instantiate("Prefabs/Toast")->GetComponent<Animator>();
  EXPECT_EQ(animator->CurrentState(), "In");
  animator->SetTrigger("Go");
  animator->SetBool("Open", true);
  animator->Play("AlertAnimationOut");
  EXPECT_EQ(animator->CurrentState(), "AlertAnimationOut");
  EXPECT_FLOAT_EQ(animator->StateLength("AlertAnimationOut"), 0.5f);
  EXPECT_TRUE(animator->GetBool("Open"));
  EXPECT_EQ(animator->Calls(), (std::vector<Animator::Call>{
                                   {"SetTrigger", "Go", 1}, {"SetBool", "Open", 1}, {"Play", "AlertAnimationOut", 0}}));
}

}  // namespace
}  // namespace Engine

/*
 * Tests two services of the world: telling components about a pause, and cloning an object with
 * its children. PauseListener writes into a list shared by the whole file, which the fixture
 * empties before each test. Marker carries a plain value and an object reference, and is
 * registered with its fields under a name so that the clone test can check that both are copied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "tests/support/expect_near.h"
#include "tests/support/test_registration.h"
#include "tests/support/test_world.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

// One entry per call to OnPause: the object's name followed by "+" for pausing or "-" for
// resuming.
std::vector<std::string> paused;

class PauseListener : public Engine::Component {
 public:
  void OnPause(bool pausing) override { paused.push_back(GetGameObject().name + (pausing ? "+" : "-")); }
};

class Marker : public Engine::Component {
 public:
  int value = 0;
  Engine::Ref<GameObject> outside;
};

const Testing::TestRegistration<Marker> markerRegistration{
    "PauseCloneMarker", {Engine::Field("value", &Marker::value), Engine::Field("outside", &Marker::outside)}};

class PauseAndCloneTest : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    paused.clear();
  }
};

TEST_F(PauseAndCloneTest, OnlyEnabledComponentsOnActiveObjectsHearThePause) {
  world->CreateObject("on")->AddComponent<PauseListener>();
  world->CreateObject("disabled")->AddComponent<PauseListener>()->SetEnabled(false);
  GameObject* inactive = world->CreateObject("inactive");
  inactive->AddComponent<PauseListener>();
  inactive->SetActive(false);
  GameObject* parentOff = world->CreateObject("parentOff");
  // The child itself stays active; only its parent is switched off, so this case depends on the
  // state of the whole chain of parents.
  world->CreateObject("child", &parentOff->GetTransform())->AddComponent<PauseListener>();
  parentOff->SetActive(false);
  GameObject* gone = world->CreateObject("gone");
  gone->AddComponent<PauseListener>();
  world->Destroy(gone);
  Step();  // destruction is deferred to the end of the frame

  // Pausing and resuming each send one call, so the one eligible listener gives exactly "on+" and
  // "on-".
  world->SetPaused(true);
  world->SetPaused(false);
  EXPECT_EQ(paused, (std::vector<std::string>{"on+", "on-"}));
}

TEST_F(PauseAndCloneTest, ACloneCopiesTheSubtreeAtTheOriginalsWorldPose) {
  GameObject* anchor = world->CreateObject("anchor");
  GameObject* holder = world->CreateObject("holder");
  holder->GetTransform().SetLocalPosition({10, 0, 0});
  // The turned and shifted holder makes the original's world pose differ from its local one. A
  // clone that copied only the local values would sit at (0, 0, 2) without a parent and fail the
  // pose checks below.
  holder->GetTransform().SetLocalRotation(Quaternion::Euler({0, 90, 0}));
  GameObject* original = world->CreateObject("original", &holder->GetTransform());
  original->GetTransform().SetLocalPosition({0, 0, 2});
  auto* marker = original->AddComponent<Marker>();
  marker->value = 42;
  marker->outside = anchor;
  // Disabling the component and hiding the child give the clone non-default states to carry over.
  marker->SetEnabled(false);
  GameObject* hidden = world->CreateObject("hidden", &original->GetTransform());
  hidden->SetActive(false);

  GameObject* copy = world->Clone(*original);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original);
  // The clone is placed at the top level, not under the holder.
  EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
  Testing::ExpectNear(copy->GetTransform().Position(), original->GetTransform().Position());
  Testing::ExpectNear(copy->GetTransform().Rotation(), original->GetTransform().Rotation());
  auto* copied = copy->GetComponent<Marker>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->value, 42);
  EXPECT_FALSE(copied->IsEnabled());
  EXPECT_EQ(copied->outside.Get(), anchor);  // a reference out of the subtree still points out
  Engine::Transform* copiedHidden = copy->GetTransform().Find("hidden");
  ASSERT_NE(copiedHidden, nullptr);
  EXPECT_FALSE(copiedHidden->GetGameObject().ActiveSelf());
  // The original is untouched.
  EXPECT_EQ(original->GetTransform().Parent(), &holder->GetTransform());
  EXPECT_EQ(marker->value, 42);
}

}  // namespace

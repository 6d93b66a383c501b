/*
 * Pins down the order in which component hooks run through creation, frames, deactivation and
 * destruction, along with delayed calls and systems created in the middle of a frame. Recorder
 * components append each hook to one shared list, and a test steps the world and compares that
 * list with the exact sequence it expects. Many tests clear the list between steps, so that only
 * the frame in question is compared.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/field_codec.h"
#include "tests/support/test_registration.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

// Shared by every Recorder so that the order between components shows as well. It outlives each
// test, which is why SetUp clears it.
std::vector<std::string> calls;

// Records each hook as "<label>.<Hook>".
class Recorder : public Component {
 public:
  std::string label = "r";
  // Off by default, since the number of fixed steps in a frame depends on the clock and would blur
  // the expected sequences.
  bool recordFixed = false;
  std::function<void()> onUpdate;
  void OnCreate() override { calls.push_back(label + ".Create"); }
  void OnEnabled() override { calls.push_back(label + ".Enabled"); }
  void OnStart() override { calls.push_back(label + ".Start"); }
  void OnUpdate() override {
    calls.push_back(label + ".Update");
    // The callback is emptied before it is called, so it runs in one update only.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void OnLateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnFixedUpdate() override {
    if (recordFixed) calls.push_back(label + ".FixedUpdate");
  }
  void OnDisabled() override { calls.push_back(label + ".Disabled"); }
  void OnDestroyed() override { calls.push_back(label + ".Destroyed"); }
};

// Makes the type known by name, so that a prefab can create a Recorder and fill in its label.
const Testing::TestRegistration<Recorder> registration{"Recorder", {Field("label", &Recorder::label)}};

class Lifecycle : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    calls.clear();
  }
  Recorder* Add(GameObject* o, std::string label) {
    auto* r = o->AddComponent<Recorder>();
    r->label = label;  // OnCreate already ran with the default label
    return r;
  }
};

TEST_F(Lifecycle, HooksRunInFrameOrder) {
  GameObject* o = world->CreateObject("o");
  Add(o, "a")->recordFixed = true;
  // Makes a fixed step as long as a frame, so each later frame holds exactly one.
  world->Clock().fixedDeltaTime = 1.0f / 60.0f;
  Step();
  // Fixed steps come before starts, so a component's first fixed update is in its second frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Create", "r.Enabled", "a.Start", "a.Update", "a.LateUpdate"}));
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateInTheNextFrame) {
  GameObject* o = world->CreateObject("o");
  Recorder* a = Add(o, "a");
  Step();
  calls.clear();
  a->onUpdate = [&] { Add(o, "b"); };
  Step();
  // Create and Enabled run at once, inside a's update, but b gets neither Start nor Update in this
  // frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "r.Create", "r.Enabled", "a.LateUpdate"}));
  calls.clear();
  Step();
  // Starts come before all updates, so b.Start precedes even a.Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndHandlesReadAsNone) {
  GameObject* o = world->CreateObject("o");
  Recorder* a = Add(o, "a");
  // Parented to o, so destroying o has to take this object and its component along.
  GameObject* child = world->CreateObject("child", &o->GetTransform());
  Ref<GameObject> objectRef = o;
  Ref<Recorder> childRef = Add(child, "c");
  Step();
  calls.clear();
  a->onUpdate = [&] {
    world->Destroy(o);
    EXPECT_TRUE(objectRef);  // still alive until the end of the frame
  };
  Step();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(objectRef.Get(), nullptr);
  // Both components still finish their update and late update. Then every Disabled runs before the
  // first Destroyed, so no component is torn down while another is still enabled.
  const std::vector<std::string> expected{"a.Update",   "c.Update",   "a.LateUpdate", "c.LateUpdate",
                                          "a.Disabled", "c.Disabled", "a.Destroyed",  "c.Destroyed"};
  EXPECT_EQ(calls, expected);
  // A new object reusing the slot is not reachable through the old handle.
  GameObject* fresh = world->CreateObject("fresh");
  EXPECT_NE(objectRef.Get(), fresh);
}

TEST_F(Lifecycle, DeactivationDisablesAtOnceAndInactiveObjectsCreateOnFirstActivation) {
  GameObject* parent = world->CreateObject("p");
  GameObject* child = world->CreateObject("c", &parent->GetTransform());
  parent->SetActive(false);
  // The child itself is active, but its parent is not, and that is enough to hold back even
  // OnCreate.
  child->AddComponent<Recorder>();
  EXPECT_TRUE(calls.empty());
  Step();
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Create", "r.Enabled"}));
  calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Disabled"}));
  calls.clear();
  Step();
  EXPECT_TRUE(calls.empty()) << "no start or update while inactive";
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
  GameObject* o = world->CreateObject("o");
  Recorder* a = Add(o, "a");
  // Disabled before the first step, so Create and Enabled have run but Start has not. Start must
  // wait for enabling, however many frames pass.
  a->SetEnabled(false);
  Step(2);
  calls.clear();
  a->SetEnabled(true);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Enabled", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, PrefabCreatesEverythingBeforeHooksRunInFileOrder) {
  assets.Write("Prefabs/Pair.prefab", R"({"objects": [{"name": "root",
      "components": [{"type": "Recorder", "fields": {"label": "first"}}],
      "children": [{"name": "kid", "components": [{"type": "Recorder", "fields": {"label": "second"}}]}]}]})");
  GameObject* root = world->Instantiate("Prefabs/Pair");
  ASSERT_NE(root, nullptr);
  // The labels from the file already appear in Create, so fields are set before any hook runs.
  // With AddComponent the same hook still sees the default "r".
  EXPECT_EQ(calls, (std::vector<std::string>{"first.Create", "first.Enabled", "second.Create", "second.Enabled"}));
  EXPECT_EQ(root->GetTransform().Find("kid")->GetGameObject().GetComponent<Recorder>()->label, "second");
}

TEST_F(Lifecycle, TimeScaleZeroFreezesScaledTimeAndDelayedCalls) {
  GameObject* o = world->CreateObject("o");
  Recorder* a = Add(o, "a");
  int fired = 0, repeats = 0;
  // One call after 0.5 s, and one that first fires at 0.25 s and then every 0.25 s. Both count
  // scaled time.
  a->Invoke([&] { ++fired; }, 0.5f);
  a->InvokeRepeating([&] { ++repeats; }, 0.25f, 0.25f);
  Time::SetTimeScale(0);
  // 120 frames are 2 s of unscaled time, long enough for both calls to fire if they ignored the
  // time scale.
  Step(120);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(repeats, 0);
  EXPECT_DOUBLE_EQ(world->Clock().time, 0.0);
  EXPECT_NEAR(world->Clock().unscaledTime, 2.0, 1e-6);
  Time::SetTimeScale(1);
  Step(30);  // 0.5 s
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(repeats, 2);  // at 0.25 and 0.5
  world->Destroy(o);
  // Another second would bring four more repeats if the destroyed component's calls were still
  // pending.
  Step(60);
  EXPECT_EQ(repeats, 2) << "cancelled with its component";
}

// Systems whose first use happens inside another system's hook (a trigger
// that starts a service, say) join the frame without breaking it.
struct LateSystem : WorldSystem {
  int steps = 0;
  void FixedStep(float) override { ++steps; }
};
// Each N makes a separate type and so a separate system, a cheap way to get many of them.
template <int N>
struct Filler : WorldSystem {};
struct SystemMaker : WorldSystem {
  // Runs in every fixed step, but System creates a type only on first use, so later rounds add
  // nothing.
  void FixedStep(float) override { Make(std::make_integer_sequence<int, 16>{}); }
  // Many new systems at once make the list grow while it is walked.
  template <int... N>
  static void Make(std::integer_sequence<int, N...>) {
    (World::Current().System<Filler<N>>(), ...);
    // Asked for last, after the sixteen fillers, so it joins once the list has already grown.
    World::Current().System<LateSystem>();
  }
};

TEST_F(Lifecycle, ASystemCreatedInsideAHookJoinsTheFrame) {
  world->System<SystemMaker>();
  Step(3);
  // Asks only that the new system was stepped at all, not in which frame it joined.
  EXPECT_GT(world->System<LateSystem>().steps, 0);
}

}  // namespace
}  // namespace Engine

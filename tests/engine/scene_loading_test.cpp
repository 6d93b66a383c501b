#include <string>
#include <vector>

#include "engine/scene/field_codec.h"
#include "engine/scene/scene_data.h"
#include "tests/support/test_registration.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

std::vector<std::string> events;

class Probe : public Component {
 public:
  float speed = 0;
  Ref<GameObject> target;
  Ref<Probe> peer;
  void OnCreate() override { events.push_back(GetGameObject().name + ".Create"); }
  void OnDestroyed() override { events.push_back(GetGameObject().name + ".Destroyed"); }
};

const Testing::TestRegistration<Probe> registration{
    "Probe", {Field("speed", &Probe::speed), Field("target", &Probe::target), Field("peer", &Probe::peer)}};

class SceneLoading : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    events.clear();
    assets.Write("build.json", R"({"scenes": ["A", "B"]})");
    assets.Write("Scenes/A.scene", R"({"objects": [
        {"name": "a1", "components": [{"type": "Probe", "fields": {"speed": 2.5, "target": {"object": "a2/kid"},
                                                                   "peer": {"object": "a2", "component": "Probe"}}}]},
        {"name": "a2", "components": [{"type": "Probe"}], "children": [{"name": "kid"}]}]})");
    assets.Write("Scenes/B.scene", R"({"objects": [{"name": "b1", "components": [{"type": "Probe"}]}]})");
  }
};

TEST_F(SceneLoading, FieldsAndReferencesComeFromData) {
  world->LoadSceneNow("A");
  GameObject* a1 = world->Find("a1");
  ASSERT_NE(a1, nullptr);
  auto* probe = a1->GetComponent<Probe>();
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->target.Get(), world->Find("a2/kid"));
  EXPECT_EQ(probe->peer.Get(), world->Find("a2")->GetComponent<Probe>());
  EXPECT_EQ(world->ActiveScene().buildIndex, 0);
}

TEST_F(SceneLoading, LoadRequestedMidFrameHappensAtTheEndAndPersistentObjectsSurvive) {
  world->LoadSceneNow("A");
  GameObject* keeper = world->CreateObject("keeper");
  keeper->AddComponent<Probe>();
  world->KeepAcrossScenes(keeper);
  std::vector<std::string> loaded;
  world->sceneLoaded.Subscribe([&](Scene& s) { loaded.push_back(s.name); });
  events.clear();
  world->LoadScene(1);
  EXPECT_NE(world->Find("a1"), nullptr) << "nothing changes before the end of the frame";
  Step();
  EXPECT_EQ(world->Find("a1"), nullptr);
  EXPECT_NE(world->Find("b1"), nullptr);
  EXPECT_NE(world->Find("keeper"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"B"}));
  EXPECT_EQ(events, (std::vector<std::string>{"a1.Destroyed", "a2.Destroyed", "b1.Create"}));
  std::vector<std::string> roots;
  for (GameObject* r : world->AllRoots()) roots.push_back(r->name);
  EXPECT_EQ(roots, (std::vector<std::string>{"b1", "keeper"}));
}

TEST_F(SceneLoading, AsyncLoadIsPolledAndWaitsForItsActivationSwitch) {
  world->LoadSceneNow("A");
  auto op = world->LoadSceneAsync("B");
  op->allowSceneActivation = false;
  Step(5);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_NE(world->Find("a1"), nullptr);
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(world->Find("b1"), nullptr);
}

TEST_F(SceneLoading, MalformedFilesNameTheFileAndThePlace) {
  struct Case {
    const char* name;
    const char* text;
    const char* expectedPlace;
  };
  const Case cases[] = {
      {"syntax", "{\"objects\": [", "line 1"},
      {"no objects", "{\"things\": []}", "\"objects\""},
      {"wrong field type", R"({"objects": [{"name": "x", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]}]})",
       "/objects/0/components/0/fields/speed: expected a number"},
      {"unknown type", R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})",
       "/objects/0/components/0: unknown component type \"Nope\""},
      {"bad reference", R"({"objects": [{"name": "x", "components": [{"type": "Probe", "fields": {"target": {"object": "missing"}}}]}]})",
       "/objects/0/components/0/fields/target: no object at \"missing\""},
      {"bad position", R"({"objects": [{"name": "x", "position": [1, 2]}]})", "/objects/0: \"position\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets.Write("Prefabs/Bad.prefab", c.text);
    try {
      auto data = SceneData::Parse(c.text, "Prefabs/Bad.prefab");
      world->Instantiate(*data);
      ADD_FAILURE() << "expected a SceneLoadError";
    } catch (const SceneLoadError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Prefabs/Bad.prefab"), std::string::npos) << message;
      EXPECT_NE(message.find(c.expectedPlace), std::string::npos) << message;
    }
    Step();
    EXPECT_EQ(world->FindByPath("x"), nullptr) << "nothing half-built stays behind";
  }
}

TEST_F(SceneLoading, MissingResourcesLoadAsNone) {
  EXPECT_EQ(world->Instantiate("Prefabs/DoesNotExist"), nullptr);
  EXPECT_FALSE(Resources::LoadText("Language/Nothing").has_value());
  EXPECT_FALSE(Resources::LoadText("../../etc/passwd").has_value());
}

TEST_F(SceneLoading, CloneCopiesFieldsAndRebasesInnerReferences) {
  world->LoadSceneNow("A");
  GameObject* a2 = world->Find("a2");
  GameObject* holder = world->CreateObject("holder");
  a2->GetTransform().SetParent(&holder->GetTransform());
  a2->GetComponent<Probe>()->target = world->Find("holder/a2/kid");
  a2->GetComponent<Probe>()->speed = 7;
  GameObject* copy = world->Clone(*a2);
  ASSERT_NE(copy, a2);
  auto* probe = copy->GetComponent<Probe>();
  EXPECT_FLOAT_EQ(probe->speed, 7);
  EXPECT_EQ(probe->target.Get(), &copy->GetTransform().Find("kid")->GetGameObject());
}

}  // namespace
}  // namespace Engine

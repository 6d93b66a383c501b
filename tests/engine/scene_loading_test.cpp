/*
 * Builds scenes and prefabs from JSON text and checks the objects, field values, references and
 * error messages that result. Two component types are registered under the names used in the data,
 * and their hooks and field readers append to one shared list of events. Tests clear that list
 * just before the action whose order they check. Requested loads take effect in a Step, while
 * LoadSceneNow acts at once and throws on failure.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/field_codec.h"
#include "engine/scene/scene_data.h"
#include "tests/support/test_registration.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

// Global because the hooks and the field readers registered below have no link to the fixture;
// SetUp clears it, so no test sees another's entries.
std::vector<std::string> events;

class Probe : public Component {
 public:
  float speed = 0;
  int count = 0;
  Ref<GameObject> target;
  Ref<Probe> peer;
  void OnCreate() override { events.push_back(GetGameObject().name + ".Create"); }
  void OnDestroyed() override { events.push_back(GetGameObject().name + ".Destroyed"); }
};

// Constructed at namespace scope, so the type is registered before any test runs. \"Probe\" is the
// string that \"type\" in the data must match.
const Testing::TestRegistration<Probe> registration{"Probe",
                                                    {Field("speed", &Probe::speed), Field("count", &Probe::count),
                                                     Field("target", &Probe::target), Field("peer", &Probe::peer)}};

// Notes the order its fields are read in.
class ReadOrder : public Component {};
// The reader leaves the component alone and only notes name=value, so the list shows which fields
// were read and in what order. The writer has nothing to return and gives 0.
FieldInfo NotingField(std::string name) {
  return FieldInfo{name,
                   [name](Component&, const DataValue& v, ReferenceResolver&) {
                     events.push_back(name + "=" + std::to_string(v.AsInteger()));
                   },
                   [](const Component&) { return DataValue(0); }};
}
// Registered as b, a, c, so that neither this order nor the file's can pass for order by name.
const Testing::TestRegistration<ReadOrder> readOrder{"ReadOrder",
                                                     {NotingField("b"), NotingField("a"), NotingField("c")}};

class SceneLoading : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    events.clear();
    // The position in this list is the build index: A is 0 and B is 1. In A, a1 refers to a2 and
    // its child, which come later in the file, so references can only be resolved once those
    // objects exist.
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
  // Drops the Create events of scene A and of keeper, leaving only what the change of scene
  // causes.
  events.clear();
  world->LoadScene(1);
  EXPECT_NE(world->Find("a1"), nullptr) << "nothing changes before the end of the frame";
  Step();
  EXPECT_EQ(world->Find("a1"), nullptr);
  EXPECT_NE(world->Find("b1"), nullptr);
  EXPECT_NE(world->Find("keeper"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"B"}));
  // The old scene's objects go before the new one's are created, and keeper appears in neither
  // group.
  EXPECT_EQ(events, (std::vector<std::string>{"a1.Destroyed", "a2.Destroyed", "b1.Create"}));
  std::vector<std::string> roots;
  for (GameObject* r : world->AllRoots()) roots.push_back(r->name);
  // keeper was created before b1 but is listed after it: roots of the active scene come ahead of
  // the kept ones.
  EXPECT_EQ(roots, (std::vector<std::string>{"b1", "keeper"}));
}

TEST_F(SceneLoading, AsyncLoadIsPolledAndWaitsForItsActivationSwitch) {
  world->LoadSceneNow("A");
  auto op = world->LoadSceneAsync("B");
  // Set before the first Step, so the load cannot activate too early. It then holds at a progress
  // of 0.9 with isDone false, however many frames pass.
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
    std::string text;
    const char* expectedPlace;
  };
  // Nested(2) gives \"[[]]\": the brackets balance, so depth is the only thing wrong with the
  // text.
  const auto Nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // The numbers sit just beyond what a type can hold. 1e39 fits a double but not a float, and
  // 1e400 fits neither. 4294967356 is 2^32 + 60, so cutting it to 32 bits would quietly give 60
  // instead of an error.
  const Case cases[] = {
      {"syntax", "{\"objects\": [", "line 1"},
      {"no objects", "{\"things\": []}", "\"objects\""},
      {"wrong field type",
       R"({"objects": [{"name": "x", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]}]})",
       "/objects/0/components/0/fields/speed: expected a number"},
      {"unknown type", R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})",
       "/objects/0/components/0: unknown component type \"Nope\""},
      {"bad reference",
       R"({"objects": [{"name": "x", "components": [{"type": "Probe", "fields": {"target": {"object": "missing"}}}]}]})",
       "/objects/0/components/0/fields/target: no object at \"missing\""},
      {"bad position", R"({"objects": [{"name": "x", "position": [1, 2]}]})", "/objects/0: \"position\""},
      {"number beyond a double",
       R"({"objects": [{"name": "x", "components": [{"type": "Probe", "fields": {"speed": 1e400}}]}]})",
       "number overflow"},
      {"float field beyond a float",
       R"({"objects": [{"name": "x", "components": [{"type": "Probe", "fields": {"speed": 1e39}}]}]})",
       "/objects/0/components/0/fields/speed: expected a finite number"},
      {"int field beyond an int",
       R"({"objects": [{"name": "x", "components": [{"type": "Probe", "fields": {"count": 4294967356}}]}]})",
       "/objects/0/components/0/fields/count: expected an integer"},
      {"int field given a huge float",
       R"({"objects": [{"name": "x", "components": [{"type": "Probe", "fields": {"count": 1e30}}]}]})",
       "/objects/0/components/0/fields/count: expected an integer"},
      {"position beyond a float", R"({"objects": [{"name": "x", "position": [1, -1e39, 0]}]})",
       "/objects/0: \"position\""},
      {"layer beyond an int", R"({"objects": [{"name": "x", "layer": 4294967356}]})", "/objects/0: \"layer\""},
      {"nesting far deeper than any scene",
       R"({"objects": [{"name": "x", "components": [{"type": "Probe", "fields": {"speed": )" + Nested(100000) +
           "}}]}]}",
       "nests deeper than 512 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    assets.Write("Prefabs/Bad.prefab", c.text);
    try {
      // Broken syntax can fail in Parse, while an unresolved reference needs objects to look
      // among, so both calls stand in the try block. Either way the message must name the file and
      // the place.
      auto data = SceneData::Parse(c.text, "Prefabs/Bad.prefab");
      world->Instantiate(*data);
      ADD_FAILURE() << "expected a SceneLoadError";
    } catch (const SceneLoadError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Prefabs/Bad.prefab"), std::string::npos) << message;
      EXPECT_NE(message.find(c.expectedPlace), std::string::npos) << message;
    }
    // Gives removals that wait for the end of the frame their chance before the lookup.
    Step();
    EXPECT_EQ(world->FindByPath("x"), nullptr) << "nothing half-built stays behind";
  }
}

TEST_F(SceneLoading, ASceneThatCannotLoadIsReportedOneWayAndTheActiveSceneStays) {
  // Four scenes make 3 the last valid index, so 4 is the first one past the end. Gone is listed
  // but never written to disk.
  assets.Write("build.json", R"({"scenes": ["A", "B", "Broken", "Gone"]})");
  assets.Write("Scenes/Broken.scene", R"({"objects": [{"name": "x", "position": [1e400, 0, 0]}]})");
  const struct {
    const char* name;
    std::function<void(World&)> syncLoad;
    std::function<std::shared_ptr<AsyncOperation>(World&)> asyncLoad;
    const char* expectedLine;
  } cases[] = {
      {"unknown name", [](World& w) { w.LoadScene("Nowhere"); }, [](World& w) { return w.LoadSceneAsync("Nowhere"); },
       "Scene 'Nowhere' couldn't be loaded: it is not in the build list or has no file"},
      {"listed without a file", [](World& w) { w.LoadScene("Gone"); },
       [](World& w) { return w.LoadSceneAsync("Gone"); },
       "Scene 'Gone' couldn't be loaded: it is not in the build list or has no file"},
      {"index past the list", [](World& w) { w.LoadScene(4); }, [](World& w) { return w.LoadSceneAsync(4); },
       "Scene #4 couldn't be loaded: there is no scene at that build index"},
      {"negative index", [](World& w) { w.LoadScene(-1); }, [](World& w) { return w.LoadSceneAsync(-1); },
       "Scene #-1 couldn't be loaded: there is no scene at that build index"},
      {"malformed file", [](World& w) { w.LoadScene("Broken"); }, [](World& w) { return w.LoadSceneAsync("Broken"); },
       "Scene 'Broken' couldn't be loaded: "},
  };
  world->LoadSceneNow("A");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty log, so the count at its end covers its own two requests.
    log.Clear();
    // A request that cannot be met must not throw, neither when it is made nor in the frame that
    // handles it.
    EXPECT_NO_THROW(c.syncLoad(*world));
    EXPECT_NO_THROW(Step());
    std::shared_ptr<AsyncOperation> op;
    EXPECT_NO_THROW(op = c.asyncLoad(*world));
    ASSERT_NE(op, nullptr);
    EXPECT_NO_THROW(Step(2));
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0);
    // A search rather than an exact match, because the line for the malformed file goes on with
    // details after the colon.
    EXPECT_NE(op->error.find(c.expectedLine), std::string::npos) << op->error;
    EXPECT_EQ(world->ActiveScene().name, "A");
    EXPECT_NE(world->Find("a1"), nullptr);
    EXPECT_EQ(world->FindByPath("x"), nullptr);
    const auto lines = log.Lines();
    const auto errors = std::count_if(lines.begin(), lines.end(), [&](const LogCapture::Line& l) {
      return l.level == LogLevel::Error && l.text.find(c.expectedLine) != std::string::npos;
    });
    // The plain request logs the line once and the async one once more; the async one also keeps
    // it in op->error.
    EXPECT_EQ(errors, 2) << "one line for each request";
  }
  // The immediate load has no later frame in which to report, so the caller gets the exception
  // itself.
  EXPECT_THROW(world->LoadSceneNow("Nowhere"), SceneLoadError);
  EXPECT_THROW(world->LoadSceneNow("Broken"), SceneLoadError);
}

TEST_F(SceneLoading, MissingResourcesLoadAsNone) {
  EXPECT_EQ(world->Instantiate("Prefabs/DoesNotExist"), nullptr);
  EXPECT_FALSE(Resources::LoadText("Language/Nothing").has_value());
  // A path that climbs out of the resources gives no value, just like a missing file.
  EXPECT_FALSE(Resources::LoadText("../../etc/passwd").has_value());
}

TEST_F(SceneLoading, CloneCopiesFieldsAndRebasesInnerReferences) {
  world->LoadSceneNow("A");
  GameObject* a2 = world->Find("a2");
  GameObject* holder = world->CreateObject("holder");
  // Under holder, a2 is no longer a root, so the clone is taken from the middle of a tree and the
  // path to kid changes to holder/a2/kid.
  a2->GetTransform().SetParent(&holder->GetTransform());
  a2->GetComponent<Probe>()->target = world->Find("holder/a2/kid");
  a2->GetComponent<Probe>()->speed = 7;
  GameObject* copy = world->Clone(*a2);
  ASSERT_NE(copy, a2);
  auto* probe = copy->GetComponent<Probe>();
  EXPECT_FLOAT_EQ(probe->speed, 7);
  // The copied reference leads to the copy's own kid, not to the original's, because its target
  // lay inside the cloned part.
  EXPECT_EQ(probe->target.Get(), &copy->GetTransform().Find("kid")->GetGameObject());
}

TEST_F(SceneLoading, FieldsAreReadByNameWhateverTheFileOrderAndARepeatedNameKeepsItsLastValue) {
  auto data = SceneData::Parse(
      R"({"objects": [{"name": "x", "components": [{"type": "ReadOrder", "fields": {"c": 1, "a": 2, "b": 3, "c": 4}}]}]})",
      "Prefabs/Order.prefab");
  // Cleared after parsing, so only the reads made by Instantiate are noted.
  events.clear();
  world->Instantiate(*data);
  // The file gives c, a, b, c, yet the reads run a, b, c. The first c of 1 never reaches the
  // reader; the last one, 4, wins.
  EXPECT_EQ(events, (std::vector<std::string>{"a=2", "b=3", "c=4"}));
}

}  // namespace
}  // namespace Engine

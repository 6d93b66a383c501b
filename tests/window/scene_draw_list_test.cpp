// The draw list the window keeps between frames: it redoes only what changed,
// and what it holds is always what a fresh read of the scene would give.
#include "engine/window/scene_draw_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/window/matrix4.h"
#include "tests/support/test_world.h"

namespace Testing {
namespace {

// Keys from mesh names (a mesh it does not know draws nothing); counts its reads.
class NameResolver : public Engine::DrawKeyResolver {
 public:
  // Stands in for the lookup of real meshes. A false result leaves `key` as it was and means there
  // is nothing to draw; such a call still counts as a read.
  bool KeyOf(const Engine::MeshRenderer& renderer, const Engine::Material& material, Engine::DrawKey& key) override {
    ++reads;
    const std::map<std::string, int> meshes{{"Cube", 0}, {"Sphere", 1}};
    const auto it = meshes.find(renderer.Mesh());
    if (it == meshes.end()) return false;
    key.mesh = it->second;
    // A transparent material switches shadows off in the key whatever the renderer says, and its
    // srcBlend differs too, so it can never share a key with an opaque one.
    key.castShadows = renderer.CastShadows() && !material.IsTransparent();
    key.srcBlend = material.IsTransparent() ? 5 : 0;
    return true;
  }
  int reads = 0;
};

class SceneDrawListTest : public TestWorld {
 public:
  // The x position serves as the renderer's mark: it comes back as model[12], the x translation of
  // its matrix, and shows whose instance a slot holds.
  Engine::MeshRenderer* Add(const char* mesh, float x) {
    Engine::GameObject* object = world->CreateObject("Item");
    object->GetTransform().SetLocalPosition({x, 0, 0});
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    return renderer;
  }
  // One frame's walk over these renderers, all with pose stamp `stamp`; counts matrix reads.
  void Frame(const std::vector<Engine::MeshRenderer*>& renderers, std::uint64_t stamp) {
    list.BeginFrame(stamp);
    for (Engine::MeshRenderer* r : renderers) {
      // Copied before the call, so the matrix is built from the position at the time of this walk.
      const Engine::Vector3 p = r->GetTransform().LocalPosition();
      list.Update(
          *r, r->GetGameObject().Layer(), stamp,
          [&] {
            // The matrix is passed as a function, so a list that still holds the pose can leave it
            // uncalled. The counter shows whether it did.
            ++poseReads;
            return Engine::Matrix4::TRS(p, Engine::Quaternion::Identity(), Engine::Vector3::One());
          },
          resolver);
    }
    // Drops the renderers that got no Update() since BeginFrame(), so it has to come after the
    // whole walk.
    list.Sweep();
  }
  // Finds the instance by way of the renderer's slot, so a check through it also tests that slot,
  // batch and index agree. An entry outside any batch keeps its instance in `own`.
  const Engine::DrawInstance& InstanceOf(const Engine::MeshRenderer* r) {
    const auto& e = list.At(r->drawSlot);
    return e.batch == Engine::SceneDrawList::kNone ? e.own : list.Batches()[e.batch].instances[e.index];
  }
  // Counts only the first batch with this mesh. Keys can differ in shadows or blending and still
  // name the same mesh, so this is no total over all batches.
  size_t CountIn(int mesh) {
    for (const auto& b : list.Batches())
      if (b.key.mesh == mesh) return b.instances.size();
    return 0;
  }

  Engine::SceneDrawList list;
  NameResolver resolver;
  int poseReads = 0;
};

// The same stamp in both frames means that nothing moved. The second walk must therefore add
// nothing to either counter and mark no instance as changed.
TEST_F(SceneDrawListTest, ASteadyFrameReadsNoLookOrPoseAgainAndLeavesNothingToUpload) {
  std::vector<Engine::MeshRenderer*> all{Add("Cube", 1), Add("Cube", 2), Add("Sphere", 3)};
  Frame(all, 1);
  EXPECT_EQ(resolver.reads, 3);
  EXPECT_EQ(poseReads, 3);
  size_t first = 0, count = 0;
  // Batch 0 holds the two cubes and batch 1 the sphere. Taking a range also clears it, which is
  // why the same calls return false after the second frame.
  ASSERT_TRUE(list.TakeDirty(0, first, count));
  EXPECT_EQ(count, 2u);
  ASSERT_TRUE(list.TakeDirty(1, first, count));
  Frame(all, 1);
  EXPECT_EQ(resolver.reads, 3) << "no look changed";
  EXPECT_EQ(poseReads, 3) << "nothing moved";
  EXPECT_FALSE(list.TakeDirty(0, first, count));
  EXPECT_FALSE(list.TakeDirty(1, first, count));
}

TEST_F(SceneDrawListTest, EveryChangeOfLookShowsInTheNextFrame) {
  struct Case {
    const char* name;
    // `change` runs between two frames with the same pose stamp, so the list has to notice the new
    // look without help from a movement. `check` then reads the result from the list.
    std::function<void(Engine::MeshRenderer&)> change;
    std::function<void(SceneDrawListTest&, const Engine::MeshRenderer&)> check;
  };
  const Case cases[] = {
      {"shared colour",
       [](Engine::MeshRenderer& r) { r.EditSharedMaterial([](Engine::Material& m) {
                                       m.color = {0, 1, 0, 1};
                                     }); },
       [](SceneDrawListTest& t, const Engine::MeshRenderer& r) { EXPECT_EQ(t.InstanceOf(&r).color[1], 1.0f); }},
      {"own material's colour",
       [](Engine::MeshRenderer& r) {
         r.GetMaterial().color = {0, 0, 1, 1};
       },
       [](SceneDrawListTest& t, const Engine::MeshRenderer& r) { EXPECT_EQ(t.InstanceOf(&r).color[2], 1.0f); }},
      {"texture offset",
       [](Engine::MeshRenderer& r) {
         r.EditSharedMaterial([](Engine::Material& m) { m.mainTextureOffset = {0.5f, 0.25f}; });
       },
       [](SceneDrawListTest& t, const Engine::MeshRenderer& r) {
         EXPECT_EQ(t.InstanceOf(&r).uvTransform[2], 0.5f);
         EXPECT_EQ(t.InstanceOf(&r).uvTransform[3], 0.25f);
       }},
      {"mesh", [](Engine::MeshRenderer& r) { r.SetMesh("Sphere"); },
       [](SceneDrawListTest& t, const Engine::MeshRenderer&) {
         // One cube stays and one sphere appears, so the renderer has moved to another batch and
         // is not drawn twice.
         EXPECT_EQ(t.CountIn(0), 1u);
         EXPECT_EQ(t.CountIn(1), 1u);
       }},
      {"shadows", [](Engine::MeshRenderer& r) { r.SetCastShadows(false); },
       [](SceneDrawListTest& t, const Engine::MeshRenderer& r) {
         EXPECT_FALSE(t.list.Batches()[t.list.At(r.drawSlot).batch].key.castShadows);
       }},
      {"faded", [](Engine::MeshRenderer& r) { r.GetMaterial().EnableKeyword("_ALPHABLEND_ON"); },
       [](SceneDrawListTest& t, const Engine::MeshRenderer& r) {
         EXPECT_TRUE(t.list.At(r.drawSlot).transparent);
         EXPECT_EQ(t.CountIn(0), 1u) << "it left the opaque batch";
         // The matrix has to move along to the entry's own instance: the stamp has not changed, so
         // nothing else would bring the pose there.
         EXPECT_EQ(t.InstanceOf(&r).model[12], 2.0f) << "with its pose";
       }},
      {"unknown mesh", [](Engine::MeshRenderer& r) { r.SetMesh("Teapot"); },
       [](SceneDrawListTest& t, const Engine::MeshRenderer&) { EXPECT_EQ(t.CountIn(0), 1u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Renderers of earlier cases stay in the world but are not walked again. A new list knows
    // nothing of them, so the counts start from zero in each case.
    list = Engine::SceneDrawList();
    std::vector<Engine::MeshRenderer*> pair{Add("Cube", 1), Add("Cube", 2)};
    Frame(pair, 1);
    c.change(*pair[1]);
    // Keeps stamp 1, so that only the look differs from the frame before.
    Frame(pair, 1);
    c.check(*this, *pair[1]);
    EXPECT_EQ(InstanceOf(pair[0]).model[12], 1.0f) << "the other one is untouched";
  }
}

TEST_F(SceneDrawListTest, OnlyWhatMovedSinceItWasReadIsReadAgain) {
  Engine::MeshRenderer* still = Add("Cube", 1);
  Engine::MeshRenderer* moving = Add("Cube", 2);
  Frame({still, moving}, 5);
  size_t first = 0, count = 0;
  // Takes the range of the first upload, so that the one taken below holds only what the second
  // frame changed.
  list.TakeDirty(0, first, count);
  poseReads = 0;
  moving->GetTransform().SetLocalPosition({7, 0, 0});
  list.BeginFrame(6);
  // The frame is now 6 but this renderer's stamp is still 5, so its pose must not be read. If it
  // were, the identity matrix would turn its x from 1 to 0 and the check below would fail.
  list.Update(
      *still, 0, 5, [&] { return ++poseReads, Engine::Matrix4::Identity(); }, resolver);
  // Stamp 6 is newer than the 5 at which this pose was last read, so here the function has to be
  // called.
  list.Update(
      *moving, 0, 6,
      [&] {
        return ++poseReads, Engine::Matrix4::TRS({7, 0, 0}, Engine::Quaternion::Identity(), Engine::Vector3::One());
      },
      resolver);
  list.Sweep();
  EXPECT_EQ(poseReads, 1);
  EXPECT_EQ(InstanceOf(moving).model[12], 7.0f);
  EXPECT_EQ(InstanceOf(still).model[12], 1.0f);
  ASSERT_TRUE(list.TakeDirty(0, first, count));
  EXPECT_EQ(first, static_cast<size_t>(list.At(moving->drawSlot).index));
  EXPECT_EQ(count, 1u) << "only the moved instance is uploaded again";
}

TEST_F(SceneDrawListTest, ARendererTheWalkNoLongerMeetsLeavesAndTheLastTakesItsPlace) {
  std::vector<Engine::MeshRenderer*> all{Add("Cube", 1), Add("Cube", 2), Add("Cube", 3)};
  Frame(all, 1);
  size_t first = 0, count = 0;
  // Clears the range of the first upload, which would otherwise cover the whole batch and hide
  // what the removal marks.
  list.TakeDirty(0, first, count);
  // The first cube is left out. With x values 1, 2, 3 in the batch, the last one fills the gap and
  // leaves 3, 2.
  Frame({all[1], all[2]}, 1);
  EXPECT_EQ(list.Count(), 2u);
  ASSERT_EQ(CountIn(0), 2u);
  const auto& batch = list.Batches()[0];
  // `owners` runs parallel to `instances`. After the move, the owner of slot 0 must have index 0
  // and no longer 2, or later updates would write to the wrong place.
  for (size_t i = 0; i < batch.instances.size(); ++i) {
    const auto& owner = list.At(batch.owners[i]);
    EXPECT_EQ(owner.index, i) << "each instance's owner knows where it is";
  }
  // Both are looked up through their own slots, so a wrong index after the move would show up as
  // the other cube's x.
  EXPECT_EQ(InstanceOf(all[1]).model[12], 2.0f);
  EXPECT_EQ(InstanceOf(all[2]).model[12], 3.0f);
  ASSERT_TRUE(list.TakeDirty(0, first, count));
  EXPECT_EQ(first, 0u) << "the slot the last one moved into is uploaded again";
  // Back again: drawn as new, read afresh.
  Frame(all, 1);
  // The returning cube still has stamp 1, the same as when it left. Its pose must be read all the
  // same, because its old instance is gone.
  EXPECT_EQ(CountIn(0), 3u);
  EXPECT_EQ(InstanceOf(all[0]).model[12], 1.0f);
}

// The pose stamp stays at 1 in both frames, so the layer has to be compared on its own. Layer 3 is
// stored as a single bit, 1 << 3 = 8, at the same index as the instance.
TEST_F(SceneDrawListTest, ALayerChangeReachesTheInstancesLayerBits) {
  Engine::MeshRenderer* r = Add("Cube", 1);
  Frame({r}, 1);
  r->GetGameObject().SetLayer(3);
  Frame({r}, 1);
  EXPECT_EQ(list.Batches()[0].layerBits[list.At(r->drawSlot).index], 1u << 3);
}

}  // namespace
}  // namespace Testing

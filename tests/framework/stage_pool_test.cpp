/*
 * Tests the stage object pools, and with them two small components, CanvasFix and RotationFloat.
 * The pool tests create named pools from template objects, acquire and release copies, and check
 * which objects are reused, destroyed or forgotten. The component tests add the component to a
 * plain object and read the values it sets on the scaler or the transform.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/core/rotation_float.h"
#include "framework/core/stage_object_pool_manager.h"
#include "framework/ui/canvas_fix.h"
#include "tests/framework/ui_world.h"

namespace ZembraFramework {
namespace {

class Pools : public Testing::UiWorld {
 protected:
  static IStageObjectPoolManager& pools() { return GI::PoolMgr(); }
  Engine::GameObject* Template(const char* name) { return world->CreateObject(name); }
};

TEST_F(Pools, TheHolderIsInactiveAndSurvivesSceneLoads) {
  Engine::GameObject* holder = world->FindByPath("StagePoolManager");
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->ActiveSelf());
  EXPECT_TRUE(holder->GetScene()->IsPersistent());
  EXPECT_TRUE(log.Contains("ZBFM.StageObjectPoolManager init"));
}

TEST_F(Pools, AFullPoolDestroysAndAcquisitionReturnsTheLastReleasedFirst) {
  Engine::GameObject* parent = world->CreateObject("Stage");
  // The last argument caps the idle objects at two, one fewer than the three acquired below, so
  // the third release finds the pool full.
  StagePool* pool = pools().CreatePool("Coins", Template("Coin"), &parent->GetTransform(), false, 2);
  Engine::GameObject* a = pool->Acquire();
  Engine::GameObject* b = pool->Acquire();
  Engine::GameObject* c = pool->Acquire();
  EXPECT_EQ(a->Parent(), parent);
  EXPECT_TRUE(a->ActiveInHierarchy());
  pool->Release(a);
  pool->Release(b);
  pool->Release(c);
  // Were b stored twice, two later Acquire calls could hand out the same object.
  pool->Release(b);  // already idle: ignored
  pool->Release(nullptr);
  EXPECT_FALSE(a->ActiveInHierarchy());
  EXPECT_TRUE(c->IsDestroyed());
  ASSERT_EQ(pool->pool.size(), 2u);
  Step();
  // The idle objects are a and then b, so b comes out first. With both taken, the third Acquire
  // has to make a new copy of the template.
  EXPECT_EQ(pool->Acquire(), b);
  EXPECT_EQ(pool->Acquire(), a);
  Engine::GameObject* fresh = pool->Acquire();
  EXPECT_NE(fresh, a);
  EXPECT_NE(fresh, b);
  EXPECT_EQ(fresh->name, "Coin");
}

TEST_F(Pools, ANameInUseKeepsItsTemplateAndSizeButTakesTheNewParent) {
  Engine::GameObject* other = world->CreateObject("Other");
  StagePool* pool = pools().CreatePool("Items", Template("First"), 3);
  // The second call returns the existing pool: the template First and the size 3 stay, while Other
  // becomes the parent of objects acquired from now on.
  EXPECT_EQ(pools().CreatePool("Items", Template("Second"), &other->GetTransform(), false, 10), pool);
  EXPECT_EQ(pool->prefab->name, "First");
  EXPECT_EQ(pool->maxCacheSize, 3);
  EXPECT_EQ(pool->Acquire()->Parent(), other);
}

TEST_F(Pools, DestroyingPoolsClearsThemAndForgetsTheirNames) {
  pools().CreatePool("A", Template("a"));
  pools().CreatePool("B", Template("b"));
  EXPECT_EQ(pools().GetPool("Nope"), nullptr);
  pools().DestroyPool("Nope");
  pools().DestroyPool("A");
  EXPECT_EQ(pools().GetPool("A"), nullptr);
  pools().DestroyAllPool();
  // The holder's children are counted after a frame, once the destroyed pool objects have had time
  // to leave it.
  Step();
  EXPECT_EQ(pools().GetPool("B"), nullptr);
  EXPECT_TRUE(world->FindByPath("StagePoolManager")->Children().empty());
}

TEST_F(Pools, CanvasFixFollowsTheWidthOnLongScreensAndTheHeightOnSquareOnes) {
  struct Case {
    int w, h;
    float match;
  };
  // What counts is the long side divided by the short one, in either orientation. 1920 by 1080
  // gives about 1.78 and matches the width (0), while 1600 by 1000 gives 1.6 and matches the
  // height (1).
  const Case cases[] = {{1080, 2340, 0}, {1536, 2048, 1}, {1920, 1080, 0}, {2048, 1536, 1}, {1600, 1000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The size is set before CanvasFix is added, because the expected match is read straight
    // afterwards with no frame in between.
    Engine::Screen::SetSize(c.w, c.h);
    Engine::GameObject* o = world->CreateObject("Canvas");
    o->AddComponent<Engine::Canvas>();
    auto* scaler = o->AddComponent<Engine::CanvasScaler>();
    o->AddComponent<CanvasFix>();
    EXPECT_EQ(scaler->uiScaleMode, Engine::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution, (Engine::Vector2{1920, 1080}));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
  }
}

TEST_F(Pools, RotationFloatSpinsFiftyDegreesASecondByDefault) {
  Engine::GameObject* o = world->CreateObject("Coin");
  auto* spin = o->AddComponent<RotationFloat>();
  Step(10);  // 1 s of 0.1 s frames
  // The spin runs in the negative direction: 50 degrees back from 0 reads as 360 - 50 = 310.
  EXPECT_NEAR(o->GetTransform().LocalRotation().EulerAngles().y, 310, 1e-2);
  EXPECT_EQ(o->GetTransform().LocalPosition(), spin->oldPos);
}

}  // namespace
}  // namespace ZembraFramework

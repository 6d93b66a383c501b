/*
 * Loads a scene whose LayerCollisionSettings lists one valid pair and two bad ones, then asks
 * Physics which layers ignore each other.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

class LayerCollisionSettingsTest : public Testing::TestWorld {};

TEST_F(LayerCollisionSettingsTest, ASceneSetsItsLayerPairsAndRefusesWhatIsNoLayer) {
  assets.Write("Scenes/Layers.scene",
               R"({"objects": [{"name": "Physics", "components": [{"type": "LayerCollisionSettings",
                   "fields": {"ignoredPairs": [[9, 8], [3, 40], [1]]}}]}]})");
  world->LoadSceneNow("Layers");
  // Given as [9, 8] and asked as (8, 9), since order does not matter. [3, 40] is out of range and
  // [1] incomplete, hence two log lines.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  EXPECT_EQ(log.Count("LayerCollisionSettings: a pair must be two layers 0..31"), 2u);
}

}  // namespace
}  // namespace Engine

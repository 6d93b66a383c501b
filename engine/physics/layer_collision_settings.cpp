/*
 * Copies layer pairs from scene data into the current world's collision matrix when the component
 * is created. A malformed pair is logged and skipped without holding up the ones after it; pairs
 * are added here, never lifted.
 */
#include "engine/physics/layer_collision_settings.h"

#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/field_codec.h"

namespace Engine {

void RegisterLayerCollisionSettings() {
  RegisterComponent<LayerCollisionSettings>("LayerCollisionSettings",
                                            {Field("ignoredPairs", &LayerCollisionSettings::ignoredPairs)});
}

void LayerCollisionSettings::OnCreate() {
  for (const std::vector<int>& pair : ignoredPairs) {
    if (pair.size() != 2 || pair[0] < 0 || pair[0] > 31 || pair[1] < 0 || pair[1] > 31) {
      Log::Error("LayerCollisionSettings: a pair must be two layers 0..31");
      continue;
    }
    Physics::IgnoreLayerCollision(pair[0], pair[1]);
  }
}

}  // namespace Engine

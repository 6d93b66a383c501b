/*
 * Registers the light's fields by name and reports to its world's scene-change system when a light
 * is enabled or disabled. The fields are plain members, so writing one while the light stays
 * enabled sends no report from here.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_changes.h"
#include "engine/core/world.h"
#include "engine/scene/field_codec.h"

namespace Engine {

void RegisterLight() {
  RegisterComponent<Light>(
      "Light", {Field("color", &Light::color), Field("intensity", &Light::intensity),
                Field("ambientColor", &Light::ambientColor), Field("groundAmbientColor", &Light::groundAmbientColor),
                Field("zenithColor", &Light::zenithColor), Field("horizonColor", &Light::horizonColor),
                Field("fogStart", &Light::fogStart), Field("fogEnd", &Light::fogEnd)});
}

void Light::OnEnabled() { GetWorld().System<SceneChanges>().Restructured(); }
void Light::OnDisabled() { GetWorld().System<SceneChanges>().Restructured(); }

}  // namespace Engine

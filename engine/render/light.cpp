#include "engine/render/light.h"

#include "engine/scene/field_codec.h"

namespace Engine {

void RegisterLight() {
  RegisterComponent<Light>(
      "Light", {Field("color", &Light::color), Field("intensity", &Light::intensity),
                Field("ambientColor", &Light::ambientColor), Field("groundAmbientColor", &Light::groundAmbientColor),
                Field("zenithColor", &Light::zenithColor), Field("horizonColor", &Light::horizonColor),
                Field("fogStart", &Light::fogStart), Field("fogEnd", &Light::fogEnd)});
}

}  // namespace Engine

#include "engine/render/camera.h"

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"

namespace Engine {
namespace {
const Registration<Camera> registration{"Camera",
                                        {Field("clearFlags", &Camera::clearFlags),
                                         Field("cullingMask", &Camera::cullingMask),
                                         Field("orthographic", &Camera::orthographic),
                                         Field("orthographicSize", &Camera::orthographicSize),
                                         Field("fieldOfView", &Camera::fieldOfView),
                                         Field("nearClipPlane", &Camera::nearClipPlane),
                                         Field("farClipPlane", &Camera::farClipPlane),
                                         Field("depth", &Camera::depth)}};
}  // namespace

Camera* Camera::Main() {
  if (!World::Exists()) return nullptr;
  for (Camera* camera : World::Current().FindAll<Camera>())
    if (camera->IsEnabled() && camera->GetGameObject().CompareTag("MainCamera")) return camera;
  return nullptr;
}

}  // namespace Engine

/*
 * Registers the camera's fields by name, takes its view direction from the object's transform, and
 * finds the main camera by tag.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"

namespace Engine {
void RegisterCamera() {
  RegisterComponent<Camera>("Camera",
                            {Field("fieldOfView", &Camera::fieldOfView), Field("nearClipPlane", &Camera::nearClipPlane),
                             Field("farClipPlane", &Camera::farClipPlane), Field("orthographic", &Camera::orthographic),
                             Field("orthographicSize", &Camera::orthographicSize), Field("depth", &Camera::depth),
                             Field("cullingMask", &Camera::cullingMask), Field("clearFlags", &Camera::clearFlags),
                             Field("backgroundColor", &Camera::backgroundColor)});
}

Vector3 Camera::Forward() const { return GetTransform().Forward(); }

// Nothing is cached, so tag or enabled changes show on the next call. With several matches the
// first in FindAll order wins, whatever their depth; null means none qualifies.
Camera* Camera::Main() {
  for (Camera* c : World::Current().FindAll<Camera>())
    if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

}  // namespace Engine

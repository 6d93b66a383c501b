/*
 * Registers the camera's fields by name, reports enabling and disabling to the world's
 * scene-change system, and finds the main camera. Main hands the roots of the current world to
 * MainUnder, which searches each subtree depth first. Nothing is cached, so a call sees tags and
 * active states as they are at that moment.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_changes.h"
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

void Camera::OnEnabled() { GetWorld().System<SceneChanges>().Restructured(); }
void Camera::OnDisabled() { GetWorld().System<SceneChanges>().Restructured(); }

Vector3 Camera::Forward() const { return GetTransform().Forward(); }

namespace {
// Depth first over the active objects, as FindAll would list them, without a list: drawing asks every frame.
Camera* MainUnder(const GameObject& object) {
  // An inactive object ends the search of its whole subtree.
  if (!object.ActiveInHierarchy()) return nullptr;
  if (object.CompareTag("MainCamera"))
    for (const auto& component : object.Components())
      if (auto* camera = dynamic_cast<Camera*>(component.get()); camera && camera->IsActiveAndEnabled()) return camera;
  // A tagged object without an enabled camera does not end the search: its children are still
  // tried.
  for (const auto& child : object.Children())
    if (Camera* found = MainUnder(*child)) return found;
  return nullptr;
}
}  // namespace

Camera* Camera::Main() {
  Camera* found = nullptr;
  // found is overwritten at each root, so the result relies on the walk ending at the first true.
  World::Current().ForEachRoot([&](GameObject* root) { return (found = MainUnder(*root)) != nullptr; });
  return found;
}

}  // namespace Engine

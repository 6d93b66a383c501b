#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/physics/box_collider.h"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

// Fades whatever stands between two points (the camera and the eater, say) to
// half transparency through a thin trigger box stretched between them, and
// restores it once it is out of the way.
class FadeColliderManager : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> startPoint;
  Engine::Ref<Engine::Transform> endPoint;
  Engine::Ref<Engine::BoxCollider> boxCollider;

  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEntered(Engine::Collider& other) override;
  void OnTriggerExited(Engine::Collider& other) override;

  void UpdateBoxCollider();
  void SetTransparent(Engine::GameObject& obj);
  void SetOriginal(Engine::GameObject& obj);

 private:
  // Where the points stood at the last box update: a point elsewhere has moved.
  Engine::Vector3 startSeen;
  Engine::Vector3 endSeen;
};

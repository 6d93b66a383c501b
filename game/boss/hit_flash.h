#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

// A hit on the boss, as the player sees it: the boss's meshes flash white and
// the camera shakes briefly. Looks only: health and the fight are the boss's.
class HitFlash : public Engine::Component {
 public:
  static constexpr float kFlashSeconds = 0.15f;
  static constexpr float kShakeSeconds = 0.25f;
  static constexpr float kShakeUnits = 0.25f;

  void Play(Engine::Transform* camera);
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  static constexpr int kMeshes = 8;
  struct Flashed {
    Engine::Ref<Engine::Renderer> renderer;
    Engine::Color own;
  };

  void FindMeshes();
  void StepFlash(float t);
  void StepShake(float t);
  void Settle();

  std::array<Flashed, kMeshes> meshes;
  int meshCount = -1;  // not looked for yet
  Engine::Ref<Engine::Transform> camera;
  Engine::Vector3 shakeOffset;
  float elapsed = 0;
  bool playing = false;
};

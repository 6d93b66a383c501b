#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

// A moment the player should feel, on the object it sits on: its meshes flash
// white and, given a camera, the camera shakes briefly (a hit on the boss, the
// eater's growth). Looks only: the colours and the camera's place settle back
// exactly as they were.
class HitFlash : public Engine::Component {
 public:
  static constexpr float kFlashSeconds = 0.15f;
  static constexpr float kShakeSeconds = 0.25f;
  static constexpr float kShakeUnits = 0.25f;

  // `camera` null: a flash without a shake.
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
  void KeepOwnColours();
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

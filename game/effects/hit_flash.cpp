#include "game/effects/hit_flash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace {

Engine::Color Toward(Engine::Color from, Engine::Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, from.a};
}

// Depth first, up to the array's size; no list is built.
template <typename Slots>
int Collect(Engine::GameObject& object, Slots& found, int count) {
  if (count >= static_cast<int>(found.size())) return count;
  if (auto* renderer = object.GetComponent<Engine::Renderer>()) found[static_cast<size_t>(count++)].renderer = renderer;
  for (const auto& child : object.Children()) count = Collect(*child, found, count);
  return count;
}

}  // namespace

void HitFlash::FindMeshes() { meshCount = Collect(GetGameObject(), meshes, 0); }

// The colours a flash returns to, read afresh: a skin bought since the last
// flash is the one to come back to.
void HitFlash::KeepOwnColours() {
  for (int i = 0; i < meshCount; ++i) {
    Flashed& m = meshes[static_cast<size_t>(i)];
    if (Engine::Renderer* r = m.renderer.Get()) m.own = r->GetMaterial().color;
  }
}

void HitFlash::Play(Engine::Transform* shaken) {
  if (meshCount < 0) FindMeshes();
  if (playing) Settle();
  KeepOwnColours();
  camera = shaken;
  elapsed = 0;
  playing = true;
}

void HitFlash::OnUpdate() {
  if (!playing) return;
  elapsed += Engine::Time::DeltaTime();
  StepFlash(std::clamp(elapsed / kFlashSeconds, 0.0f, 1.0f));
  StepShake(std::clamp(elapsed / kShakeSeconds, 0.0f, 1.0f));
  if (elapsed >= std::max(kFlashSeconds, kShakeSeconds)) Settle();
}

void HitFlash::StepFlash(float t) {
  const Engine::Color white{1, 1, 1, 1};
  for (int i = 0; i < meshCount; ++i) {
    Flashed& m = meshes[static_cast<size_t>(i)];
    if (Engine::Renderer* r = m.renderer.Get()) r->GetMaterial().color = Toward(m.own, white, 1 - t);
  }
}

void HitFlash::StepShake(float t) {
  Engine::Transform* view = camera.Get();
  if (!view) return;
  // A decaying wobble on two axes at unrelated rates, so it reads as a jolt, not a sway.
  const float strength = kShakeUnits * (1 - t) * (1 - t);
  const Engine::Vector3 offset{strength * std::sin(elapsed * 90), strength * std::sin(elapsed * 67 + 1), 0};
  view->SetPosition(view->Position() - shakeOffset + offset);
  shakeOffset = offset;
}

// Back to the boss's own colours and the camera's own place.
void HitFlash::Settle() {
  StepFlash(1);
  if (Engine::Transform* view = camera.Get()) view->SetPosition(view->Position() - shakeOffset);
  shakeOffset = {};
  playing = false;
}

void HitFlash::OnDisabled() {
  if (playing) Settle();
}

/*
 * Keeps a thin box collider spanning two points and changes the blend state of what enters and
 * leaves it. OnUpdate() compares the points with their positions at the last fit and calls
 * UpdateBoxCollider() only after a move. The trigger callbacks work apart from that and pass the
 * touched object to Apply() with one of two fixed modes; nothing is remembered per object.
 */
#include "game/eating/fade_collider_manager.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_codec.h"

namespace {

constexpr float kBoxWidth = 0.1f;
constexpr float kMinLength = 1e-5f;

// Blend factors: source alpha / one minus source alpha, or one / zero.
constexpr float kBlendOne = 1, kBlendZero = 0, kBlendSrcAlpha = 5, kBlendOneMinusSrcAlpha = 10;
constexpr int kQueueOpaque = 2000, kQueueTransparent = 3000;

struct BlendMode {
  float src, dst, zWrite;
  bool alphaBlend;
  int queue;
  float alpha;
};
// Depth writing is off, so things behind that are drawn later still show through the
// half-transparent surface.
constexpr BlendMode kTransparent{kBlendSrcAlpha, kBlendOneMinusSrcAlpha, 0, true, kQueueTransparent, 0.5f};
// A fixed opaque state rather than a saved one: whatever the material had before, leaving the box
// gives it alpha 1 and queue 2000.
constexpr BlendMode kOriginal{kBlendOne, kBlendZero, 1, false, kQueueOpaque, 1};

void Apply(Engine::GameObject& obj, const BlendMode& mode) {
  auto* renderer = obj.GetComponent<Engine::MeshRenderer>();
  if (!renderer) return;
  // This renderer's own material, so other objects sharing it keep their look.
  Engine::Material& material = renderer->GetMaterial();
  material.floats["_SrcBlend"] = mode.src;
  material.floats["_DstBlend"] = mode.dst;
  material.floats["_ZWrite"] = mode.zWrite;
  material.DisableKeyword("_ALPHATEST_ON");
  if (mode.alphaBlend)
    material.EnableKeyword("_ALPHABLEND_ON");
  else
    material.DisableKeyword("_ALPHABLEND_ON");
  material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
  material.renderQueue = mode.queue;
  material.color.a = mode.alpha;
}

}  // namespace

void RegisterFadeColliderManager() {
  Engine::RegisterComponent<FadeColliderManager>("FadeColliderManager",
                                                 {Engine::Field("startPoint", &FadeColliderManager::startPoint),
                                                  Engine::Field("endPoint", &FadeColliderManager::endPoint),
                                                  Engine::Field("boxCollider", &FadeColliderManager::boxCollider)});
}

void FadeColliderManager::OnStart() { UpdateBoxCollider(); }

void FadeColliderManager::OnUpdate() {
  const Engine::Transform* start = startPoint.Get();
  const Engine::Transform* end = endPoint.Get();
  if (!start || !end) return;
  if (!(start->Position() == startSeen) || !(end->Position() == endSeen)) UpdateBoxCollider();
}

void FadeColliderManager::UpdateBoxCollider() {
  Engine::Transform* start = startPoint.Get();
  Engine::Transform* end = endPoint.Get();
  Engine::BoxCollider* box = boxCollider.Get();
  if (!start || !end || !box) return;
  const Engine::Vector3 v = end->Position() - start->Position();
  const float length = v.Magnitude();
  // Points closer than kMinLength give no usable direction: u becomes zero instead of a division
  // by almost nothing, and the box keeps its last rotation.
  const Engine::Vector3 u = length > kMinLength ? v / length : Engine::Vector3{};
  // LookRotation() turns z along the line, so the length goes into z: points 10 apart give a box
  // of 0.1 by 0.1 by 10.
  box->size = {kBoxWidth, kBoxWidth, length};
  box->center = start->Position() + u * length * 0.5f - GetTransform().Position();
  if (length > kMinLength) box->GetTransform().SetRotation(Engine::Quaternion::LookRotation(v));
  // Recorded only after a full fit; while the box is missing, moved points go on counting as moved
  // and OnUpdate() tries again.
  startSeen = start->Position();
  endSeen = end->Position();
}

void FadeColliderManager::OnTriggerEntered(Engine::Collider& other) { SetTransparent(other.GetGameObject()); }

void FadeColliderManager::OnTriggerExited(Engine::Collider& other) { SetOriginal(other.GetGameObject()); }

void FadeColliderManager::SetTransparent(Engine::GameObject& obj) { Apply(obj, kTransparent); }

void FadeColliderManager::SetOriginal(Engine::GameObject& obj) { Apply(obj, kOriginal); }

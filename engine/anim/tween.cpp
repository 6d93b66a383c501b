/*
 * Turns a change of scale, anchored position or rotation into two functions that the world's
 * TweenRunner calls: one stores the start value, the other writes the blend for a given progress.
 * A Tween holds only the id of its entry, and each setter looks that up anew, so settings on a
 * finished tween do nothing.
 */
#include "engine/anim/tween.h"

#include <cmath>
#include <memory>

#include "engine/anim/tween_runner.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

TweenRunner& Runner() { return World::Current().System<TweenRunner>(); }

// The shortest-way blend of two rotations.
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation; flipping one when the dot is negative
  // takes the shorter way.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa = 1 - t, wb = t;
  // For nearly equal rotations the sine is close to 0 and the division unsteady, so the plain
  // linear weights stay; normalizing restores the length.
  if (dot < 0.9995f) {
    const float theta = std::acos(std::min(1.0f, dot));
    const float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
  // Once the tween has started, a new delay is ignored.
  if (auto* e = Runner().Find(id); e && !e->started) e->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* e = Runner().Find(id)) e->ease = ease;
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (auto* e = Runner().Find(id)) e->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto* e = Runner().Find(id)) e->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  // A handle may outlive its world, and id 0 belongs to no tween, as the runner counts from 1.
  if (id && World::Exists()) Runner().Kill(id, complete);
}

bool Tween::IsActive() const {
  if (!id || !World::Exists()) return false;
  auto* e = Runner().Find(id);
  return e && e->target;
}

Tween Tween::Scale(Transform& target, Vector3 to, float duration) {
  // Shared by both functions below; the runner calls the first before the second, so it is filled
  // before it is read.
  auto from = std::make_shared<Vector3>();
  Ref<Transform> t = &target;
  return Tween(Runner().Add(
      &target, duration, [t, from] { *from = t->LocalScale(); },
      [t, from, to](float k) { t->SetLocalScale(Vector3::Lerp(*from, to, k)); }));
}

// Progress outside 0..1 carries through: from 0 to 10, an eased 1.1 puts the anchor at 11.
Tween Tween::AnchorPos(RectTransform& target, Vector2 to, float duration) {
  auto from = std::make_shared<Vector2>();
  Ref<RectTransform> t = &target;
  return Tween(Runner().Add(
      &target, duration, [t, from] { *from = t->anchoredPosition; },
      [t, from, to](float k) { t->SetAnchoredPosition(*from + (to - *from) * k); }));
}

Tween Tween::Rotate(Transform& target, Vector3 eulerTo, float duration) {
  auto from = std::make_shared<Quaternion>();
  const Quaternion to = Quaternion::Euler(eulerTo);
  Ref<Transform> t = &target;
  return Tween(Runner().Add(
      &target, duration, [t, from] { *from = t->LocalRotation(); },
      [t, from, to](float k) { t->SetLocalRotation(Slerp(*from, to, k)); }));
}

int Tween::KillAll(const Component& target, bool complete) { return Runner().KillAll(target, complete); }

}  // namespace Engine

#pragma once
#include <cstdint>
#include <functional>

#include "engine/anim/ease.h"
#include "engine/math/vector.h"

namespace Engine {

class Component;
class Transform;
class RectTransform;

// A handle to a running tween; it reads as inactive once the tween completed or
// was killed. Settings apply until the tween starts moving (after its delay).
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::uint64_t id_) : id(id_) {}

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& OnComplete(std::function<void()> callback);
  // Moves in unscaled time instead, so it runs while the time scale is 0 (a
  // paused game's menus and dialogs).
  Tween& SetUnscaledTime(bool unscaled = true);
  // Stops the tween where it is; with complete, it jumps to the end and calls back.
  void Kill(bool complete = false);
  bool IsActive() const;
  std::uint64_t Id() const { return id; }

  // Tweens in scaled time unless set otherwise: they stand still while the time scale is 0. The start
  // value is taken when the tween starts moving, after its delay.
  static Tween Scale(Transform& target, Vector3 to, float duration);
  static Tween Scale(Transform& target, float to, float duration) {
    return Scale(target, Vector3{to, to, to}, duration);
  }
  static Tween AnchorPos(RectTransform& target, Vector2 to, float duration);
  // To Euler degrees, the shortest way round.
  static Tween Rotate(Transform& target, Vector3 eulerTo, float duration);
  // Kills every tween of a target; returns how many.
  static int KillAll(const Component& target, bool complete = false);

 private:
  std::uint64_t id = 0;
};

}  // namespace Engine

/*
 * Moves the camera each frame part of the way to a point behind and above the player, with both
 * offsets scaled by the player's collider size. It changes only the position; the camera's
 * existing rotation decides which way is behind.
 */
#include "game/player/camera_follow.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/scene/field_codec.h"

namespace {
// The diagonal of the eater's world bounds: the camera's scale for its distance.
float SizeOf(const Engine::GameObject& eater) {
  const Engine::Collider* collider = eater.GetComponent<Engine::Collider>();
  // Without a collider the size is 0, which puts the target on the eater's own position.
  return collider ? collider->Bounds().Size().Magnitude() : 0.0f;
}
}  // namespace

void RegisterCameraFollow() {
  Engine::RegisterComponent<CameraFollow>(
      "CameraFollow",
      {Engine::Field("player", &CameraFollow::player), Engine::Field("distance", &CameraFollow::distance),
       Engine::Field("height", &CameraFollow::height), Engine::Field("smoothSpeed", &CameraFollow::smoothSpeed)});
}

void CameraFollow::OnUpdate() {
  if (!player) return;
  const float s = SizeOf(*player);
  Engine::Transform& transform = GetTransform();
  const Engine::Vector3 f = transform.Forward();
  const Engine::Vector3 eater = player->GetTransform().Position();
  // The height ignores the camera's tilt. With size 2, distance 4, height 3 and a forward of (0,
  // -0.6, 0.8), the target lies 6.4 behind on z and 6 above.
  const Engine::Vector3 target{eater.x - f.x * s * distance, eater.y + s * height, eater.z - f.z * s * distance};
  // The clamp prevents overshooting on long frames. At speed 5 a 0.02 s frame covers a tenth of
  // the remaining way, and 0.2 s or more lands on the target.
  const float t = std::clamp(smoothSpeed * Engine::Time::DeltaTime(), 0.0f, 1.0f);
  const Engine::Vector3 position = transform.Position();
  transform.SetPosition(position + (target - position) * t);
}

#include "game/player/field_guard.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/math/vector_text.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/field_codec.h"
#include "game/player/player_controller.h"

void RegisterFieldGuard() {
  Engine::RegisterComponent<FieldGuard>(
      "FieldGuard", {Engine::Field("fieldMin", &FieldGuard::fieldMin), Engine::Field("fieldMax", &FieldGuard::fieldMax),
                     Engine::Field("lastOnField", &FieldGuard::lastOnField)});
}

void FieldGuard::OnStart() { lastOnField = GetTransform().Position(); }

bool FieldGuard::Inside(Engine::Vector3 p) const {
  return p.x >= fieldMin.x && p.x <= fieldMax.x && p.y >= fieldMin.y && p.y <= fieldMax.y && p.z >= fieldMin.z &&
         p.z <= fieldMax.z;
}

void FieldGuard::OnLateUpdate() {
  Engine::Transform& transform = GetTransform();
  const Engine::Vector3 p = transform.Position();
  if (Inside(p)) {
    putBack = false;
    // Only a standing place is safe to come back to: not the middle of a fall.
    const Engine::CharacterController* controller = GetGameObject().GetComponent<Engine::CharacterController>();
    if (!controller || controller->isGrounded) lastOnField = p;
    return;
  }
  if (!putBack)
    Engine::Log::Warning("FieldGuard: the eater left the field at " + Engine::ToString(p) + ", put back at " +
                         Engine::ToString(lastOnField));
  putBack = true;
  transform.SetPosition(lastOnField);
  // The fall speed it had gathered would carry it straight out again.
  if (PlayerController* mover = GetGameObject().GetComponent<PlayerController>()) mover->moveDirection = {};
}

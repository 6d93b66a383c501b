#include "game/player/field_guard.h"

#include <cstdio>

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
    // Only a standing place is safe to come back to: not the middle of a fall.
    const Engine::CharacterController* controller = GetGameObject().GetComponent<Engine::CharacterController>();
    if (!controller || controller->isGrounded) lastOnField = p;
    return;
  }
  // Written without the heap: an eater grown past the walls may be put back every frame.
  char left[96], back[96], line[256];
  std::snprintf(line, sizeof line, "FieldGuard: the eater left the field at %s, put back at %s",
                Engine::WriteText(p, left).data(), Engine::WriteText(lastOnField, back).data());
  Engine::Log::Warning(line);
  transform.SetPosition(lastOnField);
  // The fall speed it had gathered would carry it straight out again.
  if (PlayerController* mover = GetGameObject().GetComponent<PlayerController>()) mover->moveDirection = {};
}

/*
 * Frees a whole group of rigid bodies by clearing their kinematic flag when an object tagged
 * Player hits a piece.
 */
#include "game/player/object_animation.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/field_codec.h"

void RegisterObjectAnimation() { Engine::RegisterComponent<ObjectAnimation>("ObjectAnimation"); }

void ObjectAnimation::OnCollisionBegan(const Engine::Collision& collision) {
  // Contacts with anything else are ignored, so pieces touching each other do not release the
  // stack.
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  Engine::Log::Info(collision.gameObject->name);
  Engine::GameObject& self = GetGameObject();
  // A piece without a parent searches from itself, so it can still fall alone.
  Engine::GameObject& stack = self.Parent() ? *self.Parent() : self;
  // Only active pieces fall; the default lookup skips inactive objects.
  for (Engine::Rigidbody* body : stack.GetComponentsInChildren<Engine::Rigidbody>()) body->isKinematic = false;
}

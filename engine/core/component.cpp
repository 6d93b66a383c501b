/*
 * Passes a component's calls on to its owner and to the current world, which takes the delayed
 * calls and routines. Whatever goes through GetWorld needs an owner, which GameObject::Attach
 * sets, so it cannot be used in a constructor. WorldIfAny is the form that allows for having none.
 */
#include "engine/core/component.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner->GetTransform(); }

std::string_view Component::TypeName() const {
  const ComponentType* t = ComponentRegistry::Of(*this);
  return t ? std::string_view(t->name) : std::string_view();
}

bool Component::IsActiveAndEnabled() const { return enabled && owner && owner->ActiveInHierarchy() && !destroyMarked; }

// The flag changes before the world is told, so code the world calls reads the new value; on an
// inactive object only the flag changes.
void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  World* world = detail::currentWorld;
  if (!owner || !world || !owner->ActiveInHierarchy()) return;
  if (value)
    world->ComponentBecameActive(*this);
  else
    world->ComponentBecameInactive(*this);
}

int Component::Invoke(std::function<void()> call, float delaySeconds) {
  // -1 stands where InvokeRepeating passes its period, as this call has none.
  return GetWorld().AddDelayedCall(this, std::move(call), delaySeconds, -1);
}

int Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds) {
  return GetWorld().AddDelayedCall(this, std::move(call), delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(int id) { GetWorld().CancelDelayedCall(id); }

World& Component::GetWorld() const { return owner->GetWorld(); }

World* Component::WorldIfAny() const { return owner ? detail::currentWorld : nullptr; }

void Component::CancelInvokes() { GetWorld().CancelDelayedCalls(this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // Set before the start because the first step runs at once and may already deactivate the
  // object.
  startedRoutines = true;
  return RoutineHandle(GetWorld().Routines().Start(std::move(routine), this));
}

void Component::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { GetWorld().Routines().StopOwnedBy(this); }

}  // namespace Engine

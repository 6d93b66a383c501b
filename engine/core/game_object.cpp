/*
 * Attaches components to an object and passes changes of activity down its tree. Both ways of
 * adding a component end in the second Attach, which stores it, tells the world and then runs its
 * first hooks. SetActive changes the object's own flag; UpdateActiveInHierarchy derives the
 * effective one from it and the parent's, handling an object before its children.
 */
#include "engine/core/game_object.h"

#include "engine/core/component_registry.h"
#include "engine/core/scene_changes.h"
#include "engine/core/world.h"

namespace Engine {

// The transform is a member and outlives this body, so it still exists while the other components
// are destroyed.
GameObject::~GameObject() {
  // Children first, then components in reverse order of addition.
  children.clear();
  while (!components.empty()) components.pop_back();
}

void ComponentDelete::operator()(Component* component) const {
  if (component->owner && component == &component->owner->transform) return;  // destroyed with its object
  delete component;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t hooks, bool runHooks,
                        std::uint32_t typeId) {
  Attach(OwnedComponent(component.release()), hooks, runHooks, typeId);
}

void GameObject::Attach(OwnedComponent component, std::uint32_t hooks, bool runHooks, std::uint32_t typeId) {
  Component& c = *component;
  c.owner = this;
  c.hooks = hooks;
  c.typeId = typeId;
  components.push_back(std::move(component));
  World* world = detail::currentWorld;
  if (world) {
    world->ComponentAttached(c);
    // A new component may change how the object draws (a rectangle makes it the interface's).
    world->System<SceneChanges>().ObjectChanged(*this);
  }
  if (runHooks && world && activeInHierarchy) {
    c.created = true;
    c.OnCreate();
    // OnCreate may have disabled, deactivated or destroyed the component, so all three are checked
    // after it.
    if (c.enabled && activeInHierarchy && !c.destroyMarked) world->ComponentBecameActive(c);
  }
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (!type || !type->create) return nullptr;
  auto component = type->create();
  Component* raw = component.get();
  Attach(std::move(component), type->hooks, true, type->typeId);
  return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components) {
    if (c->destroyMarked) continue;
    // Climbs from the concrete type through its bases, so a base's name finds a derived component;
    // an unregistered type matches nothing.
    for (const ComponentType* t = ComponentRegistry::Of(*c); t; t = ComponentRegistry::Find(t->baseName))
      if (t->name == typeName) return c.get();
  }
  return nullptr;
}

void GameObject::SetLayer(int value) {
  if (layer == value) return;
  layer = value;
  if (World* world = detail::currentWorld) world->System<SceneChanges>().ObjectChanged(*this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  // A root counts as having an active parent.
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf;
  // Activating an object under an inactive parent gives false && true = false, the stored value,
  // so no hook runs and the subtree is left alone.
  if (now == activeInHierarchy) return;
  // Stored first so that hooks read the new state.
  activeInHierarchy = now;
  World* world = detail::currentWorld;
  if (!world) {
    for (auto& child : Children()) child->UpdateActiveInHierarchy(now);
    return;
  }
  auto get = [](const auto& owned) { return owned.get(); };
  if (now) {
    world->RunCreateHooks(*this);
  } else {
    // Snapshot: a hook may add components.
    const auto snapshot = world->ComponentSnapshots().Take(components, get);
    for (size_t i = 0; i < snapshot.Size(); ++i) world->ComponentBecameInactive(*snapshot[i]);
  }
  // Taken after this object's own hooks, so children they added are included.
  const auto kids = world->ObjectSnapshots().Take(Children(), get);
  for (size_t i = 0; i < kids.Size(); ++i) kids[i]->UpdateActiveInHierarchy(now);
}

}  // namespace Engine

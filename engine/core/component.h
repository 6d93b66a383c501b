#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object_table.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace Engine {

class Component;
class GameObject;
class Transform;
struct Collision;
class Collider;
class World;

// Deletes a component its object holds on the heap; the transform lives in the object itself.
struct ComponentDelete {
  void operator()(Component* component) const;
};
using OwnedComponent = std::unique_ptr<Component, ComponentDelete>;

// Which hooks a component type overrides; the world calls only those.
enum HookBits : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookPause = 1u << 3,
  kHookQuit = 1u << 4,
  kHookPhysics = 1u << 5,
};

// A behaviour attached to a GameObject.
//
// Lifecycle, in the order the world calls it:
//  - OnCreate: once, as the component is added to an active object (or when its
//    object is first activated). Scene and prefab loads create every object and
//    component of the file first, then run OnCreate/OnEnabled in file order.
//  - OnEnabled / OnDisabled: each time the component becomes active and enabled or
//    stops being so (SetEnabled, SetActive of the object or an ancestor, destruction).
//  - OnStart: once, before the first OnUpdate, only while active and enabled. A
//    component added during a frame's updates starts in the next frame.
//  - OnFixedUpdate, then the physics hooks, in each fixed step; OnUpdate every frame,
//    in creation order; OnLateUpdate after every frame's updates and routines.
//  - OnPause(bool) and OnQuit when the application pauses, resumes or quits.
//  - OnDestroyed: at the end of the frame in which the component or its object was
//    destroyed; handles to it read as none afterwards.
// Any hook may add or destroy objects or request a scene load: destruction and
// loads are deferred to the end of the frame, and loops run over snapshots.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnPause(bool paused) { (void)paused; }
  virtual void OnQuit() {}
  virtual void OnTriggerEntered(Collider& other) { (void)other; }
  virtual void OnTriggerExited(Collider& other) { (void)other; }
  virtual void OnCollisionBegan(const Collision& collision) { (void)collision; }

  GameObject& GetGameObject() const { return *owner; }
  // The world of this component's object.
  World& GetWorld() const;
  Transform& GetTransform() const;
  // The registered type name ("PlayerController"), or "" for an unregistered type.
  std::string_view TypeName() const;

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyMarked; }

  // Delayed and repeating calls in scaled time; cancelled with the component.
  int Invoke(std::function<void()> call, float delaySeconds);
  int InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds);
  void CancelInvoke(int id);
  void CancelInvokes();

  // Runs the first step at once; the routine stops when this component is destroyed
  // or its object deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  // Its object's world, or null while it has none.
  World* WorldIfAny() const;

 private:
  friend class GameObject;
  friend class World;
  friend class SceneInstantiator;
  friend struct ComponentDelete;

  // Packed: a level holds a few of these for each of its thousands of objects.
  GameObject* owner = nullptr;
  std::uint32_t hooks = 0;
  std::uint32_t typeId = 0;  // of the concrete type, for lookups by type
  bool enabled = true;
  bool created = false;
  bool started = false;
  bool startQueued = false;
  bool enabledNotified = false;  // OnEnabled ran and OnDisabled has not
  bool destroyMarked = false;
  // It started a routine once: only then do its deactivation and destruction look for routines to stop.
  bool startedRoutines = false;
};

// The hook bits of a concrete type, from which hooks it overrides.
template <class T>
constexpr std::uint32_t HookMaskOf() {
  std::uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnUpdate), decltype(&Component::OnUpdate)>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), decltype(&Component::OnLateUpdate)>)
    mask |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), decltype(&Component::OnFixedUpdate)>)
    mask |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnPause), decltype(&Component::OnPause)>) mask |= kHookPause;
  if constexpr (!std::is_same_v<decltype(&T::OnQuit), decltype(&Component::OnQuit)>) mask |= kHookQuit;
  return mask;
}

}  // namespace Engine

/*
 * Supplies the recording component and the fixture that the physics tests share. A test builds
 * colliders with Box() and Sphere(), adds a PhysicsProbe to the objects it wants to watch, steps
 * the world and compares the recorded events. The probe stores names, not pointers, in its event
 * list, so that list stays readable after the other object is gone.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

namespace Engine {

// Records the physics hooks its object receives, as "Entered:<other object>".
class PhysicsProbe : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  // Optional extra action for a test, run after the event has been recorded, so the entry exists
  // even if the action destroys objects.
  std::function<void(Collider&)> onEntered;

  void OnTriggerEntered(Collider& other) override {
    events.push_back("Entered:" + other.GetGameObject().name);
    if (onEntered) onEntered(other);
  }
  void OnTriggerExited(Collider& other) override { events.push_back("Exited:" + other.GetGameObject().name); }
  void OnCollisionBegan(const Collision& c) override {
    events.push_back("Began:" + c.gameObject->name);
    collisions.push_back(c);
  }
  // Counts exact matches: "Entered:Item1" does not count "Entered:Item10".
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
};

// A test world with one fixed step per frame, so frames and physics steps line up.
class PhysicsTest : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Without this, a frame could hold no physics step or several, and tests that count frames
    // would fail.
    world->Clock().fixedDeltaTime = world->FrameDelta();
  }
  // The object has no parent, so the position is also its world position.
  GameObject* Box(std::string name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject* o = world->CreateObject(std::move(name));
    o->GetTransform().SetLocalPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
  }
  GameObject* Sphere(std::string name, Vector3 position, float radius, bool trigger = false) {
    GameObject* o = world->CreateObject(std::move(name));
    o->GetTransform().SetLocalPosition(position);
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    return o;
  }
  float Dt() const { return world->FrameDelta(); }
};

}  // namespace Engine

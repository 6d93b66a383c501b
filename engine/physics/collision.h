#pragma once
#include "engine/math/vector.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

// What OnCollisionBegan receives: the other side of a new contact. The pointers
// are valid for the duration of the call only.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other side's rigid body, if any
  Vector3 relativeVelocity;          // other's velocity minus ours at first contact
  Vector3 point;                     // a contact point in world space
};

}  // namespace Engine

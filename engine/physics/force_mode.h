#pragma once

namespace Engine {

// How Rigidbody::AddForce interprets its vector.
enum class ForceMode {
  Force,           // newtons, applied over the next fixed step
  Impulse,         // newton-seconds, an instant change of momentum
  VelocityChange,  // metres per second, an instant change of velocity, mass ignored
};

}  // namespace Engine

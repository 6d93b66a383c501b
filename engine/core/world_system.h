#pragma once

namespace Engine {

class World;

// An engine service that takes part in the frame (physics, web requests, UI events).
// Each hook runs at its place in World::Step; see world.h for the order.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Step 1, after input was sampled.
  virtual void AfterInput() {}
  // Step 2, in each fixed step after the components' OnFixedUpdate.
  virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
  // Step 4, before delayed calls and routines are resumed.
  virtual void BeforeRoutines() {}
  // Step 6, after the late updates: draw the frame.
  virtual void Render() {}
  // Step 7, after deferred destruction and before a requested scene load.
  virtual void EndOfFrame() {}

 protected:
  // The world this system belongs to; set as the world creates it, so not yet in a constructor.
  World& GetWorld() const { return *world; }

 private:
  friend class World;
  World* world = nullptr;
};

}  // namespace Engine

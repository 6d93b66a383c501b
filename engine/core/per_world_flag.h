#pragma once
#include <cstdint>

#include "engine/core/world.h"

namespace Engine {

// A flag that holds for the rest of the world's run it was set in and reads
// false in a new world: process-wide statics of a type (a singleton's
// "quitting") without leaking into the next run.
class PerWorldFlag {
 public:
  explicit operator bool() const { return World::Exists() && setInRun == World::Current().RunId(); }
  PerWorldFlag& operator=(bool value) {
    setInRun = value && World::Exists() ? World::Current().RunId() : 0;
    return *this;
  }

 private:
  std::uint64_t setInRun = 0;
};

}  // namespace Engine

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/ref.h"
#include "engine/core/world_system.h"

namespace Engine {

class Component;

// Advances the world's tweens once per frame, before routines, by the scaled
// delta (the unscaled one for tweens set to unscaled time).
class TweenRunner : public WorldSystem {
 public:
  struct Entry {
    std::uint64_t id = 0;
    Ref<Component> target;
    float delay = 0;
    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool started = false;
    bool finished = false;
    bool unscaled = false;
    // Takes the start value; applies an eased progress.
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
  };

  std::uint64_t Add(Ref<Component> target, float duration, std::function<void()> begin,
                    std::function<void(float)> apply);
  Entry* Find(std::uint64_t id);
  void Kill(std::uint64_t id, bool complete);
  int KillAll(const Component& target, bool complete);
  size_t ActiveCount() const;

  void BeforeRoutines() override;

 private:
  void Complete(Entry& entry);
  std::vector<std::unique_ptr<Entry>> entries;
  std::uint64_t nextId = 1;
};

}  // namespace Engine

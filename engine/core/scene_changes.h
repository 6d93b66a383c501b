#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/object_table.h"
#include "engine/core/world_system.h"

namespace Engine {

class Component;
class GameObject;

// What changed in the scene since a window's draw list last read it, so that
// the list can keep what it drew and redo only that: components whose drawn
// state changed (a renderer's look, enabling, destruction), objects whose
// layer changed or that were marked for destruction, and changes it cannot
// follow one by one (hierarchy order, cameras, lights, canvases), after which
// it reads everything again. Nothing is recorded until a reader tracks the
// scene, so a headless world pays nothing; a reader that falls far behind
// gets "read everything" instead of an ever longer list.
class SceneChanges : public WorldSystem {
 public:
  struct Change {
    ObjectId id;
    std::uint32_t slot;  // where the reader keeps the component (its own number), or none
  };
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;
  // More changes than this between two reads: reading everything again is cheaper.
  static constexpr std::size_t kMostChanges = 4096;

  bool Tracking() const { return tracking; }
  void ComponentChanged(const Component& component, std::uint32_t slot);
  void ObjectChanged(const GameObject& object);
  void Restructured();

  // True when the reader must read everything (also before it first tracked).
  bool NeedsFullRead() const { return !tracking || restructured; }
  // The recorded changes, in order.
  const std::vector<Change>& Pending() const { return changes; }
  // The reader has taken in everything so far: recording starts afresh, and goes on from now.
  void MarkRead();

 private:
  void Record(ObjectId id, std::uint32_t slot);
  std::vector<Change> changes;
  bool tracking = false;
  bool restructured = false;
};

}  // namespace Engine

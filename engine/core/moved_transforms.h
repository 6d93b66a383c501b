#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/object_table.h"
#include "engine/core/world_system.h"

namespace Engine {

class Transform;

// The transforms whose local position, rotation or scale was set, or whose
// parent changed, since the last Drain: each once, in the order they first
// moved. A transform's descendants moved with it; the list names only the
// transform itself. The physics world drains it every step, so colliders that
// did not move cost it nothing.
class MovedTransforms : public WorldSystem {
 public:
  void Add(Transform& transform);
  // A destroyed transform leaves the list.
  void Remove(Transform& transform);

  // Calls visit with each moved transform that still exists, then empties the list.
  template <class Visit>
  void Drain(Visit&& visit) {
    // A visit may move transforms again: those wait for the next drain.
    draining.swap(moved);
    for (Transform* t : draining)
      if (t) {
        Clear(*t);
        visit(*t);
      }
    const std::size_t count = draining.size();
    draining.clear();
    // A level's load moves every transform once, its frames far fewer: the room the
    // load's list took is given back once a drain needs a small part of it.
    for (std::vector<Transform*>* list : {&draining, &moved})
      if (list->empty() && list->capacity() > kKeptCapacity && list->capacity() / 4 > count)
        std::vector<Transform*>().swap(*list);
  }
  std::size_t Count() const { return moved.size(); }

  // Every move takes the next stamp (Transform::MoveStamp): code that keeps
  // something derived from poses, as drawing does, notes the latest stamp and
  // redoes only what carries a later one, without draining this list.
  std::uint64_t NextStamp() { return ++stamps; }
  std::uint64_t LatestStamp() const { return stamps; }

  // Drawing's own list of the transforms that moved since it last read them,
  // each once, by id: it reads them a frame later than the physics, when some
  // may be gone. Kept only once drawing asked for it (TakeDrawn), so a
  // headless world pays nothing; past a bound it reads as overflowed and
  // drawing reads every pose again.
  static constexpr std::size_t kMostDrawn = 8192;
  // True when the list is whole (not overflowed); the ids, in the order they first moved.
  bool DrawnComplete() const { return drawnMark != 0 && !drawnOverflow; }
  const std::vector<ObjectId>& Drawn() const { return drawn; }
  // Drawing took in every move so far: the list starts afresh.
  void TakeDrawn();
  // Called by a transform before it takes its new stamp.
  void NoteDrawn(const Transform& transform, std::uint64_t previousStamp) {
    if (previousStamp < drawnMark) AddDrawn(transform);
  }

 private:
  // Entries a list keeps room for between drains: more than frames of play move.
  static constexpr std::size_t kKeptCapacity = 4096;
  static void Clear(Transform& transform);
  void AddDrawn(const Transform& transform);
  std::vector<Transform*> moved, draining;
  std::uint64_t stamps = 0;
  // A move with an earlier stamp than this is not in the drawn list yet; 0 while drawing does not track.
  std::uint64_t drawnMark = 0;
  std::vector<ObjectId> drawn;
  bool drawnOverflow = false;
};

}  // namespace Engine

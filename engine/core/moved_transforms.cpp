/*
 * Collects moved transforms, and the ids of drawn ones up to a limit. A transform keeps its own
 * index in the list, so Remove finds the entry without a search.
 */
#include "engine/core/moved_transforms.h"

#include "engine/core/transform.h"

namespace Engine {

void MovedTransforms::Add(Transform& transform) {
  if (transform.movedSlot != Transform::kNotMoved) return;
  transform.movedSlot = static_cast<std::uint32_t>(moved.size());
  moved.push_back(&transform);
}

// Entries are emptied, not erased: erasing would shift the others away from their stored slots.
// Readers of the lists must skip nulls.
void MovedTransforms::Remove(Transform& transform) {
  const std::uint32_t slot = transform.movedSlot;
  if (slot == Transform::kNotMoved) return;
  // The slot indexes whichever list was being filled when it was added.
  if (slot < moved.size() && moved[slot] == &transform) moved[slot] = nullptr;
  if (slot < draining.size() && draining[slot] == &transform) draining[slot] = nullptr;
  transform.movedSlot = Transform::kNotMoved;
}

// Resets only the mark; the list entry stays.
void MovedTransforms::Clear(Transform& transform) { transform.movedSlot = Transform::kNotMoved; }

void MovedTransforms::TakeDrawn() {
  drawn.clear();
  drawnOverflow = false;
  drawnMark = stamps + 1;
}

void MovedTransforms::AddDrawn(const Transform& transform) {
  if (drawnOverflow) return;
  if (drawn.size() >= kMostDrawn) {
    // At kMostDrawn the list is dropped whole and stays empty until TakeDrawn.
    drawnOverflow = true;
    drawn.clear();
    return;
  }
  drawn.push_back(transform.Id());
}

}  // namespace Engine

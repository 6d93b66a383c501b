/*
 * Keeps each object's slot equal to its index in the list that owns it, so a membership test is
 * one comparison. Take may leave an empty slot and set the holes flag; CloseUp later squeezes the
 * list and renumbers what shifted. IndexOf and MoveToEnd close up first, because their positions
 * must count only the objects present.
 */
#include "engine/core/owned_objects.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Engine {
// A stale slot, kept after the object was taken out of a list, fails the pointer comparison.
bool OwnedObjects::Holds(const OwnedList& list, const GameObject& object) {
  return object.slot < list.size() && list[object.slot].get() == &object;
}

void OwnedObjects::Renumber(OwnedList& list, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) list[i]->slot = static_cast<std::uint32_t>(i);
}

OwnedObjects::Place OwnedObjects::PlaceOf(GameObject& object) {
  if (GameObject* p = object.parent) return {&p->children, &p->childHoles};
  if (Scene* s = object.scene) return {&s->roots, &s->rootHoles};
  return {};
}

void OwnedObjects::Append(OwnedList& list, std::unique_ptr<GameObject> object) {
  object->slot = static_cast<std::uint32_t>(list.size());
  list.push_back(std::move(object));
}

std::unique_ptr<GameObject> OwnedObjects::Take(OwnedList& list, bool& holes, GameObject& object) {
  if (!Holds(list, object)) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(list[object.slot]);
  // The last one leaves no hole behind.
  if (object.slot + 1 == list.size())
    list.pop_back();
  else
    holes = true;
  return owned;
}

void OwnedObjects::CloseUp(OwnedList& list, bool& holes) {
  if (!holes) return;
  holes = false;
  // Slots before the first hole are still right, so renumbering starts there: in [A, empty, B, C],
  // A keeps 0 while B and C go from 2 and 3 to 1 and 2.
  const auto firstHole = std::find(list.begin(), list.end(), nullptr);
  const auto from = static_cast<std::size_t>(firstHole - list.begin());
  list.erase(std::remove(firstHole, list.end(), nullptr), list.end());
  Renumber(list, from, list.size());
}

int OwnedObjects::IndexOf(OwnedList& list, bool& holes, const GameObject& object) {
  CloseUp(list, holes);
  return Holds(list, object) ? static_cast<int>(object.slot) : -1;
}

void OwnedObjects::MoveToEnd(OwnedList& list, bool& holes, GameObject& object, bool front) {
  CloseUp(list, holes);
  if (!Holds(list, object)) return;
  const auto at = list.begin() + object.slot;
  const std::size_t was = object.slot;
  if (front) {
    std::rotate(list.begin(), at, at + 1);
    Renumber(list, 0, was + 1);
  } else {
    std::rotate(at, at + 1, list.end());
    Renumber(list, was, list.size());
  }
}

}  // namespace Engine

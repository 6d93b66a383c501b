#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class GameObject;

using OwnedList = std::vector<std::unique_ptr<GameObject>>;

// The lists of objects a parent or a scene owns, in order (a parent's children, a
// scene's roots). Each object knows its slot in its list, so taking one out costs
// O(1): the slot is emptied and the owner's `holes` flag set, and the list closes up,
// order kept, before it is next read (the owners' accessors call CloseUp). A level's
// thousands of items under one parent are destroyed one by one without a search.
struct OwnedObjects {
  // The list that owns an object (its parent's children or its scene's roots) and its holes flag.
  struct Place {
    OwnedList* list = nullptr;
    bool* holes = nullptr;
  };
  static Place PlaceOf(GameObject& object);

  static void Append(OwnedList& list, std::unique_ptr<GameObject> object);
  // Takes object out of list; null when it is not there.
  static std::unique_ptr<GameObject> Take(OwnedList& list, bool& holes, GameObject& object);
  static void CloseUp(OwnedList& list, bool& holes);
  // object's place in list, holes closed; -1 when it is not there.
  static int IndexOf(OwnedList& list, bool& holes, const GameObject& object);
  // Moves object to the front or the back, the others keeping their order.
  static void MoveToEnd(OwnedList& list, bool& holes, GameObject& object, bool front);

 private:
  static bool Holds(const OwnedList& list, const GameObject& object);
  static void Renumber(OwnedList& list, std::size_t from, std::size_t to);
};

}  // namespace Engine

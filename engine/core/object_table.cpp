/*
 * Turns object ids into pointers through one process-wide table of reusable slots, where an id is
 * valid only while its generation equals the slot's.
 */
#include "engine/core/object_table.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is "none"
  std::vector<std::uint32_t> freeSlots;
};

// Built on first use, so objects constructed during static initialization can already register.
Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

ObjectId ObjectTable::Register(Object* object) {
  Table& t = TheTable();
  std::uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = object;
  return {index, t.slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
  Table& t = TheTable();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& slot = t.slots[id.index];
  // A stale id is ignored, which also keeps a repeated call from putting the slot on the free list
  // twice.
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  // If slot 5 was issued as {5, 1}, its next user gets {5, 2}, and Lookup of {5, 1} returns null.
  ++slot.generation;
  t.freeSlots.push_back(id.index);
}

Object* ObjectTable::Lookup(ObjectId id) {
  const Table& t = TheTable();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace Engine

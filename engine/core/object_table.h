#pragma once
#include <cstdint>

namespace Engine {

class Object;

// Identifies a live object: a slot index plus the slot's generation at the time.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNone() const { return index == 0; }
};

// The table behind every handle. A destroyed object frees its slot and bumps
// the generation, so handles to it read as none from then on.
class ObjectTable {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  static Object* Lookup(ObjectId id);
};

// Base of everything a handle can point at (objects and components).
class Object {
 public:
  Object() : id(ObjectTable::Register(this)) {}
  virtual ~Object() { ObjectTable::Unregister(id); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id; }

 private:
  ObjectId id;
};

}  // namespace Engine

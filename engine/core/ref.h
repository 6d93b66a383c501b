#pragma once
#include <type_traits>

#include "engine/core/object_table.h"

namespace Engine {

// A handle to an object or component: reads as none once its target is destroyed.
// No implicit conversion to T*: call Get() and check it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(ObjectTable::Lookup(id)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id; }

  bool operator==(const Ref& other) const { return id == other.id; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  ObjectId id;
};

}  // namespace Engine

#pragma once
#include <utility>

#include "engine/core/ref.h"

namespace Engine {

class Component;

// A delayed or repeating call of a component (Component::Invoke,
// InvokeRepeating) that is cancelled when the handle is dropped or reset.
// Move-only; harmless once the call has run or the component is gone.
class [[nodiscard]] InvokeHandle {
 public:
  InvokeHandle() = default;
  InvokeHandle(Component& owner, int id);
  InvokeHandle(InvokeHandle&& other) noexcept : owner(other.owner), id(std::exchange(other.id, 0)) {}
  InvokeHandle& operator=(InvokeHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      owner = other.owner;
      id = std::exchange(other.id, 0);
    }
    return *this;
  }
  InvokeHandle(const InvokeHandle&) = delete;
  InvokeHandle& operator=(const InvokeHandle&) = delete;
  ~InvokeHandle() { Reset(); }

  // Cancels the call now; a second call does nothing.
  void Reset();
  // Holds a call (which may have run already, for a single delayed call).
  explicit operator bool() const { return id != 0; }

 private:
  Ref<Component> owner;
  int id = 0;
};

}  // namespace Engine

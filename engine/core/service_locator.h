#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/type_id.h"

namespace Engine {

// The services of one run (the framework's and the SDK's managers), one per
// type, created on first use and owned by the world: a new world starts with
// none, so nothing of a previous run survives into the next. They are destroyed
// with the world, newest first, so a service may use in its destructor the
// services its constructor asked for.
//
// A service with a private constructor names ServiceLocator as a friend; its
// static Instance reads Current().Get<Service>().
class ServiceLocator {
 public:
  ServiceLocator() = default;
  ServiceLocator(const ServiceLocator&) = delete;
  ServiceLocator& operator=(const ServiceLocator&) = delete;
  ~ServiceLocator() { Clear(); }

  // The running world's services. Outside any world, the process's own: what
  // the boot sets before it starts a world (the backend's addresses), which no
  // world sees; a world gets the settings it needs from whoever starts it.
  static ServiceLocator& Current();

  // The service of type S, made now if this run has none yet. Its constructor
  // may ask for other services; they are made first and so outlive it.
  template <class S>
  S& Get() {
    if (S* found = Find<S>()) return *found;
    std::unique_ptr<S> made(new S());
    Hold(TypeIds::Of<S>(), made.get(), [](void* p) { delete static_cast<S*>(p); });
    return *made.release();
  }

  // The service of type S, or null when this run has not made one.
  template <class S>
  S* Find() const {
    const std::uint32_t id = TypeIds::Of<S>();
    return id < slots.size() ? static_cast<S*>(slots[id]) : nullptr;
  }

  // Destroys every service, newest first. A destructor that asks for a service
  // already gone gets a new one, which is destroyed in turn.
  void Clear() {
    while (!order.empty()) {
      Entry last = order.back();
      order.pop_back();
      slots[last.id] = nullptr;
      last.destroy(last.service);
    }
  }

 private:
  struct Entry {
    std::uint32_t id;
    void* service;
    void (*destroy)(void*);
  };

  void Hold(std::uint32_t id, void* service, void (*destroy)(void*)) {
    if (id >= slots.size()) slots.resize(id + 1, nullptr);
    order.push_back({id, service, destroy});
    slots[id] = service;
  }

  std::vector<void*> slots;  // by TypeIds number
  std::vector<Entry> order;  // in the order they were made
};

}  // namespace Engine

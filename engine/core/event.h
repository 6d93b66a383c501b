#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/subscription.h"

namespace Engine {

// A typed multicast hook: subscribers are called in the order they subscribed.
// Connect returns a Subscription that unsubscribes when dropped (the way for a
// component, whose life is shorter than the event's); Subscribe returns a bare
// id for subscribers that last as long as the event or unsubscribe explicitly.
template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // A copy has the handlers but none of the original's subscription handles.
  Event(const Event& other) : handlers(other.handlers), pending(other.pending), nextId(other.nextId) {}
  Event& operator=(const Event& other) {
    if (this != &other) {
      handlers = other.handlers;
      pending = other.pending;
      nextId = other.nextId;
    }
    return *this;
  }
  // The handles taken from the moved event end their subscriptions here.
  Event(Event&& other) noexcept
      : handlers(std::move(other.handlers)),
        pending(std::move(other.pending)),
        nextId(other.nextId),
        ender(std::move(other.ender)) {
    Rebind();
  }
  Event& operator=(Event&& other) noexcept {
    if (this != &other) {
      handlers = std::move(other.handlers);
      pending = std::move(other.pending);
      nextId = other.nextId;
      ender = std::move(other.ender);
      Rebind();
    }
    return *this;
  }
  ~Event() = default;

  [[nodiscard]] Subscription Connect(Handler handler) {
    const int id = Subscribe(std::move(handler));
    if (!ender) {
      ender = std::make_shared<Subscription::Ender>();
      Rebind();
    }
    return Subscription(ender, id);
  }

  int Subscribe(Handler handler) {
    const int id = nextId++;
    // While raising, the list must not move under the running handler.
    (raising > 0 ? pending : handlers).push_back({id, std::move(handler), false});
    return id;
  }
  void Unsubscribe(int id) {
    for (auto& e : handlers)
      if (e.id == id) e.removed = true;
    std::erase_if(pending, [id](const Entry& e) { return e.id == id; });
    if (raising == 0) Compact();
  }
  void Clear() {
    for (auto& e : handlers) e.removed = true;
    pending.clear();
    if (raising == 0) Compact();
  }
  bool Empty() const { return Count() == 0; }
  size_t Count() const {
    return pending.size() + static_cast<size_t>(std::count_if(handlers.begin(), handlers.end(),
                                                              [](const Entry& e) { return !e.removed; }));
  }

  // Handlers subscribed during a call wait for the next one; unsubscribed ones are
  // skipped at once. Allocates nothing: this runs every frame.
  void Raise(Args... args) {
    ++raising;
    for (size_t i = 0; i < handlers.size(); ++i)
      if (!handlers[i].removed) handlers[i].handler(args...);
    --raising;
    if (raising == 0) Compact();
  }

 private:
  struct Entry {
    int id;
    Handler handler;
    bool removed;
  };

  void Rebind() {
    if (ender) *ender = [this](int id) { Unsubscribe(id); };
  }

  void Compact() {
    std::erase_if(handlers, [](const Entry& e) { return e.removed; });
    if (!pending.empty()) {
      for (auto& e : pending) handlers.push_back(std::move(e));
      pending.clear();
    }
  }

  std::vector<Entry> handlers;
  std::vector<Entry> pending;
  int nextId = 1;
  int raising = 0;
  // Shared with the handles Connect gave out; they see it expire with the event.
  std::shared_ptr<Subscription::Ender> ender;
};

}  // namespace Engine

#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A typed multicast hook: subscribers are called in the order they subscribed;
// unsubscribing is explicit, by the id Subscribe returned.
template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
 public:
  using Handler = std::function<void(Args...)>;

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
};

}  // namespace Engine

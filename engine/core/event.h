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
    handlers.push_back({id, std::move(handler)});
    return id;
  }
  void Unsubscribe(int id) {
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [id](const Entry& e) { return e.id == id; }),
                   handlers.end());
  }
  void Clear() { handlers.clear(); }
  bool Empty() const { return handlers.empty(); }
  size_t Count() const { return handlers.size(); }

  // A handler may subscribe or unsubscribe while this runs; the call uses a snapshot.
  void Raise(Args... args) const {
    if (handlers.empty()) return;
    const auto snapshot = handlers;
    for (const auto& e : snapshot) e.handler(args...);
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers;
  int nextId = 1;
};

}  // namespace Engine

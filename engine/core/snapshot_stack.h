#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

// Copies of pointer lists that hooks may change while they are walked (components added
// by a hook, children reparented), taken on one shared stack that keeps its capacity, so
// activating objects allocates nothing once the stack has grown. A nested snapshot lies
// above its caller's, which is why entries are read by index: the stack may move.
template <class T>
class SnapshotStack {
 public:
  class Snapshot {
   public:
    Snapshot(std::vector<T*>& items, std::size_t first) : items(items), first(first), last(items.size()) {}
    ~Snapshot() { items.resize(first); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    std::size_t Size() const { return last - first; }
    T* operator[](std::size_t i) const { return items[first + i]; }

   private:
    std::vector<T*>& items;
    std::size_t first, last;
  };

  // get(element) for every element of range, in order.
  template <class Range, class Get>
  Snapshot Take(const Range& range, Get get) {
    const std::size_t first = items.size();
    for (const auto& element : range) items.push_back(get(element));
    return Snapshot(items, first);
  }

 private:
  std::vector<T*> items;
};

}  // namespace Engine

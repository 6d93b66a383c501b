#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

// What a stand-in component was last asked to do, for tests and the runner to read. It is
// bounded, as it lives as long as its object: once full, the older half is dropped, so a
// request made every frame neither grows memory nor allocates once the list is at size.
template <class T, std::size_t Capacity = 64>
class RecentCalls {
 public:
  void Add(T call) {
    if (calls.size() == Capacity) calls.erase(calls.begin(), calls.begin() + Capacity / 2);
    if (calls.capacity() < Capacity) calls.reserve(Capacity);
    calls.push_back(std::move(call));
  }
  void Clear() { calls.clear(); }
  // Oldest first.
  const std::vector<T>& All() const { return calls; }

 private:
  std::vector<T> calls;
};

}  // namespace Engine

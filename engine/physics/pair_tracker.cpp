/*
 * Finds what began and what ended between two steps by comparing two sorted sets of pairs. Pairs
 * are told apart by their serials alone, so a moved contact point or a different velocity doesn't
 * make a pair new.
 */
#include "engine/physics/pair_tracker.h"

#include <algorithm>

namespace Engine {
namespace {

bool Less(const ColliderPair& x, const ColliderPair& y) {
  return x.first != y.first ? x.first < y.first : x.second < y.second;
}
bool Same(const ColliderPair& x, const ColliderPair& y) { return x.first == y.first && x.second == y.second; }

}  // namespace

const PairTracker::Changes& PairTracker::Update(std::vector<ColliderPair>& current) {
  // set_difference needs both lists in the same order; previous has it because it was current one
  // call ago.
  std::sort(current.begin(), current.end(), Less);
  current.erase(std::unique(current.begin(), current.end(), Same), current.end());
  changes.entered.clear();
  changes.exited.clear();
  std::set_difference(current.begin(), current.end(), previous.begin(), previous.end(),
                      std::back_inserter(changes.entered), Less);
  std::set_difference(previous.begin(), previous.end(), current.begin(), current.end(),
                      std::back_inserter(changes.exited), Less);
  previous.swap(current);
  current.clear();
  return changes;
}

void PairTracker::Forget(std::uint64_t serial) {
  // Erasing keeps the rest sorted, as the next Update needs.
  std::erase_if(previous, [serial](const ColliderPair& p) { return p.first == serial || p.second == serial; });
}

}  // namespace Engine

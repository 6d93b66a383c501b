/*
 * Turns each step's list of touching pairs into entered and exited lists by comparing it, sorted,
 * with the set kept from the step before. Serials alone decide order and identity. Serials of
 * departed colliders queue up, and their pairs leave the kept set in bulk.
 */
#include "engine/physics/pair_tracker.h"

#include <algorithm>

namespace Engine {
namespace {

bool Less(const ColliderPair& x, const ColliderPair& y) {
  return x.first != y.first ? x.first < y.first : x.second < y.second;
}
bool Same(const ColliderPair& x, const ColliderPair& y) { return x.first == y.first && x.second == y.second; }

// The 4097th queued serial triggers the drop.
constexpr std::size_t kForgetBatch = 4096;

}  // namespace

const PairTracker::Changes& PairTracker::Update(std::vector<ColliderPair>& current) {
  // Must precede the comparison, or departed colliders' pairs would count as exited.
  DropForgotten();
  std::sort(current.begin(), current.end(), Less);
  // Merges only neighbours, hence the sort; which duplicate's point survives is unspecified.
  current.erase(std::unique(current.begin(), current.end(), Same), current.end());
  changes.entered.clear();
  changes.exited.clear();
  // With previous (1,2),(5,6) and current (1,2),(3,4), entered gets (3,4) and exited (5,6).
  std::set_difference(current.begin(), current.end(), previous.begin(), previous.end(),
                      std::back_inserter(changes.entered), Less);
  std::set_difference(previous.begin(), previous.end(), current.begin(), current.end(),
                      std::back_inserter(changes.exited), Less);
  previous.swap(current);
  current.clear();
  return changes;
}

void PairTracker::Forget(std::uint64_t serial) {
  forgotten.push_back(serial);
  // Many leaving between steps (a paused level being cleared) are dropped as they come.
  if (forgotten.size() > kForgetBatch) DropForgotten();
}

// Needs forgotten sorted.
bool PairTracker::IsForgotten(const ColliderPair& pair) const {
  return std::binary_search(forgotten.begin(), forgotten.end(), pair.first) ||
         std::binary_search(forgotten.begin(), forgotten.end(), pair.second);
}

void PairTracker::DropForgotten() {
  if (forgotten.empty()) return;
  std::sort(forgotten.begin(), forgotten.end());
  // Erasing keeps the remaining order, so previous stays sorted for Update.
  std::erase_if(previous, [this](const ColliderPair& p) { return IsForgotten(p); });
  forgotten.clear();
}

}  // namespace Engine

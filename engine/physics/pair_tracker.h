#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace Engine {

class Collider;

// Two colliders in touch, by their registration serials (first < second for contacts;
// trigger first for trigger overlaps).
struct ColliderPair {
  std::uint64_t first = 0, second = 0;
  Ref<Collider> a, b;
  Vector3 point;
  Vector3 relativeVelocity;  // b's velocity minus a's
};

// Remembers last step's pairs and tells which appeared and which went away.
class PairTracker {
 public:
  struct Changes {
    std::vector<ColliderPair> entered, exited;
  };
  // Duplicates in current are merged; current becomes the remembered set and is
  // left holding the old one's buffer, so a steady step allocates nothing. The
  // changes stay valid until the next Update.
  const Changes& Update(std::vector<ColliderPair>& current);
  // A collider left the simulation: its pairs go without an exit. Serials are never
  // reused, so its pairs are dropped at the next Update, in one pass for every collider
  // that left: a frame that swallows hundreds scans the pairs once, not once each.
  void Forget(std::uint64_t serial);
  // The pairs remembered, those of forgotten colliders dropped first.
  std::size_t Count() {
    DropForgotten();
    return previous.size();
  }

 private:
  bool IsForgotten(const ColliderPair& pair) const;
  void DropForgotten();

  std::vector<ColliderPair> previous;    // sorted by (first, second)
  std::vector<std::uint64_t> forgotten;  // sorted before use
  Changes changes;
};

}  // namespace Engine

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
  // A collider left the simulation: its pairs go without an exit.
  void Forget(std::uint64_t serial);
  std::size_t Count() const { return previous.size(); }

 private:
  std::vector<ColliderPair> previous;  // sorted by (first, second)
  Changes changes;
};

}  // namespace Engine

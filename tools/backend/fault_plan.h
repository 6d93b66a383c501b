#pragma once
#include <cstdint>
#include <mutex>
#include <random>

namespace Backend {

// How an answer fails in a fault run.
enum class Fault { None, ServerError, Stall, CloseMidReply };

// Decides, request by request, whether the answer fails and how: a fraction of
// the answers fail, each way equally often, from a seeded generator so a run
// can be repeated. The first `after` answers are sound (a client's start-up
// can be left alone), and after `limit` faults (negative: no limit) every
// answer is sound again, so a fault run can end in a quiet phase. Thread-safe.
class FaultPlan {
 public:
  FaultPlan(double fraction, std::uint64_t seed, int limit = -1, int after = 0);

  Fault Next();
  int FaultsSoFar() const;

 private:
  mutable std::mutex lock;
  double fraction;
  int limit;
  int after;
  int answers = 0;
  int faults = 0;
  std::mt19937_64 random;
};

}  // namespace Backend

/*
 * Draws the fault decision for each answer under one lock, so threads share the counters and a
 * single random sequence.
 */
#include "tools/backend/fault_plan.h"

#include <algorithm>

namespace Backend {

FaultPlan::FaultPlan(double fraction_, std::uint64_t seed, int limit_, int after_)
    : fraction(std::clamp(fraction_, 0.0, 1.0)), limit(limit_), after(after_), random(seed) {}

Fault FaultPlan::Next() {
  std::lock_guard guard(lock);
  // The count comes first so that every call advances it; answers excused here draw nothing from
  // the generator.
  if (answers++ < after || fraction <= 0 || (limit >= 0 && faults >= limit)) return Fault::None;
  if (std::uniform_real_distribution<double>(0.0, 1.0)(random) >= fraction) return Fault::None;
  ++faults;
  switch (std::uniform_int_distribution<int>(0, 2)(random)) {
    case 0:
      return Fault::ServerError;
    case 1:
      return Fault::Stall;
    default:
      return Fault::CloseMidReply;
  }
}

int FaultPlan::FaultsSoFar() const {
  std::lock_guard guard(lock);
  return faults;
}

}  // namespace Backend

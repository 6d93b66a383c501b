#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/routines/routine.h"

namespace ZembraFramework {

// A time-out registry kept for the request variants that call it; both operations
// are inert: requests time out through their own per-attempt time-out.
class WXTimeOut {
 public:
  WXTimeOut() = delete;

  // Keyed by routine handle id; never filled.
  static inline std::map<std::uint64_t, Engine::RoutineHandle> _allTimeouts;

  // Returns a none handle and never calls cb.
  static Engine::RoutineHandle TimeOut(float time, const Engine::RoutineHandle& coroutine,
                                       const std::function<void(const std::string&)>& cb);
  static void CancelTimeOut(const Engine::RoutineHandle& coroutine);
};

}  // namespace ZembraFramework

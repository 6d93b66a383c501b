/*
 * Answers time-out requests with a default handle and ignores the arguments, leaving CancelTimeOut
 * nothing to undo.
 */
#include "framework/timing/wx_time_out.h"

namespace ZembraFramework {

Engine::RoutineHandle WXTimeOut::TimeOut(float, const Engine::RoutineHandle&,
                                         const std::function<void(const std::string&)>&) {
  return {};
}

void WXTimeOut::CancelTimeOut(const Engine::RoutineHandle&) {}

}  // namespace ZembraFramework

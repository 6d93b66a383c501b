#pragma once
#include "engine/core/component.h"

// What follows a payout once it is over (the boss stage's advance to the next
// level), so the payout knows none of the stages that pay out.
class AfterPayout : public Engine::Component {
 public:
  virtual void OnPayoutOver() = 0;
};

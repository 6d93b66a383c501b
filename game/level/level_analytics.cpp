#include "game/level/level_analytics.h"

#include "sdk/services/data_analytics.h"
#include "sdk/services/harbor_bi.h"
#include "sdk/startup/zb.h"

namespace LevelAnalytics {
namespace {

// One BI event per step of the road; the collector's batches go on their own timer.
void TrackBI(const char* action, int level) {
  ZembraSDK::HarborBI& bi = ZembraSDK::ZB::HarborBI();
  // Idempotent: the first call hooks the batch timer and reports the install once.
  bi.Init();
  bi.SendEvent(action, std::nullopt, level + 1, 1);
}

}  // namespace

void Started(int level) {
  ZembraSDK::ZB::Analytics().GameStart(level + 1);
  TrackBI("level_start", level);
}

void Won(int level) {
  ZembraSDK::ZB::Analytics().GameWin(level + 1);
  TrackBI("level_win", level);
}

void Failed(int level) {
  ZembraSDK::ZB::Analytics().GameFail(level + 1);
  TrackBI("level_fail", level);
}

}  // namespace LevelAnalytics

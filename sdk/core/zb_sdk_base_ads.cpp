/*
 * Decides whether an interstitial may show now and which kind comes next, and gives the log-only
 * defaults for the ad operations. CheckCanShowSpot reads the pacing record of the online
 * configuration and applies either a time rule or a count rule. GetIntersType walks a
 * comma-separated list, one step per call. The show methods store the caller's callbacks in
 * members for a platform to use and do not consult the pacing themselves. The counters and the
 * last pass time are held in memory, so pacing and rotation start afresh with a new component.
 */
#include <chrono>
#include <string_view>

#include "engine/device/device.h"
#include "framework/utility/debug.h"
#include "sdk/core/zb_sdk_base.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;

// Pacing refused for lack of configuration lets the ad through.
constexpr const char* kCheckError = "插屏check：err";

// The piece of a comma-separated list at position (empty pieces count), wrapping around.
std::string_view PieceAt(std::string_view list, int position) {
  // There is one piece more than there are commas, so even an empty list has one and the remainder
  // below never divides by zero.
  int pieces = 1;
  for (const char c : list)
    if (c == ',') ++pieces;
  int wanted = position % pieces;
  if (wanted < 0) wanted += pieces;
  std::size_t begin = 0;
  // For "wxv,wxicon,sys" and position 4 there are 3 pieces, so wanted is 1; one step puts begin at
  // 4 and the piece is "wxicon".
  for (int i = 0; i < wanted; ++i) begin = list.find(',', begin) + 1;
  const std::size_t end = list.find(',', begin);
  return list.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

// One count rule: counts the check, then lets every rate-th one through from level index on.
bool PassCountRule(int& count, const std::vector<DataStruct::SpotOnlineDetail>& rates, std::size_t entry, int level,
                   const char* refusal) {
  // The counter moves on every check, including refused ones. It starts at -1, so the first check
  // sees 0 and meets any rate but 0. With rate 3 the counts 0, 3 and 6 pass, which are checks 1, 4
  // and 7.
  ++count;
  if (rates.size() <= entry) {
    Debug::LogSDK(kCheckError);
    return true;
  }
  const DataStruct::SpotOnlineDetail& rule = rates[entry];
  // A rate of 0 never passes; 1 and -1 pass every check.
  if (rule.rate == 0 || count % rule.rate != 0) {
    Debug::LogSDK(refusal + std::to_string(rule.rate));
    return false;
  }
  // Level -1 skips the minimum level; otherwise a check that met the rate is still refused below
  // rule.index.
  return level == -1 || level >= rule.index;
}

}  // namespace

bool ZBSDKBase::IsOpenBanner() {
  const DataStruct::GameConfig* config = Config();
  return !config || config->ad_offer == 1;
}

bool ZBSDKBase::IsOpneInters() {
  const DataStruct::GameConfig* config = Config();
  return !config || config->ad_icon == 1;
}

bool ZBSDKBase::IsOpneOtherInters() {
  const DataStruct::GameConfig* config = Config();
  return !config || config->otherspot == 1;
}

void ZBSDKBase::ShowBanner(BannerRect) { Debug::LogSDK("ShowBanner"); }
void ZBSDKBase::HideBanner() { Debug::LogSDK("HideBanner"); }

void ZBSDKBase::ShowInters(BoolAction complate, const std::string& scene) {
  InterstitialCallback = std::move(complate);
  Debug::LogSDK("ShowInters.scene" + scene);
}

void ZBSDKBase::ShowIntersByPause(int, BoolAction complate, const std::string& scene) {
  InterstitialCallback = std::move(complate);
  Debug::LogSDK("ShowIntersByPause.scene" + scene);
}

void ZBSDKBase::ShowIntersByFinish(int, BoolAction complate, const std::string& scene) {
  InterstitialCallback = std::move(complate);
  Debug::LogSDK("ShowIntersByFinish.scene" + scene);
}

void ZBSDKBase::ShowInsterByOther(int, BoolAction complate, const std::string& scene) {
  InterstitialCallback = std::move(complate);
  Debug::LogSDK("ShowInsterByOther.scene" + scene);
}

bool ZBSDKBase::CheckCanShowSpot(const std::string& type, int level) {
  _curLevel = level;
  Debug::LogSDK("spot level:" + std::to_string(level));
  const DataStruct::GameConfig* config = Config();
  if (!config || !config->ad_interval) {
    Debug::LogSDK(kCheckError);
    return true;
  }
  const DataStruct::SpotOnlineData& pacing = *config->ad_interval;
  const int interval = pacing.interval;
  // An interval of 12 or more selects the time rule, which ignores type and level and leaves both
  // counters alone. A smaller one leaves the decision to the count rules.
  if (interval >= 12) {
    const std::int64_t now = std::chrono::floor<std::chrono::seconds>(Engine::Device::Now()).time_since_epoch().count();
    if (now - _lastSpotTime >= interval) {
      // The time moves only when a check passes, so refused checks do not extend the wait. With
      // interval 30 and a pass at 1000, a check at 1029 is refused and one at 1030 passes.
      _lastSpotTime = now;
      return true;
    }
    Debug::LogSDK("插屏限制：没到最小间隔时间" + std::to_string(interval));
    return false;
  }
  // The position in rates carries the meaning: entry 0 paces "pause" and entry 1 paces "finish".
  // Other types are let through unpaced.
  if (type == "pause") return PassCountRule(_pauseSpotCount, pacing.rates, 0, _curLevel, "插屏限制：没到暂停间隔次数");
  if (type == "finish")
    return PassCountRule(_finishSpotCount, pacing.rates, 1, _curLevel, "插屏限制：没到结束间隔次数");
  return true;
}

AdInterType ZBSDKBase::GetIntersType() {
  const DataStruct::GameConfig* config = Config();
  if (!config || config->spots.empty()) {
    // The position advances without a list too, so a configuration that arrives later is entered
    // wherever the count stands.
    ++_spotCount;
    return AdInterType::spot_sys;
  }
  const std::string_view piece = PieceAt(config->spots, _spotCount);
  ++_spotCount;
  const std::string channel = GetIntersTypeChannel();
  // The match is a search within the piece, so surrounding spaces or extra text do not matter. A
  // piece with neither mark falls back to spot_sys.
  if (piece.find(channel + "v") != std::string_view::npos) return AdInterType::videospot;
  if (piece.find(channel + "icon") != std::string_view::npos) return AdInterType::matrixspot;
  return AdInterType::spot_sys;
}

bool ZBSDKBase::IsLoadInters() { return true; }

void ZBSDKBase::ShowReward(const std::string&, Action suc, Action fail) {
  // Cleared for each request, so a result from the previous video cannot count for this one.
  IsRewardSuc = false;
  RewardAdSuc = std::move(suc);
  RewardAdFail = std::move(fail);
}

void ZBSDKBase::ShowReward(const std::string& scene, Action suc, Action fail, bool) {
  // The qualified name bypasses virtual dispatch, so this reaches the base version even when a
  // platform overrides the shorter overload.
  ZBSDKBase::ShowReward(scene, std::move(suc), std::move(fail));
}

void ZBSDKBase::ReloadReward() { Debug::LogSDK("ReloadReward"); }
bool ZBSDKBase::IsLoadReward() { return true; }
void ZBSDKBase::ShowCustomAd(int, int, int, int) { Debug::LogSDK("ShowCustomAd"); }
void ZBSDKBase::HideCustomAd() { Debug::LogSDK("HideCustomAd"); }
std::string ZBSDKBase::GetIntersTypeChannel() { return "wx"; }
int ZBSDKBase::GetModelLevel() { return 0; }

}  // namespace ZembraSDK

/*
 * Sets the desktop SDK's answer for the coming rewarded video, and refuses when no such SDK is
 * installed.
 */
#include "app/scenario/reward_step.h"

#include "app/scenario/script_step.h"
#include "sdk/platforms/desktop/desktop_native_sdk.h"

namespace Scenario {

void AnswerNextReward(const std::string& answer) {
  using ZembraSDK::DesktopRewardAnswer;
  ZembraSDK::DesktopNativeSdk* native = ZembraSDK::DesktopNativeSdk::Installed();
  if (!native) throw ScriptError("reward: no native SDK stand-in in this run");
  // Any word other than "grant" or "decline" ends up as NoAnswer, which is how "none" is handled.
  native->nextRewardAnswer = answer == "grant"     ? DesktopRewardAnswer::Grant
                             : answer == "decline" ? DesktopRewardAnswer::Decline
                                                   : DesktopRewardAnswer::NoAnswer;
}

}  // namespace Scenario

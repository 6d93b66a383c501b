/*
 * Answers launch questions by comparing the launch source and location with fixed scene names, and
 * logs scene operations as unsupported. Both questions go through the getters, so changing a
 * getter changes the answer.
 */
#include "sdk/platforms/minigame/tt_util.h"

#include "framework/utility/debug.h"

namespace ZembraSDK {

TTUtil& TTUtil::instance() {
  static TTUtil util;
  return util;
}

std::string TTUtil::GetLaunchFrom() { return ""; }
std::string TTUtil::GetLocation() { return ""; }
bool TTUtil::IsLaunchFrom() { return GetLaunchFrom() == "homepage"; }
bool TTUtil::IsSidebarCard() { return GetLocation() == "sidebar_card"; }
void TTUtil::CheckScene() { ZembraFramework::Utility::Debug::LogSDK("check scene error,do not support"); }
void TTUtil::NavigateToScene() { ZembraFramework::Utility::Debug::LogSDK("navigate to scene error,do not support"); }

}  // namespace ZembraSDK

#include "sdk/platforms/minigame/tt_util.h"

#include <nlohmann/json.hpp>

#include "framework/utility/debug.h"
#include "sdk/platforms/minigame/mini_game_host.h"

namespace ZembraSDK {
namespace {

// A text field of the host's launch options; "" without a host or the field.
std::string LaunchOption(const char* field) {
  const nlohmann::json options =
      nlohmann::json::parse(MiniGameHost::CallSync("tt", "getLaunchOptionsSync"), nullptr, false);
  if (!options.is_object()) return "";
  const auto it = options.find(field);
  return it != options.end() && it->is_string() ? it->get<std::string>() : "";
}

// Asks the host about its side bar scene; the answer is only logged.
void SideBar(const char* call, const char* unsupported) {
  const bool sent = MiniGameHost::Call("tt", call, R"({"scene": "sidebar"})", [call](bool ok, const std::string& json) {
    ZembraFramework::Utility::Debug::LogSDK(std::string("TTUtil.") + call + (ok ? ".suc " : ".fail ") + json);
  });
  if (!sent) ZembraFramework::Utility::Debug::LogSDK(unsupported);
}

}  // namespace

TTUtil& TTUtil::instance() { return Engine::ServiceLocator::Current().Get<TTUtil>(); }

std::string TTUtil::GetLaunchFrom() { return LaunchOption("launch_from"); }
std::string TTUtil::GetLocation() { return LaunchOption("location"); }
bool TTUtil::IsLaunchFrom() { return GetLaunchFrom() == "homepage"; }
bool TTUtil::IsSidebarCard() { return GetLocation() == "sidebar_card"; }
void TTUtil::CheckScene() { SideBar("checkScene", "check scene error,do not support"); }
void TTUtil::NavigateToScene() { SideBar("navigateToScene", "navigate to scene error,do not support"); }

}  // namespace ZembraSDK

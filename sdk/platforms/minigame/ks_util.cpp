/*
 * Sends the four Kuaishou operations through one helper, Run, which logs the call, passes it to
 * MiniGameHost and turns the host's JSON answer into suc or fail. Code 0 marks a call that could
 * not be sent.
 */
#include "sdk/platforms/minigame/ks_util.h"

#include <nlohmann/json.hpp>
#include <string>

#include "framework/utility/debug.h"
#include "sdk/platforms/minigame/mini_game_host.h"

namespace ZembraSDK {

KSUtil& KSUtil::Instance() { return Engine::ServiceLocator::Current().Get<KSUtil>(); }

void KSUtil::Run(const char* operation, const char* hostCall, Action suc, FailAction fail) {
  ZembraFramework::Utility::Debug::LogSDK(std::string("KSUtil.") + operation);
  // The callbacks are captured by copy because fail is still needed below when the call is not
  // sent.
  const bool sent = MiniGameHost::Call("ks", hostCall, "{}", [suc, fail](bool ok, const std::string& json) {
    if (ok) {
      if (suc) suc();
      return;
    }
    if (!fail) return;
    // The host's failure names a code and a message; a shape it did not promise keeps the text whole.
    const nlohmann::json answer = nlohmann::json::parse(json, nullptr, false);
    // Defaults for an answer without usable fields: {"errCode":5,"errMsg":"denied"} gives fail(5,
    // "denied"), while the text null gives fail(-1, "null").
    int code = -1;
    std::string text = json;
    if (answer.is_object()) {
      if (auto c = answer.find("errCode"); c != answer.end() && c->is_number_integer()) code = c->get<int>();
      if (auto m = answer.find("errMsg"); m != answer.end() && m->is_string()) text = m->get<std::string>();
    }
    fail(code, text);
  });
  if (!sent && fail) fail(0, NotThisHost);
}

void KSUtil::CheckCommonUse(Action suc, FailAction fail) { Run("CheckCommonUse", "checkCommonUse", suc, fail); }
void KSUtil::AddCommonUse(Action suc, FailAction fail) { Run("AddCommonUse", "addCommonUse", suc, fail); }
void KSUtil::AddShortcut(Action suc, FailAction fail) { Run("AddShortcut", "addShortcut", suc, fail); }
void KSUtil::CheckShortcut(Action suc, FailAction fail) { Run("CheckShortcut", "checkShortcut", suc, fail); }

}  // namespace ZembraSDK

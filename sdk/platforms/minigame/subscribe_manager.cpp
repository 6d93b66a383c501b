/*
 * Posts subscription changes and template messages to the backend and logs the replies. Cancel and
 * Push build a form and pass it to Request, which adds the current platform's HTTP headers;
 * callers get no result back. Push turns its nested data into JSON text first, because form values
 * are plain strings.
 */
#include "sdk/platforms/minigame/subscribe_manager.h"

#include <nlohmann/json.hpp>

#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/debug.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/zb_sdk_base.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::LogExcerpt;
using Form = ZembraFramework::HttpManager::StringMap;

// One attempt with the standard header set; the outcome is only logged.
void Request(const char* path, const Form& form, const std::string& operation) {
  // The headers come from the platform object, so without one the request is logged as an error
  // and not sent.
  ZBSDKBase* platform = CurrentPlatform();
  if (!platform) return Debug::LogSDK("SubscribeManager." + operation + ".error:no platform implementation");
  ZembraFramework::GI::Http().Post1(
      path, form,
      [operation](const std::string& reply) {
        Debug::LogSDK("SubscribeManager." + operation + ".suc:" + LogExcerpt(reply));
      },
      [operation](const std::string& error) {
        Debug::LogSDK("SubscribeManager." + operation + ".error:" + LogExcerpt(error));
      },
      platform->GetHttpHeader(), 1);
}

}  // namespace

SubscribeManager& SubscribeManager::Instance() { return Engine::ServiceLocator::Current().Get<SubscribeManager>(); }

void SubscribeManager::Cancel(const std::string& templateId) {
  Request(CancelPath, Form{{"template_id", templateId}, {"messageType", "1"}}, "Cancel");
}

void SubscribeManager::Push(const std::string& templateId, const DataMap& data, int expire) {
  Request(PushPath,
          Form{{"template_id", templateId},
               {"data", DataText(data)},
               {"expire", std::to_string(expire)},
               {"messageType", "1"}},
          "Push");
}

void SubscribeManager::RequestSubscribeMessage() { Debug::LogSDK("SubscribeManager.RequestSubscribeMessage"); }

void SubscribeManager::Send(const std::string& templateId, const TextMap& values, int expire) {
  DataMap data;
  data.reserve(values.size());
  // Each pair gains one level of nesting: ("name", "Ann") becomes ("name", {("value", "Ann")}),
  // the shape DataText writes as {"name":{"value":"Ann"}}.
  for (const auto& [name, text] : values) data.emplace_back(name, TextMap{{"value", text}});
  Send(templateId, data, expire);
}

std::string SubscribeManager::DataText(const DataMap& data) {
  // ordered_json keeps insertion order where the plain json type would sort the keys. Empty data
  // gives {}, and a repeated name keeps its first position but takes the last value.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [name, parts] : data) {
    nlohmann::ordered_json member = nlohmann::ordered_json::object();
    for (const auto& [key, text] : parts) member[key] = text;
    json[name] = std::move(member);
  }
  // Player-typed text may not be UTF-8; replace rather than throw into the game.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace ZembraSDK

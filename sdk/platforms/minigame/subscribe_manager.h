#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/service_locator.h"

namespace ZembraSDK {

// Subscription messages of the mini-game hosts: the backend keeps who
// subscribed to which template and pushes the messages. The host's own
// subscription prompts are absent from this build.
class SubscribeManager {
 public:
  // Entries in the order given, as they are sent.
  using TextMap = std::vector<std::pair<std::string, std::string>>;
  using DataMap = std::vector<std::pair<std::string, TextMap>>;

  static constexpr const char* CancelPath = "mini/subscribe/cancelSubscribe";
  static constexpr const char* PushPath = "mini/subscribe/subscribeMessage";

  static SubscribeManager& Instance();

  // Withdraws the player's subscription to a template.
  void Cancel(const std::string& templateId);
  // Asks the backend to send a message of a template; data maps each template
  // field to its parts ({"value": text}), expire is in the backend's units.
  void Push(const std::string& templateId, const DataMap& data, int expire);
  void RequestSubscribeMessage();
  void RequestVersionUpdate() {}
  bool HasPermission() { return false; }
  // The host-level send: the host shows the prompt; none here.
  void Send(const std::string&, const DataMap&, int) {}
  // Wraps each text as {"value": text} for the host-level send.
  void Send(const std::string& templateId, const TextMap& values, int expire);

  // The JSON text of a data map, members in the map's order.
  static std::string DataText(const DataMap& data);

 private:
  friend class Engine::ServiceLocator;
  SubscribeManager() = default;
};

}  // namespace ZembraSDK

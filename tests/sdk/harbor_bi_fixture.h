#pragma once
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "framework/core/game_loader.h"
#include "sdk/services/harbor_bi.h"
#include "tests/sdk/sdk_base_fixture.h"

namespace ZembraSDK {

// The BI client on the SDK's root object, talking to a loopback collector, with
// the device facts, clock and time zone pinned so every body is known.
class HarborBIFixture : public SdkBaseFixture {
 protected:
  static constexpr const char* kPath = "/v1/track/app1";
  static constexpr const char* kKey = "secret-key-7f3a";
  // 2024-05-01 10:00:00 UTC.
  static constexpr std::int64_t kNowMs = 1714557600000;

  void SetUp() override {
    SdkBaseFixture::SetUp();
    // The frame and lifecycle hooks reach the client through the framework's bootstrap object.
    world->CreateObject("GameLoader")->AddComponent<ZembraFramework::GameLoader>();
    UseZone("CST-8");
    auto& facts = Engine::Device::Facts();
    facts.pinnedClock = std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(kNowMs));
    facts.deviceName = "test-phone";
    facts.deviceUniqueIdentifier = "0123456789abcdef0123456789abcdef";
    facts.applicationVersion = "2.3.4";
    facts.internetReachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    bi().APIURL = server.Url("");
    bi().APPID = "app1";
    bi().APPKey = kKey;
    server.Answer(kPath, [this](const Testing::LoopbackServer::Received&) { return reply; });
  }
  // POSIX zone rules need no zone database: "CST-8" is eight hours east of UTC.
  static void UseZone(const char* rule) {
    setenv("TZ", rule, 1);
    tzset();
  }

  size_t Uploads() const { return server.RequestCount(kPath); }
  // Replies handled so far, accepted or failed after the last try.
  size_t Outcomes() const {
    return LinesStartingWith("ZB.HarborBI.Send.suc").size() + LinesStartingWith("ZB.HarborBI.Send.fail").size();
  }
  bool WaitForOutcomes(size_t count = 1) {
    return StepUntil([&] { return Outcomes() >= count; });
  }
  // The bodies the collector got, parsed, in arrival order.
  std::vector<nlohmann::ordered_json> Bodies() const {
    std::vector<nlohmann::ordered_json> bodies;
    for (const auto& r : server.Requests())
      if (r.path == kPath) bodies.push_back(nlohmann::ordered_json::parse(r.body));
    return bodies;
  }
  // The "$action" of each event of a body.
  static std::vector<std::string> Actions(const nlohmann::ordered_json& body) {
    std::vector<std::string> actions;
    for (const auto& e : body["$events"]) actions.push_back(e["$action"].get<std::string>());
    return actions;
  }
  std::vector<std::string> QueuedActions() const {
    std::vector<std::string> actions;
    for (const auto& e : bi()._eventList) actions.push_back(e.action);
    return actions;
  }
  // Queues events "e<from>" .. "e<to - 1>".
  void Queue(int from, int to) {
    for (int i = from; i < to; ++i) bi().SendEvent("e" + std::to_string(i));
  }

  // The running world's, so a restart gives a new one.
  static HarborBI& bi() { return HarborBI::Instance(); }
  Testing::LoopbackServer::Reply reply{200, R"({"code":0})", "application/json"};
};

}  // namespace ZembraSDK

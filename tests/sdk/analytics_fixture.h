#pragma once
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "framework/core/game_loader.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/services/data_analytics.h"
#include "tests/sdk/sdk_base_fixture.h"

namespace ZembraSDK {

// The analytics service on a platform with level tracking and reporting on, a
// pinned device clock and a loopback backend that answers every event path
// with `reply`.
class AnalyticsFixture : public SdkBaseFixture {
 protected:
  static constexpr std::int64_t kStartMs = 1'715'000'000'000;

  void SetUp() override {
    SdkBaseFixture::SetUp();
    // The pause and quit hooks reach the service through the framework's bootstrap object.
    world->CreateObject("GameLoader")->AddComponent<ZembraFramework::GameLoader>();
    ZBEditorConfig::GameVersion = 12;
    ZBEditorConfig::Platform = "1";
    sdk->Init();
    SetSwitches("100", 1);
    SetClock(kStartMs);
    for (const char* path : {DataAnalytics::BatchPath, DataAnalytics::LevelRecordPath, DataAnalytics::ConsumeOutputPath,
                             DataAnalytics::CustomEventPath, DataAnalytics::SharePath, DataAnalytics::InviteePath,
                             DataAnalytics::AdRecordPath})
      server.Answer(std::string("/") + path, [this](const Testing::LoopbackServer::Received&) { return reply; });
  }
  void SetSwitches(const std::string& trackNum, int reportFlag) {
    DataStruct::GameConfig config;
    config.trackNum = trackNum;
    config.zembra_reportFlag = reportFlag;
    sdk->SetLoginData(WithConfig(config));
  }
  static void SetClock(std::int64_t unixMs) {
    Engine::Device::Facts().pinnedClock =
        std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(unixMs));
  }
  // Made on first use, so a test can store a queue before the service reads it.
  static DataAnalytics& Analytics() { return DataAnalytics::Instance(); }

  size_t Done() const { return LinesStartingWith("ZBFM.HttpManager.Post.done").size(); }
  // Steps until `count` requests in all have had their reply handled.
  bool WaitForReplies(size_t count) {
    return StepUntil([&] { return Done() >= count; });
  }
  // The requests to path, in arrival order.
  std::vector<Testing::LoopbackServer::Received> To(const std::string& path) const {
    std::vector<Testing::LoopbackServer::Received> found;
    for (const auto& r : server.Requests())
      if (r.path == "/" + path) found.push_back(r);
    return found;
  }
  // The one request to path after waiting for `total` replies.
  Testing::LoopbackServer::Received Only(const std::string& path, size_t total = 1) {
    EXPECT_TRUE(WaitForReplies(total));
    const auto found = To(path);
    EXPECT_EQ(found.size(), 1u) << path;
    return found.empty() ? Testing::LoopbackServer::Received{} : found.back();
  }
  // Sends an invitee record as a marker and waits for it: whatever was started
  // before it has had the same time to arrive. The number of other requests.
  size_t OthersBeforeMarker() {
    const size_t before = Done();
    Analytics().SaveInviteeData({{"marker", "1"}});
    EXPECT_TRUE(WaitForReplies(before + 1));
    Step(5);
    return server.Requests().size() - 1;
  }
  static nlohmann::ordered_json Parse(const std::string& text) {
    return nlohmann::ordered_json::parse(text, nullptr, false);
  }

  Testing::LoopbackServer::Reply reply{200, R"({"msg":"ok","code":200})", "application/json"};
};

}  // namespace ZembraSDK

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenario/scenario_runner.h"
#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "framework/core/framework_config.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/zb_sdk_manager.h"
#include "sdk/platforms/desktop/desktop_native_sdk.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

// Starts the SDK, then asks for an interstitial at an "other" point and logs each answer.
class OtherInterstitialCaller : public Engine::Component {
 public:
  void OnStart() override {
    ZembraSDK::ZBSDKManager::Instance().Init();
    ZembraSDK::ZBSDKManager::Instance().ShowInsterByOther(
        0, [](bool shown) { Engine::Log::Info(std::string("other interstitial: ") + (shown ? "true" : "false")); });
  }
};
const Engine::Registration<OtherInterstitialCaller> registration{"OtherInterstitialCaller"};

// A login reply whose configuration turns the "other" interstitial off and
// shows the start-up interstitial 5 s after start-up to a new player.
constexpr const char* kLoginReply = R"({"code": 200, "msg": "ok", "data": {"gameConfig": {
  "ad_offer": 1, "ad_icon": 1, "otherspot": 2,
  "gameStartSpot": {"newOpen": 1, "newTime": 5, "oldOpen": 1, "oldTime": 3}}}})";

class ScenarioSdk : public ::testing::Test {
 protected:
  void SetUp() override {
    ZembraFramework::FrameworkConfig::BaseUrl = Testing::RefusedUrl("/");
    data.Write(ZembraSDK::DesktopNativeSdk::LoginDataFile, kLoginReply);
  }

  struct Result {
    int status;
    std::vector<nlohmann::json> lines;
    std::string err;
  };
  Result Run(const std::string& scene, const std::string& script) {
    ScenarioOptions options;
    options.scene = scene;
    options.dataDir = data.Path();
    options.script = dir.Write("script.jsonl", script);
    std::ostringstream out, err;
    Result r;
    r.status = RunScenario(options, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) r.lines.push_back(nlohmann::json::parse(line));
    r.err = err.str();
    return r;
  }
  // Log lines with this text, counted up to each dump in turn (and to the end).
  static std::vector<int> CountsAtDumps(const Result& r, const std::string& text) {
    std::vector<int> counts;
    int count = 0;
    for (const auto& line : r.lines) {
      if (line.contains("log") && line["log"]["text"] == text) ++count;
      if (line.contains("dialogs") || line.contains("prefs")) counts.push_back(count);
    }
    counts.push_back(count);
    return counts;
  }
  static nlohmann::json LastPrefs(const Result& r) {
    nlohmann::json prefs;
    for (const auto& line : r.lines)
      if (line.contains("prefs")) prefs = line["prefs"];
    return prefs;
  }

  Testing::TempDir data, dir;
};

TEST_F(ScenarioSdk, TheOtherInterstitialWithItsSwitchOffAnswersFalseOnce) {
  Testing::TempDir assets;
  assets.Write("Scenes/OtherInterstitial.scene",
               R"({"objects": [{"name": "Caller", "components": [{"type": "OtherInterstitialCaller"}]}]})");
  Engine::Resources::AddRoot(assets.Path());
  auto r = Run("OtherInterstitial", "{\"frames\": 3}\n");
  Engine::Resources::RemoveRoot(assets.Path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CountsAtDumps(r, "other interstitial: false").back(), 1);
  EXPECT_EQ(CountsAtDumps(r, "other interstitial: true").back(), 0);
  EXPECT_EQ(CountsAtDumps(r, "ZBSDK.ShowInsterByOther fail, IsOpneOtherInters = false").back(), 1);
}

}  // namespace
}  // namespace Scenario

/*
 * Runs scripted scenes with the SDK started and checks its start-up chain, login counters and
 * interstitial decisions through the log lines and prefs the run prints. The fixture supplies a
 * login reply from a file and a base URL that refuses connections, so no real backend is involved.
 * Small components registered here start the SDK from scenes the tests write themselves, while
 * other tests use the Loading scene. Most checks count how often an exact log text appears, up to
 * a dump or over the whole run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/scenario_runner.h"
#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "framework/core/framework_config.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/zb_sdk_manager.h"
#include "sdk/platforms/desktop/desktop_native_sdk.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_registration.h"

namespace Scenario {
namespace {

// Starts the SDK, then asks for an interstitial at an "other" point and logs each answer.
class OtherInterstitialCaller : public Engine::Component {
 public:
  // Init comes before the request. The callback logs its answer with a fixed text, so the test can
  // count how many times it was called and with which value.
  void OnStart() override {
    ZembraSDK::ZBSDKManager::Instance().Init();
    ZembraSDK::ZBSDKManager::Instance().ShowInsterByOther(
        0, [](bool shown) { Engine::Log::Info(std::string("other interstitial: ") + (shown ? "true" : "false")); });
  }
};
const Testing::TestRegistration<OtherInterstitialCaller> registration{"OtherInterstitialCaller"};

// Starts the SDK when it starts.
class SdkStarter : public Engine::Component {
 public:
  void OnStart() override { ZembraSDK::ZBSDKManager::Instance().Init(); }
};
const Testing::TestRegistration<SdkStarter> starter{"SdkStarter"};

// A login reply whose configuration turns the "other" interstitial off and
// shows the start-up interstitial 5 s after start-up to a new player.
constexpr const char* kLoginReply = R"({"code": 200, "msg": "ok", "data": {"gameConfig": {
  "ad_offer": 1, "ad_icon": 1, "otherspot": 2,
  "gameStartSpot": {"newOpen": 1, "newTime": 5, "oldOpen": 1, "oldTime": 3}}}})";

// 2026-12-23 10:00:00 UTC.
constexpr long long kMorningMs = 1'798'020'000'000;

class ScenarioSdk : public ::testing::Test {
 protected:
  // The login reply is written under the same directory that Run passes as the data directory, so
  // it has to be there before a run starts.
  void SetUp() override {
    ZembraFramework::FrameworkConfig::BaseUrl = Testing::RefusedUrl("/");
    data.Write(ZembraSDK::DesktopNativeSdk::LoginDataFile, kLoginReply);
  }

  struct Result {
    int status;
    std::vector<nlohmann::json> lines;
    std::string err;
  };
  // Parses each output line as JSON; a line that is not JSON throws and fails the test. Runs in
  // one test share the data directory, so prefs saved by the first are there for the second.
  Result Run(const std::string& scene, const std::string& script) {
    ScenarioOptions options;
    options.scene = scene;
    options.boot.dataDir = data.Path();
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
    // The counts are running totals, not counts per interval, so back() is the total for the whole
    // run. Dialogs and prefs dumps add an entry; scene and object dumps do not. With one match
    // between two dumps and none later, the result is {0, 1, 1}.
    std::vector<int> counts;
    int count = 0;
    for (const auto& line : r.lines) {
      if (line.contains("log") && line["log"]["text"] == text) ++count;
      if (line.contains("dialogs") || line.contains("prefs")) counts.push_back(count);
    }
    counts.push_back(count);
    return counts;
  }
  // Later dumps replace earlier ones; the result is null when the script dumped no prefs.
  static nlohmann::json LastPrefs(const Result& r) {
    nlohmann::json prefs;
    for (const auto& line : r.lines)
      if (line.contains("prefs")) prefs = line["prefs"];
    return prefs;
  }

  Testing::TempDir data, dir;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

TEST_F(ScenarioSdk, OnTheLoadingSceneTheChainRunsToItsEndOnceAndCountsTheLogins) {
  // Setting the clock fixes the login date, so the stored date and the day count do not depend on
  // when the test is run.
  const std::string script =
      "{\"device\": {\"clock\": " + std::to_string(kMorningMs) + "}}\n{\"frames\": 10}\n{\"dump\": \"prefs\"}\n";
  auto first = Run("Loading", script);
  ASSERT_EQ(first.status, 0) << first.err;
  // The number at the end of the text is the count of earlier logins: 0 on this first run, and 1
  // on the second run below over the same data directory.
  EXPECT_EQ(CountsAtDumps(first, "ZBSDK.ZBSDKManager.InitEnd.times 0").back(), 1);
  EXPECT_EQ(CountsAtDumps(first, "ZBSDK.ZBSDKManager.Init version = 1.0.9 GameName:").back(), 1)
      << "one platform object, one chain";
  const auto prefs = LastPrefs(first);
  EXPECT_EQ(prefs["zb_login_times"], 1);
  EXPECT_EQ(prefs["zb_login_days"], 1);
  EXPECT_EQ(prefs["zb_cur_login_date"], "2026-12-23");

  // Six hours after 10:00 is 16:00 UTC on the same date, so the second run raises the login count
  // to 2 but leaves the day count at 1.
  const std::string later = "{\"device\": {\"clock\": " + std::to_string(kMorningMs + 6 * 3600 * 1000) +
                            "}}\n{\"frames\": 10}\n{\"dump\": \"prefs\"}\n";
  auto second = Run("Loading", later);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(CountsAtDumps(second, "ZBSDK.ZBSDKManager.InitEnd.times 1").back(), 1);
  EXPECT_EQ(LastPrefs(second)["zb_login_times"], 2);
  EXPECT_EQ(LastPrefs(second)["zb_login_days"], 1) << "the same day";
}

TEST_F(ScenarioSdk, OnTheLoadingSceneTheStartUpInterstitialComesOnceAfterItsDelayWhateverTheSwitch) {
  // The data directory holds no earlier login, so the new player's delay of 5 s applies. The first
  // dump falls a little after 4.5 s, before it is due, and the second a little after 5.5 s, when
  // it has come. The last 10 s would reveal a repeat. EnableInterAd is off throughout and must not
  // hold it back.
  auto r = Run("Loading",
               "{\"settings\": {\"SDKConfig.EnableInterAd\": false}}\n{\"frames\": 2}\n{\"seconds\": 4.5}\n{\"dump\": "
               "\"dialogs\"}\n{\"seconds\": 1}\n"
               "{\"dump\": \"dialogs\"}\n{\"seconds\": 10}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CountsAtDumps(r, "ZBSDK.ShowInters.scene"), (std::vector<int>{0, 1, 1}));
}

TEST_F(ScenarioSdk, ASecondInitInTheSameRunAddsNoPlatformAndNoChain) {
  Testing::TempDir assets;
  // Two root objects each call Init when they start, which gives the second call within a single
  // run.
  assets.Write("Scenes/InitTwice.scene", R"({"objects": [
    {"name": "First", "components": [{"type": "SdkStarter"}]},
    {"name": "Second", "components": [{"type": "SdkStarter"}]}]})");
  Engine::Resources::AddRoot(assets.Path());
  auto r =
      Run("InitTwice", "{\"frames\": 3}\n{\"dump\": \"scene\"}\n{\"dump\": \"object\", \"path\": \"ZembraSDK\"}\n");
  Engine::Resources::RemoveRoot(assets.Path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CountsAtDumps(r, "ZBSDK.ZBSDKManager.InitEnd.times 0").back(), 1);
  // Both stay null unless the matching dump was printed, so a missing dump fails the checks below
  // instead of passing unnoticed.
  nlohmann::json roots, sdk;
  for (const auto& line : r.lines) {
    if (line.contains("scene")) roots = line["scene"]["roots"];
    if (line.contains("object")) sdk = line["object"];
  }
  for (const char* name : {"ZembraSDK", "GameLoader", "androidReceiverObj"}) {
    SCOPED_TRACE(name);
    // Exactly one is required: 0 would mean the object was never made, 2 that the second Init made
    // it again.
    EXPECT_EQ(std::count(roots.begin(), roots.end(), name), 1);
  }
  ASSERT_TRUE(sdk.is_object());
  EXPECT_TRUE(sdk["components"].contains("ZBAndroid")) << sdk.dump();
  // With ZBAndroid present and a size of 1, no second platform component can be on the object.
  EXPECT_EQ(sdk["components"].size(), 1u) << sdk.dump();
}

TEST_F(ScenarioSdk, TheOtherInterstitialWithItsSwitchOffAnswersFalseOnce) {
  Testing::TempDir assets;
  assets.Write("Scenes/OtherInterstitial.scene",
               R"({"objects": [{"name": "Caller", "components": [{"type": "OtherInterstitialCaller"}]}]})");
  Engine::Resources::AddRoot(assets.Path());
  auto r = Run("OtherInterstitial", "{\"frames\": 3}\n");
  Engine::Resources::RemoveRoot(assets.Path());
  ASSERT_EQ(r.status, 0) << r.err;
  // All three counts are needed: one false answer, no true answer, and one log line naming the
  // switch as the reason. Together they rule out a callback that is dropped or called twice.
  EXPECT_EQ(CountsAtDumps(r, "other interstitial: false").back(), 1);
  EXPECT_EQ(CountsAtDumps(r, "other interstitial: true").back(), 0);
  EXPECT_EQ(CountsAtDumps(r, "ZBSDK.ShowInsterByOther fail, IsOpneOtherInters = false").back(), 1);
}

}  // namespace
}  // namespace Scenario

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/core/framework_config.h"
#include "sdk/core/sdk_config.h"
#include "tests/app/scenario_run.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

// The game from its loading scene on the desktop test platform: ads and
// videos are local message boxes that the script answers.
class ScenarioEditor : public ::testing::Test {
 protected:
  void SetUp() override { ZembraFramework::FrameworkConfig::BaseUrl = Testing::RefusedUrl("/"); }
  // The flag is static, so it is put back to false after each test to keep one run from changing
  // the next.
  void TearDown() override { ZembraSDK::SDKConfig::AddEditorComponent = false; }

  RunResult Run(const std::string& script) {
    ScenarioOptions options;
    options.buildIndex = 0;
    options.boot.sdk = sdk;
    options.boot.dataDir = data.Path();
    return RunScript(options, script, dir);
  }
  static std::string Text(const nlohmann::json& object) { return object["components"]["Text"]["text"]; }

  std::string sdk = "editor";
  Testing::TempDir data, dir;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

// The platform a desktop play with a backend uses: the desktop implementation's
// services, ads as a player's desktop has them.
class ScenarioDesktopPlay : public ScenarioEditor {
 protected:
  ScenarioDesktopPlay() { sdk = "desktop"; }
};

// The level's first frame: the settings panel covers the start panel until it hides itself.
constexpr const char* kToLevel =
    R"({"until": {"path": "Canvas/StartPanel/FreeCoinsButton", "field": "active", "equals": true}, "timeout": 10})"
    "\n{\"frames\": 1}\n";

TEST_F(ScenarioEditor, TheFreeCoinsVideoIsAnOkCancelBoxThatPaysOnlyOnOk) {
  const std::string video = R"({"click": "Canvas/StartPanel/FreeCoinsButton"})"
                            "\n{\"frames\": 2}\n{\"dump\": \"dialogs\"}\n";
  const std::string wallet = R"({"seconds": 1})"
                             "\n"
                             R"({"dump": "object", "path": "Canvas/Wallet/Amount"})"
                             "\n";
  // Cancel comes first while the wallet is still empty, so $0 after it and $2000 after OK show
  // which answer paid. With OK first, the amount after Cancel would already hold the payment.
  const RunResult r = Run(std::string(kToLevel) + video +
                          R"({"dialog": "Cancel"})"
                          "\n" +
                          wallet + video +
                          R"({"dialog": "OK"})"
                          "\n" +
                          wallet);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto dialogs = Dumps(r, "dialogs");
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].size(), 1u);
  EXPECT_EQ(dialogs[1].size(), 1u);
  const auto amounts = Dumps(r, "object");
  ASSERT_EQ(amounts.size(), 2u);
  EXPECT_EQ(Text(amounts[0]), "$0") << "Cancel refuses the video";
  EXPECT_EQ(Text(amounts[1]), "$2000") << "OK grants it";
}

TEST_F(ScenarioEditor, TheBossStagesInterstitialIsAnOkBox) {
  // The level's countdown runs out untouched, the boss stage decides on no
  // eaten items (1 s), the boss walks and strikes (about 4 s), and two seconds
  // after the strike the end-of-level interstitial shows.
  const RunResult r =
      Run(std::string(kToLevel) +
          R"({"click": "Canvas/StartPanel/StartButton"})"
          "\n" +
          R"({"until": {"path": "Canvas/FightButton", "field": "active", "equals": true}, "timeout": 90})"
          "\n"
          R"({"frames": 30})"
          "\n"
          R"({"click": "Canvas/FightButton"})"
          "\n"
          R"({"seconds": 7})"
          "\n"
          R"({"dump": "dialogs"})"
          "\n"
          R"({"dialog": "OK"})"
          "\n"
          R"({"seconds": 1})"
          "\n"
          R"({"dump": "dialogs"})"
          "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The 7 seconds before the first dump cover 1 for the decision, about 4 for the walk and strike
  // and 2 until the interstitial. The second dump comes 1 second after OK.
  const auto dialogs = Dumps(r, "dialogs");
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].size(), 1u) << dialogs[0].dump();
  EXPECT_TRUE(dialogs[1].empty()) << dialogs[1].dump();
  EXPECT_TRUE(Logged(r, "ZBSDK.ShowIntersByFinish.scene"));
}

TEST_F(ScenarioDesktopPlay, NoBannerIsDrawnAndTheFreeCoinsVideoPaysWithoutABox) {
  const RunResult r = Run(std::string(kToLevel) + R"({"click": "Canvas/StartPanel/FreeCoinsButton"})"
                                                  "\n"
                                                  R"({"frames": 2})"
                                                  "\n"
                                                  R"({"dump": "dialogs"})"
                                                  "\n"
                                                  R"({"seconds": 1.5})"
                                                  "\n"
                                                  R"({"dump": "object", "path": "Canvas/Wallet/Amount"})"
                                                  "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto dialogs = Dumps(r, "dialogs");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].empty()) << dialogs[0].dump();
  const auto amounts = Dumps(r, "object");
  ASSERT_EQ(amounts.size(), 1u);
  EXPECT_EQ(amounts[0]["components"]["Text"]["text"], "$2000");
  EXPECT_TRUE(Logged(r, "ZBSDK.ShowBanner"));
}

TEST_F(ScenarioDesktopPlay, TheBannerIsAskedForButNoneIsDrawnOverTheGame) {
  const RunResult r =
      Run(R"({"until": {"path": "AlertCanvas/BannerImage", "field": "active", "equals": true}, "timeout": 3})"
          "\n");
  EXPECT_EQ(r.status, 1) << "a simulated banner showed";
  EXPECT_TRUE(Logged(r, "ZBSDK.ShowBanner"));
}

}  // namespace
}  // namespace Scenario

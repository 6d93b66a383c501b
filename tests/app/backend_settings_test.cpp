/*
 * Checks how a backend address and an SDK settings file reach the static configuration and the BI
 * service. UseBackend and ApplySdkConfig are called directly first, then through Boot, which has
 * to repeat the BI part for each world it starts. The configuration fields are static and outlive
 * a test, so a test that compares against an old value sets that value itself. Settings files are
 * written into a temporary folder.
 */
#include "app/boot/backend_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/boot/boot.h"
#include "app/boot/headless_backends.h"
#include "engine/core/world.h"
#include "framework/core/framework_config.h"
#include "sdk/core/channels/android_config.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/sdk_config.h"
#include "sdk/services/harbor_bi.h"
#include "tests/support/temp_dir.h"

namespace Boot {
namespace {

using ZembraFramework::FrameworkConfig;
using ZembraSDK::ZBEditorConfig;

// However many slashes end the address, the base and data addresses end in exactly one and the
// collector's in none.
TEST(BackendSettings, OneAddressServesTheBackendTheDocumentsAndTheCollector) {
  for (const std::string url : {"http://127.0.0.1:8080", "http://127.0.0.1:8080/", "http://127.0.0.1:8080//"}) {
    SCOPED_TRACE(url);
    UseBackend(url);
    EXPECT_EQ(FrameworkConfig::BaseUrl, "http://127.0.0.1:8080/");
    EXPECT_EQ(FrameworkConfig::DataUrl, "http://127.0.0.1:8080/");
    EXPECT_EQ(ZembraSDK::HarborBI::Instance().APIURL, "http://127.0.0.1:8080");
  }
  // An address without a scheme is refused before anything is stored, so the base address from the
  // loop is still there.
  EXPECT_THROW(UseBackend("127.0.0.1:8080"), std::invalid_argument);
  EXPECT_EQ(FrameworkConfig::BaseUrl, "http://127.0.0.1:8080/");
}

// One key may feed several places: appKey and gameVersion must arrive in both the editor's and the
// Android configuration.
TEST(BackendSettings, ABuildsSettingsFileSetsEachNamedSetting) {
  Testing::TempDir dir;
  ApplySdkConfig(dir.Write("sdk.json", R"({"appKey": "k1", "channel": "local", "platform": "3", "gameVersion": 7,
    "openId": "p1", "isArchive": true, "archivesChannel": 1, "companyName": "acme", "biAppId": "bi1", "biAppKey": "s1"})"));
  EXPECT_EQ(ZBEditorConfig::UMID, "k1");
  EXPECT_EQ(ZembraSDK::AndroidConfig::UMID, "k1");
  EXPECT_EQ(ZBEditorConfig::PlatformString, "local");
  EXPECT_EQ(ZBEditorConfig::Platform, "3");
  EXPECT_EQ(ZBEditorConfig::GameVersion, 7);
  EXPECT_EQ(ZembraSDK::AndroidConfig::GameVersion, 7);
  EXPECT_EQ(ZBEditorConfig::OpenId, "p1");
  EXPECT_TRUE(ZBEditorConfig::IsArchive);
  EXPECT_EQ(ZembraSDK::SDKConfig::ArchivesChannel, 1);
  EXPECT_EQ(ZembraSDK::SDKConfig::CompanyName, "acme");
  EXPECT_EQ(ZembraSDK::HarborBI::Instance().APPID, "bi1");
  EXPECT_EQ(ZembraSDK::HarborBI::Instance().APPKey, "s1");
}

// The BI service is each world's own: the boot gives every world it starts the
// collector it chose, and nothing else of the last run's service.
TEST(BackendSettings, EveryWorldTheBootStartsTalksToTheChosenCollector) {
  Testing::TempDir dir;
  BootSettings settings;
  settings.dataDir = dir.Path();
  settings.backend = {BackendChoice::Kind::Address, "http://127.0.0.1:9/"};
  settings.sdkConfig = dir.Write("sdk.json", R"({"biAppId": "bi2", "biAppKey": "s2"})");
  ::Boot::Boot boot(settings, std::make_unique<HeadlessBackends>());
  // Two runs are needed: the first shows that the choice is applied, the second that a new world
  // gets it again. Each world is destroyed at the end of its pass, before the next one starts.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const std::unique_ptr<Engine::World> world = boot.StartWorld();
    ZembraSDK::HarborBI& bi = ZembraSDK::HarborBI::Instance();
    EXPECT_EQ(bi.APIURL, "http://127.0.0.1:9");
    EXPECT_EQ(bi.APPID, "bi2");
    EXPECT_EQ(bi.APPKey, "s2");
    EXPECT_TRUE(bi._eventList.empty());
    // Gives the next pass something to find: were the service carried over, its event list might
    // not be empty.
    bi.SendEvent("left_by_this_run");
  }
}

// A file is applied whole or not at all. Four cases are JSON objects with an error; the first
// three also carry a valid appKey, so a loader that stored settings while still checking would
// leave "changed" in UMID instead of "before".
TEST(BackendSettings, AFileWithAnErrorNamesItAndSetsNothing) {
  Testing::TempDir dir;
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  // Setting names are case-sensitive, so "appkey" counts as unknown beside "appKey". Each error
  // must name the setting at fault, or say that the text is no JSON object.
  const Case cases[] = {
      {"unknown setting", R"({"appKey": "changed", "appkey": "x"})", "unknown setting \"appkey\""},
      {"text for a number", R"({"appKey": "changed", "gameVersion": "7"})", "\"gameVersion\" must be"},
      {"negative number", R"({"appKey": "changed", "archivesChannel": -1})", "\"archivesChannel\" must be"},
      {"number for text", R"({"appKey": 5})", "\"appKey\" must be text"},
      {"not an object", R"(["appKey"])", "not a JSON object"},
      {"not JSON", R"({"appKey": )", "not a JSON object"},
  };
  ZBEditorConfig::UMID = "before";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ApplySdkConfig(dir.Write("bad.json", c.text));
      // Reached only when nothing was thrown. It records a failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    EXPECT_EQ(ZBEditorConfig::UMID, "before");
  }
  EXPECT_THROW(ApplySdkConfig(dir.Path() / "missing.json"), std::runtime_error);
}

}  // namespace
}  // namespace Boot

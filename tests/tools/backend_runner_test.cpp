// The game's own start-up, run by `eater run --headless` against the
// zembra-backend program: the consent readers fetch the documents, the
// real-name form is checked by the stand-in.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/tools/backend_process.h"
#include "tests/tools/child_process.h"
#include "tests/tools/dump_lines.h"

namespace Testing {
namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> Lines(const std::string& text) { return DumpLines(text); }
std::vector<Json> Of(const std::vector<Json>& lines, const std::string& kind) { return LinesOf(lines, kind); }

TEST(BackendRunner, TheLoadingScenesConsentAndRealNameStepsAreServedByTheStandIn) {
  TempDir backendData, device, files;
  // This game configuration asks for both the consent and the real-name check.
  BackendProcess backend(
      backendData.Path(),
      {"--config",
       files.Write("backend.json", R"({"login": {"gameConfig": {"isprotocol": 0, "isVerified": true}}})").string()});
  // On the desktop the native SDK's login is its stand-in's file: here, the stand-in's own answer.
  httplib::Client client("127.0.0.1", backend.Port());
  const auto login = client.Get("/mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1",
                                {{"Content-Type", "application/json"},
                                 {"channel", "desktop"},
                                 {"platform", "2"},
                                 {"umid", "runner-key"},
                                 {"uuid", "native"},
                                 {"openid", "native"}});
  ASSERT_TRUE(login);
  ASSERT_EQ(login->status, 200);
  device.Write("native_login_data.json", login->body);

  const std::string form = "DialogCanvas/RealNameLSPanel/";
  const std::string script = R"({"settings": {"AndroidConfig.IsPrivacy": true, "AndroidConfig.IsRealName": true}}
{"seconds": 1}
{"click": "DialogCanvas/PrivacyLSPanel/PrivacyBtn"}
{"seconds": 1}
{"dialog": "OK"}
{"seconds": 1}
{"click": "DialogCanvas/PrivacyLSPanel/TermsBtn"}
{"seconds": 1}
{"dialog": "OK"}
{"seconds": 1}
{"dialog": "OK"}
{"seconds": 1}
{"type": {"path": ")" + form +
                             R"(NameInput", "text": "Zhang San"}}
{"type": {"path": ")" + form +
                             R"(IDCardInput", "text": "11010519491231002X"}}
{"dialog": "OK"}
{"seconds": 2}
{"dump": "prefs"}
)";
  const ProgramRun run = RunProgram(
      {ZEMBRA_EATER_EXE, "--backend", backend.Url(), "--sdk-config",
       files.Write("sdk.json", R"({"appKey": "runner-key"})").string(), "run", "--headless", "--scene", "Loading",
       "--script", files.Write("script.jsonl", script).string(), "--data-dir", device.Path().string()});
  ASSERT_EQ(run.status, 0) << run.out;
  const auto prefs = Of(Lines(run.out), "prefs");
  ASSERT_EQ(prefs.size(), 1u);
  EXPECT_EQ(prefs[0]["zb_isPrivacy"], 1);
  EXPECT_EQ(prefs[0]["zb_isVerified"], 1);

  const auto held = Lines(BackendProcess::Dump(backendData.Path()));
  std::vector<std::string> documents;
  for (const Json& document : Of(held, "document")) documents.push_back(document["path"]);
  std::sort(documents.begin(), documents.end());
  const std::string folder = "comm/company/zembra/app/src/main/assets/";
  EXPECT_EQ(documents, (std::vector<std::string>{folder + "agreement_1.jpg", folder + "agreement_2.jpg",
                                                 folder + "agreement_3.jpg", folder + "privacypolicy.txt"}));
  const auto checks = Of(held, "realName");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0]["accepted"], true);
  EXPECT_EQ(checks[0]["isAdult"], true);
}

// Runs the loading scene on the desktop test platform against the stand-in; the script's printed lines.
std::vector<Json> RunEditorStartUp(const BackendProcess& backend, const TempDir& files, const TempDir& device) {
  // W sends the archive pool now, as a developer's key press would, rather than at the end of the period.
  const std::string script = "{\"seconds\": 2}\n{\"key\": \"W\"}\n{\"seconds\": 2}\n{\"dump\": \"prefs\"}\n";
  const ProgramRun run = RunProgram(
      {ZEMBRA_EATER_EXE, "--backend", backend.Url(), "--sdk-config",
       files.Write("sdk.json", R"({"appKey": "runner-key", "openId": "runner-player", "isArchive": true})").string(),
       "run", "--headless", "--scene", "Loading", "--sdk", "editor", "--script",
       files.Write("editor.jsonl", script).string(), "--data-dir", device.Path().string()});
  EXPECT_EQ(run.status, 0) << run.out;
  return Lines(run.out);
}

TEST(BackendRunner, OnTheDesktopPlatformTheStartUpLogsInAndASecondDeviceGetsTheArchiveBack) {
  TempDir backendData, files, device, secondDevice;
  BackendProcess backend(backendData.Path());

  const auto first = Of(RunEditorStartUp(backend, files, device), "prefs");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["zb_login_times"], 1);
  auto held = Lines(BackendProcess::Dump(backendData.Path()));
  const auto logins = Of(held, "login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["headers"]["umid"], "runner-key");
  EXPECT_EQ(logins[0]["headers"]["openid"], "runner-player");
  EXPECT_EQ(logins[0]["headers"]["uuid"], first[0]["zembra_sdk_openid_uuid"]);
  const auto archives = Of(held, "archive");
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_EQ(archives[0]["player"], "runner-key/runner-player");
  EXPECT_EQ(archives[0]["content"]["zb_login_times"]["v"], 1);

  // The same player on another device: the start-up downloads the archive and counts on from it.
  const auto second = Of(RunEditorStartUp(backend, files, secondDevice), "prefs");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["zb_login_times"], 2);
  EXPECT_EQ(second[0]["Zb_DataVersion"], archives[0]["version"].get<int>() + 2)
      << "the downloaded version plus one, and one more for the upload the key press made";
  EXPECT_NE(second[0]["zembra_sdk_openid_uuid"], first[0]["zembra_sdk_openid_uuid"]);
}

}  // namespace
}  // namespace Testing

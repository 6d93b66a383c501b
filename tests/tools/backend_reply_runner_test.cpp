// Replies the stand-in would never give, canned on its command line, met by the
// game's own start-up under `eater run --headless`.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/tools/backend_process.h"
#include "tests/tools/child_process.h"
#include "tests/tools/dump_lines.h"

namespace Testing {
namespace {

using Json = nlohmann::ordered_json;

// Each test starts a backend process with one path's answer replaced from a file, runs the eater
// program against it with a script of JSON lines, and judges the run by the lines its dumps print.
// The backend comes first in every test, because its port, and so Url(), is known only once the
// constructor returns. Two tests fetch the login themselves and store it in the device folder
// before the run; the third has the program log in through the editor SDK. The backend's folders
// are declared before it, so they outlive the process that uses them.
TEST(BackendReplyRunner, AnUnreadableRealNameReplyToastsAndKeepsTheFormOpenUnverified) {
  TempDir backendData, device, files;
  const std::string check = "/app/antiAddiction/authenticationCheck";
  BackendProcess backend(
      backendData.Path(),
      {"--config",
       files.Write("backend.json", R"({"login": {"gameConfig": {"isprotocol": 0, "isVerified": true}}})").string(),
       "--reply", check + "=200:" + files.Write("garbage.txt", "not json {").string()});
  httplib::Client client("127.0.0.1", backend.Port());
  // Only the check path is canned, so this login gets the backend's usual answer, shaped by the
  // configuration above.
  const auto login = client.Get("/mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1",
                                {{"Content-Type", "application/json"},
                                 {"channel", "desktop"},
                                 {"platform", "2"},
                                 {"umid", "runner-key"},
                                 {"uuid", "native"},
                                 {"openid", "native"}});
  // An empty result means no response came, and reading login->body would then be invalid, so the
  // test stops here.
  ASSERT_TRUE(login);
  // This has to be in place before RunProgram, since the device folder is the run's --data-dir.
  device.Write("native_login_data.json", login->body);

  const std::string form = "DialogCanvas/RealNameLSPanel/";
  // The raw string is closed and reopened around form, so the first typed path becomes
  // DialogCanvas/RealNameLSPanel/NameInput. The half second after OK gives the reply time to be
  // handled before the three dumps.
  const std::string script = R"({"settings": {"AndroidConfig.IsRealName": true}}
{"seconds": 1}
{"type": {"path": ")" + form +
                             R"(NameInput", "text": "Zhang San"}}
{"type": {"path": ")" + form +
                             R"(IDCardInput", "text": "11010519491231002X"}}
{"dialog": "OK"}
{"seconds": 0.5}
{"dump": "alerts"}
{"dump": "dialogs"}
{"dump": "prefs"}
)";
  const ProgramRun run = RunProgram(
      {ZEMBRA_EATER_EXE, "--backend", backend.Url(), "--sdk-config",
       files.Write("sdk.json", R"({"appKey": "runner-key"})").string(), "run", "--headless", "--scene", "Loading",
       "--script", files.Write("script.jsonl", script).string(), "--data-dir", device.Path().string()});
  ASSERT_EQ(run.status, 0) << run.out;
  const auto lines = DumpLines(run.out);
  const auto alerts = LinesOf(lines, "alerts");
  // The outer size counts the alerts dumps, one in this script; the inner size counts the alerts
  // within that dump, so a second toast would fail the test.
  ASSERT_EQ(alerts.size(), 1u);
  ASSERT_EQ(alerts[0].size(), 1u);
  EXPECT_EQ(alerts[0][0]["kind"], "toast");
  // The comparison is with the whole array, so the form must be open and be the only dialog. A
  // missing dump makes at(0) throw, which fails the test.
  EXPECT_EQ(LinesOf(lines, "dialogs").at(0), Json::parse(R"(["SDKPrefabs/RealName/RealNameLSPanel"])"));
  EXPECT_FALSE(LinesOf(lines, "prefs").at(0).contains("zb_isVerified"));
  // The canned answer took the check: the stand-in kept no record of it.
  EXPECT_TRUE(LinesOf(DumpLines(BackendProcess::Dump(backendData.Path())), "realName").empty());
}

// The policy reader takes the height of whatever text the data host serves.
TEST(BackendReplyRunner, ThePolicyReaderGrowsToTheServedTextsHeight) {
  // Runs one complete start-up with the given policy and returns the heights of the scroll content
  // and of its label, in that order. The folders and the backend are made anew for each call, so
  // the long run inherits nothing from the short one. The checks inside are EXPECT, as ASSERT
  // returns without a value and cannot be used in a lambda that returns one.
  const auto contentHeights = [](const std::string& policy) {
    TempDir backendData, device, files;
    BackendProcess backend(
        backendData.Path(),
        {"--config", files.Write("backend.json", R"({"login": {"gameConfig": {"isprotocol": 0}}})").string(), "--reply",
         "/comm/company/zembra/app/src/main/assets/privacypolicy.txt=200:" +
             files.Write("policy.txt", policy).string()});
    httplib::Client client("127.0.0.1", backend.Port());
    const auto login = client.Get("/mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1",
                                  {{"Content-Type", "application/json"},
                                   {"channel", "desktop"},
                                   {"platform", "2"},
                                   {"umid", "runner-key"},
                                   {"uuid", "native"},
                                   {"openid", "native"}});
    EXPECT_TRUE(login);
    if (login) device.Write("native_login_data.json", login->body);
    const std::string reader = "DialogCanvas/PrivacyDetailLSPanel/ScrollView/Viewport/Content";
    // The reader is opened by a click and given a second to fetch and lay out the text. The
    // content is dumped before its label, and the indexes 0 and 1 below rely on that order.
    const std::string script = R"({"settings": {"AndroidConfig.IsPrivacy": true}}
{"seconds": 1}
{"click": "DialogCanvas/PrivacyLSPanel/PrivacyBtn"}
{"seconds": 1}
{"dump": "object", "path": ")" +
                               reader + R"("}
{"dump": "object", "path": ")" +
                               reader + R"(/ContentText"}
)";
    const ProgramRun run = RunProgram(
        {ZEMBRA_EATER_EXE, "--backend", backend.Url(), "--sdk-config",
         files.Write("sdk.json", R"({"appKey": "runner-key"})").string(), "run", "--headless", "--scene", "Loading",
         "--script", files.Write("script.jsonl", script).string(), "--data-dir", device.Path().string()});
    EXPECT_EQ(run.status, 0) << run.out;
    const auto objects = LinesOf(DumpLines(run.out), "object");
    EXPECT_EQ(objects.size(), 2u);
    // Guards the indexing below. The zero pair also fails the caller: a short label of 0 is not
    // above 0, and a long label of 0 is not above 100 times the short one.
    if (objects.size() != 2) return std::pair<float, float>{0, 0};
    EXPECT_EQ(objects[1]["components"]["RichText"]["text"], policy);
    // Element 1 of sizeDelta is its y part, the height here.
    return std::pair<float, float>{objects[0]["components"]["RectTransform"]["sizeDelta"][1].get<float>(),
                                   objects[1]["components"]["RectTransform"]["sizeDelta"][1].get<float>()};
  };
  std::string longPolicy;
  // Builds 120 lines, numbered 0 to 119, each with its own line break.
  for (int line = 0; line < 120; ++line) longPolicy += "Line " + std::to_string(line) + " of the policy.\n";
  const auto [shortContent, shortLabel] = contentHeights("A short policy.");
  const auto [longContent, longLabel] = contentHeights(longPolicy);
  EXPECT_GT(shortLabel, 0);
  // The factor of 100 leaves slack: a label growing by exactly one short label per line would
  // reach 120 times its height.
  EXPECT_GT(longLabel, 100 * shortLabel) << "120 lines against one";
  // The content is the label with the same padding, however long.
  EXPECT_FLOAT_EQ(longContent - longLabel, shortContent - shortLabel);
}

TEST(BackendReplyRunner, ALoginOfSuccessWithoutDataIsNoOnlineData) {
  TempDir backendData, files;
  BackendProcess backend(
      backendData.Path(),
      {"--reply", "/mini/login/login=200:" + files.Write("nodata.json", R"({"code":200,"msg":"ok"})").string()});
  // A game that may not start without its online configuration.
  const std::string script =
      "{\"settings\": {\"ZBEditorConfig.IsEnterGameNoData\": false}}\n{\"seconds\": 2}\n{\"dump\": \"prefs\"}\n";
  // Both start-ups share the one backend, and with it the canned answer, while the caller passes
  // the device folder, so what one run stores cannot reach the other.
  const auto startUp = [&](const TempDir& device) {
    const ProgramRun run =
        RunProgram({ZEMBRA_EATER_EXE, "--backend", backend.Url(), "--sdk-config",
                    files.Write("sdk.json", R"({"appKey": "runner-key", "openId": "runner-player"})").string(), "run",
                    "--headless", "--scene", "Loading", "--sdk", "editor", "--script",
                    files.Write("s.jsonl", script).string(), "--data-dir", device.Path().string()});
    EXPECT_EQ(run.status, 0) << run.out;
    return DumpLines(run.out);
  };
  TempDir first, second;
  // This run must come first, because it is the one that uses up the canned login.
  const auto canned = startUp(first);
  bool failed = false;
  // The log text must match exactly, including the canned body as it was served. Other log lines
  // may surround it; one match is enough.
  for (const Json& log : LinesOf(canned, "log"))
    failed |= log["text"] == R"(ZBSDK.InitOnlineData.fail {"code":200,"msg":"ok"})";
  EXPECT_TRUE(failed);
  EXPECT_FALSE(LinesOf(canned, "prefs").at(0).contains("zb_login_times"));
  // The canned answer was for one request: the next start-up logs in.
  EXPECT_EQ(LinesOf(startUp(second), "prefs").at(0)["zb_login_times"], 1);
}

}  // namespace
}  // namespace Testing

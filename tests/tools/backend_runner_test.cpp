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

namespace Testing {
namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> Lines(const std::string& text) {
  std::vector<Json> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    Json parsed = Json::parse(line, nullptr, false);
    if (!parsed.is_discarded()) lines.push_back(parsed);
  }
  return lines;
}

std::vector<Json> Of(const std::vector<Json>& lines, const std::string& kind) {
  std::vector<Json> found;
  for (const Json& line : lines)
    if (line.contains(kind)) found.push_back(line[kind]);
  return found;
}

TEST(BackendRunner, TheLoadingScenesConsentAndRealNameStepsAreServedByTheStandIn) {
  TempDir backendData, device, files;
  // This game configuration asks for both the consent and the real-name check.
  BackendProcess backend(backendData.Path(),
                         {"--config", files.Write("backend.json",
                                                  R"({"login": {"gameConfig": {"isprotocol": 0, "isVerified": true}}})")
                                          .string()});
  // On the desktop the native SDK's login is its stand-in's file: here, the stand-in's own answer.
  httplib::Client client("127.0.0.1", backend.Port());
  const auto login = client.Get("/mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1",
                                {{"Content-Type", "application/json"}, {"channel", "desktop"}, {"platform", "2"},
                                 {"umid", "runner-key"}, {"uuid", "native"}, {"openid", "native"}});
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
{"type": {"path": ")" + form + R"(NameInput", "text": "Zhang San"}}
{"type": {"path": ")" + form + R"(IDCardInput", "text": "11010519491231002X"}}
{"dialog": "OK"}
{"seconds": 2}
{"dump": "prefs"}
)";
  const ProgramRun run = RunProgram({ZEMBRA_EATER_EXE, "--backend", backend.Url(), "--sdk-config",
                                     files.Write("sdk.json", R"({"appKey": "runner-key"})").string(), "run",
                                     "--headless", "--scene", "Loading", "--script",
                                     files.Write("script.jsonl", script).string(), "--data-dir",
                                     device.Path().string()});
  ASSERT_EQ(run.status, 0) << run.out;
  const auto prefs = Of(Lines(run.out), "prefs");
  ASSERT_EQ(prefs.size(), 1u);
  EXPECT_EQ(prefs[0]["zb_isPrivacy"], 1);
  EXPECT_EQ(prefs[0]["zb_isVerified"], 1);

  const auto held = Lines([&] {
    std::string text;
    for (const std::string& line : BackendProcess::Dump(backendData.Path())) text += line + "\n";
    return text;
  }());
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

}  // namespace
}  // namespace Testing

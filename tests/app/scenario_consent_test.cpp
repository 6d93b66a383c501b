/*
 * Runs scripted start-ups of the loading scene and checks the dialogs, logs and stored preferences
 * around privacy consent and real-name verification. Each test builds a script with one JSON step
 * per line; the fixture writes it and the login reply to disk, calls RunScenario and parses what
 * was printed back into JSON records. The static helpers then pick dialogs, logs, preferences or
 * objects out of those records. Preferences live in the data folder, so runs sharing a folder act
 * as successive launches. Tests that need documents or a verification service point the URL
 * settings at a loopback server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/scenario_runner.h"
#include "engine/assets/texture.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

using nlohmann::json;

// Eighteen characters long. The real-name test first types it without the last one, which makes 17
// and breaks the form's 15 or 18 rule, and at the end searches the log lines for the whole number.
constexpr const char* IdNumber = "11010519491231002X";

// The real loading scene started on a channel build that asks for consent or
// for real-name verification, the native stand-in answering the login with
// the given game configuration.
class ScenarioConsent : public ::testing::Test {
 protected:
  struct Result {
    int status = 0;
    std::vector<json> lines;
    std::string err;
  };

  // The folder is a parameter so that a test can either launch again over kept preferences or
  // start from an empty one. The login reply is written before the run, because start-up asks for
  // it while the script is playing.
  Result Run(const std::string& script, const json& gameConfig, const Testing::TempDir& folder) {
    folder.Write("native_login_data.json",
                 json{{"code", 200}, {"msg", "ok"}, {"data", {{"gameConfig", gameConfig}}}}.dump());
    ScenarioOptions options;
    options.scene = "Loading";
    options.boot.dataDir = folder.Path();
    options.script = dir.Write("script.jsonl", script);
    std::ostringstream out, err;
    Result r;
    r.status = RunScenario(options, out, err);
    std::istringstream lines(out.str());
    // json::parse throws on anything that is not JSON, an empty line included, so stray output
    // from the runner fails the test here.
    for (std::string line; std::getline(lines, line);) r.lines.push_back(json::parse(line));
    r.err = err.str();
    return r;
  }
  // A record's kind is its top-level key, so a dump of the open dialogs is found under "dialogs".
  // Printing order is kept, which lets a test match the second result to the second dump step.
  static std::vector<json> Dumps(const Result& r, const std::string& key) {
    std::vector<json> found;
    for (const auto& line : r.lines)
      if (line.contains(key)) found.push_back(line[key]);
    return found;
  }
  static std::vector<std::string> Logs(const Result& r) {
    std::vector<std::string> texts;
    for (const auto& log : Dumps(r, "log")) texts.push_back(log["text"].get<std::string>());
    return texts;
  }
  static bool Logged(const Result& r, const std::string& text) {
    for (const auto& t : Logs(r))
      if (t == text) return true;
    return false;
  }
  static bool LoggedStartingWith(const Result& r, const std::string& prefix) {
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    for (const auto& t : Logs(r))
      if (t.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // Reads the last preferences dump. Null stands both for a key that is not stored and for a run
  // without such a dump, so a script must dump "prefs" before a null says anything about the key.
  static json Pref(const Result& r, const std::string& key) {
    const auto prefs = Dumps(r, "prefs");
    return prefs.empty() || !prefs.back().contains(key) ? json() : prefs.back()[key];
  }

  // data outlives a single Run and carries the preferences from one launch to the next within a
  // test; dir only holds the script, which the next Run overwrites.
  Testing::TempDir data, dir;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

const json AsksForConsent = {{"isprotocol", 0}};
// Has no newline of its own, so the steps appended to it must begin with one. It goes first in a
// script so that the setting is in place before any time passes.
constexpr const char* ConsentBuild = R"({"settings": {"AndroidConfig.IsPrivacy": true}})";
constexpr const char* Consent = "SDKPrefabs/Privacy/PrivacyLSPanel";
constexpr const char* SecondChance = "SDKPrefabs/Privacy/PrivacyConfirmLSPanel";

TEST_F(ScenarioConsent, DecliningTwiceEndsTheStartUpBeforeItsEnd) {
  const Result r = Run(std::string(ConsentBuild) + R"(
{"seconds": 1}
{"dump": "dialogs"}
{"dialog": "Cancel"}
{"seconds": 1}
{"dump": "dialogs"}
{"dialog": "Cancel"}
{"seconds": 3}
{"dump": "dialogs"}
{"dump": "prefs"}
)",
                       AsksForConsent, data);
  ASSERT_EQ(r.status, 0) << r.err;
  // One entry for each dump: the consent dialog, the second dialog that the first Cancel brings
  // up, and nothing once that is cancelled too.
  EXPECT_EQ(Dumps(r, "dialogs"),
            (std::vector<json>{json::array({Consent}), json::array({SecondChance}), json::array()}));
  EXPECT_FALSE(LoggedStartingWith(r, "ZBSDK.ZBSDKManager.InitEnd.times")) << "the chain stopped at the consent";
  EXPECT_TRUE(Pref(r, "zb_isPrivacy").is_null());
  EXPECT_TRUE(Pref(r, "zb_login_times").is_null());
}

TEST_F(ScenarioConsent, CancelThenOkStoresTheConsentAndStartUpGoesOnAndNeverAsksAgain) {
  const std::string accept = std::string(ConsentBuild) + R"(
{"seconds": 1}
{"dialog": "Cancel"}
{"seconds": 1}
{"dump": "dialogs"}
{"dialog": "OK"}
{"seconds": 1}
{"dump": "dialogs"}
{"dump": "prefs"}
)";
  // Both runs use the same data folder; the second launch can only know of the consent through
  // what this one stored there.
  const Result first = Run(accept, AsksForConsent, data);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(Dumps(first, "dialogs"), (std::vector<json>{json::array({SecondChance}), json::array()}));
  EXPECT_EQ(Pref(first, "zb_isPrivacy"), 1);
  EXPECT_TRUE(Logged(first, "ZBSDK.ZBSDKManager.InitEnd.times 0"));

  const Result again =
      Run(std::string(ConsentBuild) + "\n{\"seconds\": 1}\n{\"dump\": \"dialogs\"}\n", AsksForConsent, data);
  ASSERT_EQ(again.status, 0) << again.err;
  // The login reply still has isprotocol 0 and the build still asks for privacy, so the stored
  // consent is what keeps the dialog away.
  EXPECT_EQ(Dumps(again, "dialogs"), std::vector<json>{json::array()});
  EXPECT_TRUE(Logged(again, "ZBSDK.ZBSDKManager.InitEnd.times 1"));
}

TEST_F(ScenarioConsent, TheReferenceResolutionPicksTheLayout) {
  struct Case {
    const char* name;
    json resolution;
    const char* dialog;
  };
  // Only a width greater than the height gives the LS prefab. The square case pins the tie: 1080
  // is not greater than 1080, so it gets the same P prefab as portrait.
  const Case cases[] = {{"landscape", {1920, 1080}, "SDKPrefabs/Privacy/PrivacyLSPanel"},
                        {"portrait", {1080, 1920}, "SDKPrefabs/Privacy/PrivacyPPanel"},
                        {"square", {1080, 1080}, "SDKPrefabs/Privacy/PrivacyPPanel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case makes every run a first launch, with no preferences left over
    // from the case before.
    Testing::TempDir folder;
    const json settings = {
        {"settings", {{"AndroidConfig.IsPrivacy", true}, {"FrameworkConfig.ReferenceResolution", c.resolution}}}};
    const Result r = Run(settings.dump() + "\n{\"seconds\": 1}\n{\"dump\": \"dialogs\"}\n", AsksForConsent, folder);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Dumps(r, "dialogs"), std::vector<json>{json::array({c.dialog})});
  }
}

TEST_F(ScenarioConsent, TheConsentDialogsReadersShowTheDocumentsOfTheDataHost) {
  Testing::LoopbackServer server;
  const std::string folder = "/data/comm/company/zembra/app/src/main/assets/";
  server.Answer(folder + "privacypolicy.txt", {200, "Privacy policy\nWe keep your progress."});
  // The heights differ so that their sum tells which pages were laid out: 100 + 200 + 300 is 600,
  // while losing the last page would leave 300.
  for (int n = 1; n <= 3; ++n) {
    Engine::Texture2D page;
    page.width = 600;
    page.height = 100 * n;
    // Four bytes per pixel, all 255, so the first page takes 600 * 100 * 4 = 240000 bytes. The
    // size must agree with width and height before encoding.
    page.pixels.assign(static_cast<size_t>(page.width * page.height * 4), 255);
    const auto jpeg = page.EncodeToJPG();
    server.Answer(folder + "agreement_" + std::to_string(n) + ".jpg",
                  {200, std::string(jpeg.begin(), jpeg.end()), "image/jpeg"});
  }
  const json settings = {
      {"settings", {{"AndroidConfig.IsPrivacy", true}, {"FrameworkConfig.DataUrl", server.Url("/data/")}}}};
  const std::string content = "/ScrollView/Viewport/Content";
  // The raw string is broken off inside the two object paths to splice in the shared scroll view
  // part. The first reader is dumped at its text child, the second at the content object whose
  // height the pages add up to.
  const Result r = Run(settings.dump() + R"(
{"seconds": 1}
{"click": "DialogCanvas/PrivacyLSPanel/PrivacyBtn"}
{"seconds": 1}
{"dump": "dialogs"}
{"dump": "object", "path": "DialogCanvas/PrivacyDetailLSPanel)" +
                           content + R"(/ContentText"}
{"dialog": "OK"}
{"seconds": 1}
{"click": "DialogCanvas/PrivacyLSPanel/TermsBtn"}
{"seconds": 1}
{"dump": "dialogs"}
{"dump": "object", "path": "DialogCanvas/TermsDetailLSPanel)" +
                           content + R"("}
{"dialog": "OK"}
{"seconds": 1}
{"dialog": "OK"}
{"seconds": 1}
{"dump": "dialogs"}
)",
                       AsksForConsent, data);
  ASSERT_EQ(r.status, 0) << r.err;
  // Lists run from the top dialog down, so an open reader stands before the consent dialog that
  // stays beneath it. The first two OK steps close the readers and the third accepts the consent,
  // which empties the list.
  EXPECT_EQ(Dumps(r, "dialogs"),
            (std::vector<json>{json::array({"SDKPrefabs/Privacy/PrivacyDetailLSPanel", Consent}),
                               json::array({"SDKPrefabs/Privacy/TermsDetailLSPanel", Consent}), json::array()}));
  const auto objects = Dumps(r, "object");
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["components"]["RichText"]["text"], "Privacy policy\nWe keep your progress.");
  EXPECT_EQ(objects[1]["components"]["RectTransform"]["sizeDelta"][1], 600) << "the three pages, 100, 200 and 300 high";
  EXPECT_TRUE(Logged(r, "ZBSDK.ZBSDKManager.InitEnd.times 0"));
}

TEST_F(ScenarioConsent, TheRealNameFormChecksItsFieldsAndClosesOnlyOnAVerifiedReply) {
  Testing::LoopbackServer server;
  // Refused, then unreadable, then verified.
  std::atomic<int> answered{0};
  server.Answer("/app/antiAddiction/authenticationCheck", [&](const Testing::LoopbackServer::Received&) {
    // The post-increment yields 0, 1 and 2 for the three expected requests. The counter is atomic
    // because the handler may run on another thread than the test.
    switch (answered++) {
      case 0:
        return Testing::LoopbackServer::Reply{200, R"({"code": 1001, "msg": "ID and name do not match"})",
                                              "application/json"};
      case 1:
        return Testing::LoopbackServer::Reply{200, "<html>busy</html>", "text/html"};
      default:
        return Testing::LoopbackServer::Reply{
            200, R"({"code": 200, "msg": "ok", "data": {"authenticationStatus": 1, "isAdult": 1, "pi": "p1"}})",
            "application/json"};
    }
  });
  const std::string form = "DialogCanvas/RealNameLSPanel/";
  const std::string toast = R"({"dump": "object", "path": "AlertCanvas/CW_Alert/AlertBg/MessgaeText"})";
  const json settings = {
      {"settings", {{"AndroidConfig.IsRealName", true}, {"FrameworkConfig.BaseUrl", server.Url("/")}}}};
  // The form's own checks are read after two frames, while server replies get a whole second. Name
  // and number are not typed again for the last two attempts, so they also show that the fields
  // keep their text after a failure.
  const Result r = Run(settings.dump() + R"(
{"device": {"language": "English"}}
{"seconds": 1}
{"dump": "dialogs"}
{"dialog": "OK"}
{"frames": 2}
)" + toast + R"(
{"seconds": 2.5}
{"type": {"path": ")" + form +
                           R"(NameInput", "text": "Zhang San"}}
{"type": {"path": ")" + form +
                           R"(IDCardInput", "text": "11010519491231002"}}
{"dialog": "OK"}
{"frames": 2}
)" + toast + R"(
{"seconds": 2.5}
{"type": {"path": ")" + form +
                           R"(IDCardInput", "text": ")" + IdNumber + R"("}}
{"dialog": "OK"}
{"seconds": 1}
)" + toast + R"(
{"dump": "dialogs"}
{"seconds": 2.5}
{"dialog": "OK"}
{"seconds": 1}
)" + toast + R"(
{"dump": "dialogs"}
{"seconds": 2.5}
{"dialog": "OK"}
{"seconds": 1}
)" + toast + R"(
{"dump": "dialogs"}
{"dump": "prefs"}
)",
                       {{"isprotocol", 1}, {"isVerified", true}}, data);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> toasts;
  // A toast that is not there is dumped as null and becomes an empty text, so it shows up as a
  // mismatch at its place in the list instead of an exception.
  for (const json& object : Dumps(r, "object"))
    toasts.push_back(object.is_null() ? "" : object["components"]["Text"]["text"].get<std::string>());
  EXPECT_EQ(toasts,
            (std::vector<std::string>{
                "Please enter your name", "Please enter a valid ID card number (15 or 18 characters)",
                "ID and name do not match", "Something went wrong, please try again", "Verification succeeded"}));
  const std::string realName = "SDKPrefabs/RealName/RealNameLSPanel";
  EXPECT_EQ(Dumps(r, "dialogs"), (std::vector<json>{json::array({realName}), json::array({realName}),
                                                    json::array({realName}), json::array()}));
  EXPECT_EQ(server.RequestCount("/app/antiAddiction/authenticationCheck"), 3u) << "the two bad forms were not sent";
  EXPECT_TRUE(Logged(r, "ZBSDK.RealNamePanel.OnConfirmBtnClick.name is null"));
  EXPECT_TRUE(Logged(r, "ZBSDK.RealNamePanel.OnConfirmBtnClick.id is invalid"));
  EXPECT_TRUE(Logged(
      r, R"(ZBSDK.RealNamePanel.AuthenticationRequest.error {"code": 1001, "msg": "ID and name do not match"})"));
  EXPECT_EQ(Pref(r, "zb_isVerified"), 1);
  EXPECT_TRUE(Logged(r, "ZBSDK.ZBSDKManager.InitEnd.times 0")) << "start-up went on after the check";
  // The refusal is logged with the whole reply body, so this makes sure that the number sent in
  // the request does not reach the log as well.
  for (const std::string& line : Logs(r)) EXPECT_EQ(line.find(IdNumber), std::string::npos) << line;
}

}  // namespace
}  // namespace Scenario

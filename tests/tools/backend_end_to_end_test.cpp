// The SDK against the zembra-backend program: the real start-up chain of the
// facade on a desktop platform that logs in over HTTP and keeps a cloud archive,
// then the SDK's clients in turn, and the program's own dump read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot/backend_settings.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "framework/core/framework_config.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/core/zb_sdk_manager.h"
#include "sdk/services/archives_manager.h"
#include "sdk/services/data_analytics.h"
#include "sdk/services/harbor_bi.h"
#include "sdk/services/rank_manager.h"
#include "tests/support/step_until.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/backend_process.h"
#include "tests/tools/dump_lines.h"
#include "tools/backend/backend_store.h"

namespace ZembraSDK {
namespace {

using Json = nlohmann::ordered_json;

// What a desktop build answers: the base login over HTTP, the archive switch and
// open id from its settings, and the online data handed on at once.
class LocalPlatform : public ZBSDKBase {
 public:
  bool IsArchive() override { return ZBEditorConfig::IsArchive; }
  std::string GetOpenId() override { return ZBEditorConfig::OpenId; }
  void GetOnLineDataSuc(Action suc, TextAction) override {
    if (suc) suc();
  }
};

constexpr const char* SdkSettings = R"({"appKey": "e2e-key", "channel": "local", "platform": "1", "gameVersion": 3,
  "openId": "player-1", "isArchive": true, "archivesChannel": 2, "biAppId": "e2e-bi", "biAppKey": "e2e-secret"})";
constexpr const char* BackendSettings = R"({"bi": {"appId": "e2e-bi", "appKey": "e2e-secret"}})";
constexpr int TutorialSteps = 5;

class BackendEndToEnd : public ::testing::Test {
 protected:
  void StartBackend(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--config", files.Write("backend.json", BackendSettings).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    backend = std::make_unique<Testing::BackendProcess>(backendData.Path(), args);
    // The same settings `eater --backend URL --sdk-config FILE` applies.
    Boot::UseBackend(backend->Url());
    Boot::ApplySdkConfig(files.Write("sdk.json", SdkSettings));
    SDKConfig::AddEditorComponent = true;
    ZBSDKManager::EditorPlatform = [](Engine::GameObject& root) { return root.AddComponent<LocalPlatform>(); };
  }

  // One app start on a device: the facade's start-up chain up to its end.
  void StartDevice(const std::filesystem::path& folder) {
    world.reset();
    world = std::make_unique<Engine::World>(Engine::WorldSettings{folder, 1.0f / 60.0f});
    // Each world's BI service starts with its defaults, as the boot's worlds do.
    Boot::ApplyCollectorSettings();
    bool complete = false;
    const int id = SDKEvent::InitComplete.Subscribe([&] { complete = true; });
    ZBSDKManager::Instance().Init();
    const bool started = Testing::StepUntil(
        *world, [&] { return complete; }, 3000);
    SDKEvent::InitComplete.Unsubscribe(id);
    ASSERT_TRUE(started) << "the start-up chain did not end";
  }

  // What the game does in one session, through the SDK's clients.
  void Play() {
    HarborBI& bi = HarborBI::Instance();
    bi.Init();
    bi.TrackLogin(Engine::SystemLanguage::English, 1, 1);
    for (int step = 0; step < TutorialSteps; ++step) {
      DataAnalytics::Dictionary event = {{"step", step}};
      DataAnalytics::Instance().SendEvent("tutorial_step", event);
    }
    bi.SendEvent("level_start", HarborBI::Props{{"level", "1"}}, 1);
    StoragerManager& storage = StoragerManager::Instance();
    storage.SetInt("Level", 2);
    storage.SetString("Skin", "red");
    storage.SetFloat("MusicVolume", 0.5f);
    ArchivesManager::Instance().Flash();
    bi.Flash();
  }

  // Requests the SDK makes once, without retrying: level records, a score, the
  // real-name check and the documents the consent dialogs read.
  void PlayOnceOnlyRequests() {
    DataAnalytics::Instance().GameStart(1);
    // A level lasts a while: its start is in before it is won.
    ASSERT_TRUE(Testing::StepUntil(*world, [&] { return LevelRecords(Held()).size() == 1; }));
    DataAnalytics::Instance().GameWin(1);
    RankManager::GetInstance().SetRank("1", RankValue(120));
    ZBSDKBase* platform = ZBSDKManager::Instance().GetSDK();
    ZembraFramework::GI::Http().Post1(
        "app/antiAddiction/authenticationCheck",
        ZembraFramework::HttpManager::StringMap{
            {"idNum", "11010119900101123X"}, {"realName", "Li Lei"}, {"uuid", platform->GetUUID()}},
        {}, {}, platform->GetHttpHeader(), 1);
    const std::string folder =
        ZembraFramework::FrameworkConfig::DataUrl + "comm/company/" + SDKConfig::CompanyName + "/app/src/main/assets/";
    ZembraFramework::GI::Http().Get(folder + "privacypolicy.txt", ZembraFramework::HttpManager::TextAction{});
    for (int n = 1; n <= 3; ++n)
      ZembraFramework::GI::Http().Get(folder + "agreement_" + std::to_string(n) + ".jpg",
                                      ZembraFramework::HttpManager::BytesAction{});
  }

  // What the backend holds now, read straight from its file.
  std::vector<Json> Held() {
    Backend::BackendStore store(backendData.Path(), true);
    std::stringstream out;
    store.Dump(out);
    return Lines(out.str());
  }
  static std::vector<Json> Lines(const std::string& text) { return Testing::DumpLines(text); }
  static std::vector<Json> Of(const std::vector<Json>& lines, const std::string& kind) {
    return Testing::LinesOf(lines, kind);
  }
  static std::vector<Json> QueueEvents(const std::vector<Json>& lines) {
    std::vector<Json> found;
    for (const Json& event : Of(lines, "event"))
      if (event["path"] == DataAnalytics::BatchPath) found.push_back(event);
    return found;
  }
  static std::vector<std::string> LevelRecords(const std::vector<Json>& lines) {
    std::vector<std::string> types;
    for (const Json& event : Of(lines, "event"))
      if (event["path"] == DataAnalytics::LevelRecordPath) types.push_back(event["body"]["type"]);
    return types;
  }
  static bool ArchiveHolds(const std::vector<Json>& lines, std::initializer_list<const char*> keys) {
    const auto archives = Of(lines, "archive");
    return archives.size() == 1 &&
           std::all_of(keys.begin(), keys.end(), [&](const char* key) { return archives[0]["content"].contains(key); });
  }

  // Steps frames, sending what waits as a trip to the background would, until
  // every event and value of the session is at the backend.
  bool Settle(int maxFrames) {
    int frame = 0;
    return Testing::StepUntil(
        *world,
        [&] {
          if (++frame % 30 == 0) {
            DataAnalytics::Instance().Flash();
            HarborBI::Instance().Flash();
            ArchivesManager::Instance().Flash();
          }
          if (frame % 10 != 0) return false;
          const auto held = Held();
          return QueueEvents(held).size() >= TutorialSteps && Of(held, "bi").size() >= 3 &&
                 ArchiveHolds(held, {"Level", "Skin", "MusicVolume", "zb_login_times"});
        },
        maxFrames);
  }

  // What every run of the session leaves at the backend, faults or not:
  // the events in call order, none twice, and the values of the archive.
  static void ExpectTheSessionsState(const std::vector<Json>& dump) {
    const auto logins = Of(dump, "login");
    ASSERT_FALSE(logins.empty());
    const Json& headers = logins[0]["headers"];
    EXPECT_EQ(headers["Content-Type"], "application/json");
    EXPECT_EQ(headers["channel"], "local");
    EXPECT_EQ(headers["platform"], "1");
    EXPECT_EQ(headers["umid"], "e2e-key");
    EXPECT_EQ(headers["uuid"].get<std::string>().size(), 32u);
    EXPECT_EQ(headers["openid"], "player-1");
    EXPECT_EQ(logins[0]["query"]["gameVersion"], 3);

    const auto events = QueueEvents(dump);
    ASSERT_EQ(events.size(), static_cast<std::size_t>(TutorialSteps));
    for (int step = 0; step < TutorialSteps; ++step) {
      SCOPED_TRACE(step);
      EXPECT_EQ(events[static_cast<std::size_t>(step)]["body"]["eventName"], "tutorial_step");
      EXPECT_EQ(events[static_cast<std::size_t>(step)]["body"]["step"], step);
      EXPECT_EQ(events[static_cast<std::size_t>(step)]["headers"]["uuid"], headers["uuid"]);
    }

    // Only correctly signed batches are kept, so each of these passed the signature check.
    // Batches may overtake each other (and a failed one returns behind newer events),
    // so the call order is the one "$seq" gives.
    auto bi = Of(dump, "bi");
    std::stable_sort(bi.begin(), bi.end(),
                     [](const Json& a, const Json& b) { return a["event"]["$seq"] < b["event"]["$seq"]; });
    std::vector<std::string> actions;
    std::vector<int> seqs;
    for (const Json& kept : bi) {
      EXPECT_EQ(kept["app"], "e2e-bi");
      EXPECT_EQ(kept["uid"], "player-1");
      actions.push_back(kept["event"]["$action"]);
      seqs.push_back(kept["event"]["$seq"]);
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"$install", "$login", "level_start"}));
    EXPECT_EQ(seqs, (std::vector<int>{1, 2, 3}));

    const auto archives = Of(dump, "archive");
    ASSERT_EQ(archives.size(), 1u);
    EXPECT_EQ(archives[0]["player"], "e2e-key/player-1");
    const Json& content = archives[0]["content"];
    EXPECT_EQ(content["Level"]["v"], 2);
    EXPECT_EQ(content["Skin"]["v"], "red");
    EXPECT_EQ(content["MusicVolume"]["v"], 0.5);
    EXPECT_EQ(content["zb_login_times"]["v"], 1);
  }

  Testing::TempDir backendData;
  Testing::TempDir files;
  Testing::TempDir device;
  Testing::TempDir secondDevice;
  Engine::LogCapture log;
  std::unique_ptr<Testing::BackendProcess> backend;
  std::unique_ptr<Engine::World> world;
};

TEST_F(BackendEndToEnd, ASessionArrivesWholeAndASecondDeviceDownloadsTheArchive) {
  StartBackend();
  StartDevice(device.Path());
  Play();
  PlayOnceOnlyRequests();
  ASSERT_TRUE(Settle(3000));
  ASSERT_TRUE(Testing::StepUntil(*world, [&] {
    const auto held = Held();
    return Of(held, "document").size() == 4 && Of(held, "realName").size() == 1 && Of(held, "rank").size() == 1 &&
           Of(held, "event").size() >= TutorialSteps + 2;
  }));

  const auto dump = Lines(Testing::BackendProcess::Dump(backendData.Path()));
  ExpectTheSessionsState(dump);
  EXPECT_EQ(LevelRecords(dump), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(Of(dump, "realName")[0]["accepted"], true);
  EXPECT_EQ(Of(dump, "rank")[0]["value"], "120");
  EXPECT_EQ(Of(dump, "rank")[0]["openId"], "player-1");

  // The same player on a fresh device: login reports the archive's version, and the start-up downloads it.
  const int version = Of(dump, "archive")[0]["version"];
  EXPECT_GE(version, 1);
  StartDevice(secondDevice.Path());
  EXPECT_EQ(Engine::Preferences::GetInt("Level", 0), 2);
  EXPECT_EQ(Engine::Preferences::GetString("Skin", ""), "red");
  EXPECT_EQ(Engine::Preferences::GetFloat("MusicVolume", 0), 0.5f);
  EXPECT_EQ(Engine::Preferences::GetInt("Zb_DataVersion", 0), version + 1);
}

TEST_F(BackendEndToEnd, WithFaultsTheSessionEndsInTheSameStateOnceTheyStop) {
  // The start-up's time and login requests are sound: the login is attempted once by design,
  // and without it the run would be an offline one. A held answer outlasts the client's time-out.
  ZembraFramework::FrameworkConfig::HttpTimeout = 1;
  StartBackend(
      {"--fault", "0.3", "--seed", "11", "--fault-after", "2", "--fault-limit", "10", "--stall-seconds", "1.5"});
  StartDevice(device.Path());
  Play();
  ASSERT_TRUE(Settle(6000));
  // The run did meet faults: uploads answered with a failure (held ones end in a time-out, unlogged).
  const auto texts = log.Texts();
  EXPECT_GE(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& text) {
                            return text.rfind("ZBFM.HttpManager.Post.done", 0) == 0 &&
                                   text.find("\"code\":200") == std::string::npos;
                          }),
            1);
  // Faults are over by now: every later send is answered soundly.
  ExpectTheSessionsState(Held());
  EXPECT_EQ(backend->Stop(), 0);
}

}  // namespace
}  // namespace ZembraSDK

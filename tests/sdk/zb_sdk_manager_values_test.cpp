/*
 * Checks the values the SDK facade gives back: build parameters, the stored level, the time since
 * the first launch, album saving, the file object and file access. The tests call the facade
 * through the fixture's Api() and feed it from outside, by a resource file, a stored preference,
 * scripted login data or the clock. What start-up reads is set before Init, and what must hold
 * without start-up is checked before it. Steps within a test build on the state the earlier ones
 * left, so their order matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/assets/texture.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "sdk/core/launch_time.h"
#include "sdk/core/records/game_config.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_file_base.h"
#include "sdk/services/archives_manager.h"
#include "sdk/services/data_analytics.h"
#include "sdk/startup/zb.h"
#include "tests/sdk/facade_fixture.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;

using ZBSDKManagerValues = FacadeFixture;

// Nothing deletes BuildParameter.json between cases, so the case without a resource has to come
// first; each later case overwrites the file. Both settings start as true, so a false result can
// only come from the file: abroad 0 in the third case, isLog 2 in the fourth.
TEST_F(ZBSDKManagerValues, BuildParametersDecideLoggingAndTheOverseasFlag) {
  struct Case {
    const char* name;
    const char* resource;  // null: none shipped
    bool isLog;
    bool isAbroad;
  };
  SDKConfig::IsLog = true;
  SDKConfig::IsAbroad = true;
  for (const Case& c : {Case{"none shipped: the settings", nullptr, true, true},
                        Case{"unreadable: the settings", "{\"isLog\": \"yes\"", true, true},
                        Case{"isLog 1, abroad 0", R"({"isLog": 1, "abroad": 0, "versionName": "2.1"})", true, false},
                        Case{"isLog 2 is off, abroad 1", R"({"isLog": 2, "abroad": 1})", false, true}}) {
    SCOPED_TRACE(c.name);
    // Parameters are kept once parsed, so without this reset the fourth case would still be
    // answered by the third one's file.
    Api()._buildParameter.reset();
    if (c.resource) assets.Write("BuildParameter.json", c.resource);
    EXPECT_EQ(Api().IsLog(), c.isLog);
    EXPECT_EQ(Api().IsAbroad(), c.isAbroad);
  }
  // The reset runs only as a case begins, so the fourth case's parameters are still held here.
  ASSERT_TRUE(Api().GetBuildParameter());
  EXPECT_EQ(Api().GetBuildParameter()->abroad, 1);
}

TEST_F(ZBSDKManagerValues, BuildParametersAreKeptOnceFoundAndSoughtAgainUntilThen) {
  EXPECT_FALSE(Api().GetBuildParameter());
  assets.Write("BuildParameter.json", R"({"buildNumber": 7, "versionCode": "70", "isAAB": true})");
  ASSERT_TRUE(Api().GetBuildParameter()) << "a missing resource is looked for again";
  // A different number, with the other two fields left out: had the file been read again, 7, "70"
  // and true could not all come back.
  assets.Write("BuildParameter.json", R"({"buildNumber": 8})");
  EXPECT_EQ(Api().GetBuildParameter()->buildNumber, 7);
  EXPECT_EQ(Api().GetBuildParameter()->versionCode, "70");
  EXPECT_TRUE(Api().GetBuildParameter()->isAAB);
}

TEST_F(ZBSDKManagerValues, TheEngineLogFollowsTheBuildsLoggingSwitchAtStartUp) {
  // Written ahead of Init, because the switch is applied to the engine log during start-up.
  assets.Write("BuildParameter.json", R"({"isLog": 0})");
  Api().Init();
  EXPECT_FALSE(Engine::Log::Enabled());
  EXPECT_FALSE(log.Contains("ZBSDK.ZBSDKManager.InitEnd.times 0"));
  // The switch belongs to the whole process, so it is turned on again for the tests that run after
  // this one.
  Engine::Log::SetEnabled(true);
}

TEST_F(ZBSDKManagerValues, TheLevelIsStoredDirectlyAndReadWithDefaults) {
  EXPECT_EQ(Api().GetCurLevel(), 1);
  EXPECT_EQ(Api().GetLevelModel(), "");
  Api().SetLevel(12, "boss");
  EXPECT_EQ(Preferences::GetInt("zb_cur_level"), 12);
  EXPECT_EQ(Preferences::GetString("zb_cur_level_model"), "boss");
  // With a prefix in force, a prefixed key would find nothing stored and the read would fall back
  // to the default of 1, not 12.
  SDKConfig::ArchivesAddPrefix = true;
  SDKConfig::GameName = "eater";
  EXPECT_EQ(Api().GetCurLevel(), 12) << "never prefixed";
  DataAnalytics::Instance().GameStart(14, "normal");
  EXPECT_EQ(Api().GetCurLevel(), 14) << "a level start stores the level through the facade";
}

TEST_F(ZBSDKManagerValues, TimeSinceTheFirstLaunchAndTheNewPlayerRule) {
  EXPECT_EQ(Api().GetTimeFromFirstLaunchToNow(), std::chrono::milliseconds::zero());
  // Text that does not parse counts like a missing first launch: the elapsed time is zero, not an
  // error.
  Preferences::SetString(ZBSDKManager::FirstLaunchKey, "not a date");
  EXPECT_EQ(Api().GetTimeFromFirstLaunchToNow(), std::chrono::milliseconds::zero());
  EXPECT_TRUE(Api().IsNewUserUUID()) << "before start-up";
  // Removes the bad text so that start-up begins with no first launch stored; the cases below then
  // measure from kStartMs.
  Preferences::DeleteKey(ZBSDKManager::FirstLaunchKey);

  ScriptedPlatform::script.useOnlineData = true;
  DataStruct::LoginData data;
  data.gameConfig = DataStruct::GameConfig{};
  ScriptedPlatform::script.loginData = data;
  Api().Init();
  EXPECT_FALSE(Api().IsNewUser()) << "no rule in the configuration";
  // Only the local data changes here, so the new rule takes effect once SetLoginData hands it
  // over.
  data.gameConfig->user_ad_rule = DataStruct::UserAdRule{};
  data.gameConfig->user_ad_rule->new_user_ad_time = 2;
  Platform()->SetLoginData(data);

  struct Case {
    std::int64_t afterMs;
    bool isNew;
  };
  // The rule's 2 is in hours: 2 x 3,600,000 = 7,200,000 ms. One second earlier, at 7,199,000, the
  // player is still new; at exactly 7,200,000 no longer, so the limit itself is excluded.
  for (const Case& c : {Case{0, true}, Case{7'199'000, true}, Case{7'200'000, false}, Case{3 * kDayMs, false}}) {
    SCOPED_TRACE(c.afterMs);
    SetClock(kStartMs + c.afterMs);
    EXPECT_EQ(Api().GetTimeFromFirstLaunchToNow(), std::chrono::milliseconds(c.afterMs));
    EXPECT_EQ(Api().IsNewUser(), c.isNew);
  }
  EXPECT_TRUE(Api().IsNewUserUUID()) << "the identifier was made in this run";
}

TEST_F(ZBSDKManagerValues, LaunchTimesReadBackOnlyInTheirOwnForm) {
  // 2024 is a leap year, so February 29 parses, while the same day in 2023 is refused below. The
  // other bad texts try an hour of 24, trailing text, a date without a time and another date
  // order.
  const auto time = LaunchTime::Parse("2024-02-29 23:59:58");
  ASSERT_TRUE(time);
  EXPECT_EQ(LaunchTime::Format(*time), "2024-02-29 23:59:58");
  EXPECT_EQ(LaunchTime::FormatDate(*time), "2024-02-29");
  for (const char* bad : {"", "2023-02-29 10:00:00", "2024-01-01 24:00:00", "2024-01-01 10:00:00 extra", "2024-01-01",
                          "01/02/2024 10:00:00"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(LaunchTime::Parse(bad));
  }
}

TEST_F(ZBSDKManagerValues, SavingToTheAlbumNeedsATexture) {
  Api().Init();
  std::string failure;
  Api().SaveImageToAlbum(
      nullptr, [] { FAIL() << "no texture cannot succeed"; }, [&](const std::string& text) { failure = text; });
  EXPECT_EQ(failure, "texture is null");
  Api().SaveImageToAlbum(nullptr, nullptr, nullptr);  // no callbacks: nothing happens
  // Has to stay ahead of the call with a texture, which logs this very line; here it covers both
  // calls without one.
  EXPECT_FALSE(log.Contains("ZBSDK.SDK.SaveImageToAlbum"));
  Api().SaveImageToAlbum(std::make_shared<Engine::Texture2D>(), nullptr, nullptr);
  EXPECT_TRUE(log.Contains("ZBSDK.SDK.SaveImageToAlbum")) << "a texture goes to the platform";
}

TEST_F(ZBSDKManagerValues, TheFileObjectComesFromThePlatformOnce) {
  EXPECT_NE(ZB::File(), nullptr) << "a plain one before start-up";
  // Asking before start-up must not fill this field, or the plain object would already hold the
  // place that the platform's object takes after Init.
  EXPECT_EQ(Api()._File, nullptr);
  Api().Init();
  const auto file = ZB::File();
  EXPECT_EQ(Api()._File, file);
  EXPECT_EQ(ZB::File(), file);
  EXPECT_EQ(ZB::SDK(), Api().GetSDK());
  EXPECT_EQ(&ZB::API(), &Api());
  EXPECT_EQ(&ZB::Storager(), &StoragerManager::Instance());
  EXPECT_EQ(&ZB::Archives(), &ArchivesManager::Instance());
  EXPECT_NE(ZB::Gravity(), nullptr);
}

TEST_F(ZBSDKManagerValues, PlainFileAccessActsOnTheDeviceFileSystem) {
  ZBFileBase file;
  const std::string root = file.GetRootDirectory();
  EXPECT_EQ(root, data.Path().string());
  const std::string folder = root + "/saves/deep";
  file.CreateDirectory(folder);
  EXPECT_TRUE(file.ExistsDirectory(folder));
  file.Save(folder + "/a.txt", std::string("first"));
  // The second text holds a character of two bytes in UTF-8, so the read also shows that such
  // bytes come back unchanged.
  file.Save(folder + "/a.txt", std::string("héllo"));
  EXPECT_EQ(file.Read(folder + "/a.txt"), "héllo") << "a save replaces the whole file";
  // A 0 would end a C string and 255 never occurs in UTF-8, so these bytes survive only if the
  // data is handled as binary.
  file.Save(folder + "/b.bin", std::vector<std::uint8_t>{0, 1, 255});
  EXPECT_EQ(file.ReadAllBytes(folder + "/b.bin"), (std::vector<std::uint8_t>{0, 1, 255}));
  EXPECT_TRUE(file.ExistsFile(folder + "/a.txt"));
  EXPECT_FALSE(file.ExistsFile(folder)) << "a folder is not a file";
  file.DeleteFile(folder + "/a.txt");
  EXPECT_FALSE(file.ExistsFile(folder + "/a.txt"));
  EXPECT_EQ(file.Read(folder + "/a.txt"), "") << "a missing file reads as nothing";
  // The folder still contains deep/b.bin, so the delete has to take nested contents along.
  file.DeleteDirectory(root + "/saves");
  EXPECT_FALSE(file.ExistsDirectory(root + "/saves"));
  // Save does not create missing parent folders. The failure shows in the log and is not thrown,
  // or the test would stop here.
  file.Save(root + "/no/such/folder/c.txt", std::string("x"));
  EXPECT_TRUE(log.Contains("ZBSDK.ZBFileBase.Save.fail " + root + "/no/such/folder/c.txt cannot write"));
}

TEST_F(ZBSDKManagerValues, AsynchronousReadsGoThroughTheHttpClient) {
  Api().Init();
  ZBFileBase file;
  // Characters a URL would otherwise end or decode the path at.
  const std::string path = data.Path().string() + "/a b#1?%20.txt";
  file.Save(path, std::string("payload"));
  std::string text;
  std::vector<std::uint8_t> bytes;
  std::string failure;
  // The named action type selects the text or the bytes form of ReadAsync. The callbacks fill the
  // locals above while StepUntil steps frames.
  file.ReadAsync(path, ZBFileBase::TextAction([&](const std::string& t) { text = t; }),
                 [&](const std::string& e) { failure = "text: " + e; });
  file.ReadAsync(path, ZBFileBase::BytesAction([&](const std::vector<std::uint8_t>& b) { bytes = b; }),
                 [&](const std::string& e) { failure = "bytes: " + e; });
  bool missing = false;
  file.ReadAsync(data.Path().string() + "/missing.txt", ZBFileBase::TextAction([](const std::string&) {}),
                 [&](const std::string&) { missing = true; });
  // Waits for all three results together. If one of the first two reads fails, its result stays
  // empty, the wait runs out and the stored failure text is printed.
  ASSERT_TRUE(StepUntil([&] { return !text.empty() && !bytes.empty() && missing; })) << failure;
  EXPECT_EQ(text, "payload");
  EXPECT_EQ(bytes.size(), 7u);
}

}  // namespace
}  // namespace ZembraSDK

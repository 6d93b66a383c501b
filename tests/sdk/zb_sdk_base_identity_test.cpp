/*
 * Checks which identity the SDK reports and which answers it draws from stored preferences and the
 * login configuration: the identifier, the request headers, vibration, privacy, age and level
 * tracking. A test first prepares the stored keys or the login data, then calls Init, a setter or
 * a query, and compares the result with what is stored afterwards. Stored values outlast the
 * component, so the tables delete a key before each row. Where both sources have a say, as with
 * privacy and verification, an answer already stored on the device wins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/device.h"
#include "engine/storage/preferences.h"
#include "framework/utility/random.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/storager_manager.h"
#include "tests/sdk/sdk_base_fixture.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;

class ZBSDKBaseIdentity : public SdkBaseFixture {};

bool IsIdentifier(const std::string& id) {
  // The parameter is unsigned char because isalnum has undefined behaviour for negative values,
  // which a plain char can hold.
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); });
}

TEST_F(ZBSDKBaseIdentity, TheIdentifierIsDrawnOnceStoredAndKeptOnLaterRuns) {
  EXPECT_TRUE(sdk->IsNewUserUUID()) << "new until Init says otherwise";
  sdk->Init();
  const std::string first = sdk->GetUUID();
  EXPECT_TRUE(IsIdentifier(first)) << first;
  EXPECT_TRUE(sdk->IsNewUserUUID());
  EXPECT_EQ(Preferences::GetString("zembra_sdk_openid_uuid"), first);

  Restart();
  // From here on the test uses a new component in place of sdk, so the identifier can only come
  // from the preferences.
  auto* again = world->CreateObject("ZembraSDK")->AddComponent<PlainPlatform>();
  again->Init();
  EXPECT_EQ(again->GetUUID(), first);
  EXPECT_FALSE(again->IsNewUserUUID());
}

TEST_F(ZBSDKBaseIdentity, IdentifiersDoNotFollowTheSeededGameRandom) {
  // Two devices whose game random was seeded alike still get different identifiers.
  std::vector<std::string> drawn;
  // The seed is the same in all fifty rounds, so identifiers drawn from the game random would come
  // out equal.
  for (int device = 0; device < 50; ++device) {
    ZembraFramework::Utility::Random::SetSeed(7);
    // Without a stored identifier CreateUID has to draw a new one.
    Preferences::DeleteKey("zembra_sdk_openid_uuid");
    sdk->CreateUID();
    drawn.push_back(sdk->GetUUID());
  }
  // std::unique finds only neighbouring duplicates, so the list is sorted first. Getting end back
  // means that nothing was removed.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end());
  // All 62 characters turn up across the draws, and nothing else.
  std::string seen;
  // 50 identifiers of 32 characters give 1600 draws over 62 characters, about 26 for each, so a
  // missing character would point to the alphabet and not to chance.
  for (const auto& id : drawn) seen += id;
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  // Written in character code order, digits then capitals then small letters, because seen was
  // sorted that way.
  EXPECT_EQ(seen, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

TEST_F(ZBSDKBaseIdentity, TheHeaderSetCarriesTheIdentityInItsOrder) {
  Engine::Device::Facts().deviceUniqueIdentifier = "device-1";
  sdk->Init();
  using Header = ZBSDKBase::HttpHeader;
  // The headers are a list of pairs, so their order is compared too. The device identifier goes
  // out as openid, while device is sent empty.
  const Header expected = {
      {"Content-Type", "application/json"},
      {"channel", ZBEditorConfig::PlatformString},
      {"platform", ZBEditorConfig::Platform},
      {"umid", ZBEditorConfig::UMID},
      {"uuid", sdk->GetUUID()},
      {"device", ""},
      {"openid", "device-1"},
      {"userTag", ""},
  };
  EXPECT_EQ(sdk->GetHttpHeader(), expected);

  Preferences::SetString("zb_userTag", "t1");
  ZBEditorConfig::PlatformString = "qq";
  // No second Init comes before this, so the header set must be built from current values at each
  // call.
  const Header later = sdk->GetHttpHeader();
  EXPECT_EQ(later[1], (std::pair<std::string, std::string>{"channel", "qq"}));
  EXPECT_EQ(later[7], (std::pair<std::string, std::string>{"userTag", "t1"}));
}

TEST_F(ZBSDKBaseIdentity, TheVibrationSwitchIsReadAtInitAndItsSetterStoresAndApplies) {
  // The stored value is inverted: 0 means vibration is on and 1 means off. Only 0 or a missing key
  // opens it, so 2 counts as off.
  const struct {
    const char* name;
    int stored;  // -1: absent
    bool open;
  } cases[] = {{"absent", -1, true}, {"on", 0, true}, {"off", 1, false}, {"any other value", 2, false}};
  const std::string key = StoragerManager::Instance().switchVibrateKey;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences::DeleteKey(key);
    if (c.stored >= 0) Preferences::SetInt(key, c.stored);
    sdk->Init();
    EXPECT_EQ(sdk->IsOpenVibrate(), c.open);
  }
  sdk->SetIsOpenVibrate(false);
  // The default of -1 is neither of the two stored values, so a setter that wrote nothing would be
  // noticed.
  EXPECT_EQ(Preferences::GetInt(key, -1), 1);
  EXPECT_FALSE(sdk->IsOpenVibrate());
  log.Clear();
  // Both calls are refused while the switch is off, and each leaves its own log line.
  sdk->VibrateShort();
  sdk->VibrateLong();
  EXPECT_EQ(log.Count("ZBSDK.isOpenVibrate = False"), 2u);
  sdk->SetIsOpenVibrate(true);
  EXPECT_EQ(Preferences::GetInt(key, -1), 0);
  log.Clear();
  sdk->VibrateShort();
  EXPECT_FALSE(log.Contains("ZBSDK.isOpenVibrate = False"));
}

TEST_F(ZBSDKBaseIdentity, SwitchesReadFromTheConfigurationAndTheStoredAnswers) {
  // Starts from a default configuration and lets the caller change only the fields under test.
  auto config = [](auto set) {
    DataStruct::GameConfig c;
    set(c);
    return c;
  };
  StoragerManager& storage = StoragerManager::Instance();

  // Without login data.
  EXPECT_FALSE(sdk->IsPrivacy());
  EXPECT_FALSE(sdk->IsRealName());
  EXPECT_EQ(sdk->GetAge(), 16);
  EXPECT_FALSE(sdk->LevelTrack());
  EXPECT_FALSE(sdk->GetGameConfig());
  EXPECT_FALSE(sdk->GetAscribeto());

  sdk->SetLoginData(DataStruct::LoginData{});
  EXPECT_FALSE(sdk->IsPrivacy()) << "login data without a configuration";
  // The age falls back to 16 both without login data and without a configuration.
  EXPECT_EQ(sdk->GetAge(), 16);

  sdk->SetLoginData(WithConfig(config([](auto& c) { c.isprotocol = 0; })));
  EXPECT_TRUE(sdk->IsPrivacy());
  sdk->SetLoginData(WithConfig(config([](auto& c) { c.isprotocol = 1; })));
  EXPECT_FALSE(sdk->IsPrivacy());
  // isprotocol is 0 again, which alone would ask for consent, so the false below comes from the
  // stored answer.
  sdk->SetLoginData(WithConfig(config([](auto& c) {
    c.isprotocol = 0;
    c.isVerified = true;
  })));
  storage.SetInt(storage.zb_isPrivacy, 1);
  EXPECT_FALSE(sdk->IsPrivacy()) << "the player already accepted";
  // The stored privacy answer has no effect on the real name check, which has its own key.
  EXPECT_TRUE(sdk->IsRealName());
  storage.SetInt(storage.zb_isVerified, 1);
  EXPECT_FALSE(sdk->IsRealName()) << "already verified on this device";

  // 0 to 3 map to ages 0, 8, 12 and 16; values outside that range fall back to 16.
  const std::pair<int, int> ages[] = {{0, 0}, {1, 8}, {2, 12}, {3, 16}, {5, 16}, {-1, 16}};
  for (const auto& [appropriate, age] : ages) {
    SCOPED_TRACE(appropriate);
    sdk->SetLoginData(WithConfig(config([&](auto& c) { c.AgeAppropriate = appropriate; })));
    EXPECT_EQ(sdk->GetAge(), age);
  }

  // The text itself is compared: 0100 has the same numeric value as 100 and is still off.
  const std::pair<const char*, bool> tracks[] = {{"100", true}, {"99", false}, {"", false}, {"0100", false}};
  for (const auto& [trackNum, on] : tracks) {
    SCOPED_TRACE(trackNum);
    sdk->SetLoginData(WithConfig(config([&](auto& c) { c.trackNum = trackNum; })));
    EXPECT_EQ(sdk->LevelTrack(), on);
  }

  sdk->SetLoginData(WithConfig(config([](auto& c) { c.ascribeto = DataStruct::ClassAscribeto{.lvcount = 4}; })));
  ASSERT_TRUE(sdk->GetAscribeto());
  EXPECT_EQ(sdk->GetAscribeto()->lvcount, 4);
}

TEST_F(ZBSDKBaseIdentity, TheLevelTrackingLotteryIsDrawnOncePerDevice) {
  // The rows use only settings with a certain result, since a number between 0 and 100 would leave
  // it to the draw. Text that is not a number throughout stores 0, so 100% loses although it
  // begins with 100.
  const struct {
    const char* name;
    bool withConfig;
    const char* trackNum;
    int stored;
  } cases[] = {
      {"no login data", false, "", 0}, {"always", true, "100", 1},       {"never", true, "0", 0},
      {"empty", true, "", 0},          {"not a number", true, "abc", 0}, {"trailing text", true, "100%", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A stored result prevents a new draw, so each row needs the key gone.
    Preferences::DeleteKey("CanLevelTrack");
    sdk->_loginData.reset();
    if (c.withConfig) {
      DataStruct::GameConfig config;
      config.trackNum = c.trackNum;
      sdk->SetLoginData(WithConfig(config));
    }
    sdk->SetCanLevelTrack();
    // The default of -1 tells a stored 0 from no entry: a lost draw is written down as well.
    EXPECT_EQ(Preferences::GetInt("CanLevelTrack", -1), c.stored);
  }
  // Drawn already: a later configuration does not redraw.
  DataStruct::GameConfig always;
  always.trackNum = "100";
  sdk->SetLoginData(WithConfig(always));
  // The last row left 0 in the store. A new draw at 100 would turn it into 1.
  sdk->SetCanLevelTrack();
  EXPECT_EQ(Preferences::GetInt("CanLevelTrack", -1), 0);
}

TEST_F(ZBSDKBaseIdentity, TheRootObjectSurvivesSceneLoads) {
  EXPECT_TRUE(root->GetScene()->IsPersistent());
  EXPECT_EQ(sdk->GetRuntimePlatform(), 11);
}

}  // namespace
}  // namespace ZembraSDK

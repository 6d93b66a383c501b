/*
 * Checks the storage wrapper that writes a value to local preferences and hands it on to the
 * archive pool for the cloud. The tests write through the wrapper and then look at all three
 * places: the wrapper, the raw preferences and the pool. The key may gain the game name as a
 * prefix on the way, and keys used directly bypass both the prefix and the pool. Writes made
 * before the pool exists are remembered and handed over when it is first used, which is why the
 * last test has a fixture that leaves the pool alone.
 */
#include "sdk/core/storager_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "framework/audio/audio_manager.h"
#include "sdk/core/sdk_config.h"
#include "sdk/services/archives_manager.h"
#include "tests/support/restore_setting.h"
#include "tests/support/test_world.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;

class StoragerManagerTest : public Testing::TestWorld {
 protected:
  // The running world's, so a restart gives a new one.
  static StoragerManager& storage() { return StoragerManager::Instance(); }
  // The running world's, so a restart gives a new one.
  static ArchivesManager& archives() { return ArchivesManager::Instance(); }

  // A case may prefix the keys.
  Testing::RestoreSetting<bool> addPrefix{SDKConfig::ArchivesAddPrefix};
  Testing::RestoreSetting<std::string> gameName{SDKConfig::GameName};
};

// These names are the keys of data already saved on devices, so a changed spelling would make old
// values unreachable. The mixed case counts as well: zb_switchBGMKey has a small s,
// zb_SwitchVibrateKey a capital one.
TEST_F(StoragerManagerTest, TheKeyTableSpellsEveryStoredName) {
  const StoragerManager& s = storage();
  struct Row {
    const std::string& field;
    const char* stored;
  };
  const std::vector<Row> rows = {
      {s.zb_login_times, "zb_login_times"},
      {s.zb_login_days, "zb_login_days"},
      {s.zb_cur_login_date, "zb_cur_login_date"},
      {s.zb_isVerified, "zb_isVerified"},
      {s.zb_isPrivacy, "zb_isPrivacy"},
      {s.switchBGMKey, "zb_switchBGMKey"},
      {s.switchEffectAudioKey, "zb_SwitchEffectAudioKey"},
      {s.switchVibrateKey, "zb_SwitchVibrateKey"},
      {s.bgmVolumeKey, "zb_bgmVolumeKey"},
      {s.effectVolumeKey, "zb_effectVolumeKey"},
      {s.zb_cur_level, "zb_cur_level"},
      {s.zb_cur_level_model, "zb_cur_level_model"},
      {s.intersTime, "zb_show_inters_times"},
      {s.rewardTime, "zb_show_reward_times"},
      {s.bannerTime, "zb_show_banner_times"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    EXPECT_EQ(row.field, row.stored);
  }
}

TEST_F(StoragerManagerTest, WrapperKeysArePrefixedWithTheGameNameWhenAsked) {
  struct Case {
    const char* name;
    bool prefix;
    std::string gameName;
    // The key expected in local storage. With the switch on it is the game name followed directly
    // by the key, g1 + zb_login_times; an empty name leaves the key as it is.
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"default settings", false, "", "zb_login_times"},
      {"name without the switch", false, "g1", "zb_login_times"},
      {"prefix on", true, "g1", "g1zb_login_times"},
      {"prefix on, no name", true, "", "zb_login_times"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Three of the cases share one stored key, so a value left by an earlier case could otherwise
    // pass for this one's.
    ASSERT_TRUE(Preferences::DeleteAll());
    SDKConfig::ArchivesAddPrefix = c.prefix;
    SDKConfig::GameName = c.gameName;

    storage().SetInt(storage().zb_login_times, 3);
    // The default of -1 differs from the written 3, so a value stored under another key shows up
    // as a mismatch.
    EXPECT_EQ(Preferences::GetInt(c.stored, -1), 3);
    ASSERT_TRUE(archives().Pooled(c.stored));
    // The leading 1 marks an integer. The pool entry carries the prefixed key, the same one local
    // storage uses.
    EXPECT_EQ(*archives().Pooled(c.stored), (Category{1, c.stored, 3}));
    EXPECT_EQ(storage().GetInt(storage().zb_login_times, 0), 3);
    EXPECT_TRUE(storage().HasKey(storage().zb_login_times));

    storage().DeleteKey(storage().zb_login_times);
    EXPECT_FALSE(Preferences::HasKey(c.stored));
    EXPECT_FALSE(archives().Pooled(c.stored)) << "the pending archive value goes too";
    EXPECT_FALSE(storage().HasKey(storage().zb_login_times));
    EXPECT_EQ(storage().GetInt(storage().zb_login_times, 0), 0);
    EXPECT_EQ(storage().GetInt(storage().zb_cur_level, 1), 1) << "a never-written key reads as the default";
  }
}

TEST_F(StoragerManagerTest, EveryWrapperWriteReachesThePoolAfterTheLocalStore) {
  SDKConfig::ArchivesAddPrefix = true;
  SDKConfig::GameName = "g1";
  storage().SetString(storage().zb_cur_login_date, "2024-05-06");
  storage().SetInt(storage().rewardTime, 2);
  storage().SetFloat("rank_city", 1.5f);
  storage().SetInt(storage().rewardTime, 2);  // unchanged values are handed on too

  EXPECT_EQ(storage().GetString(storage().zb_cur_login_date, ""), "2024-05-06");
  EXPECT_EQ(Preferences::GetString("g1zb_cur_login_date"), "2024-05-06");
  // 1.5 has an exact binary form, so comparing floats for equality is sound here.
  EXPECT_EQ(storage().GetFloat("rank_city", 0), 1.5f);
  // Four writes leave three entries, in the order of first writing, because a repeated key updates
  // its entry. The leading number gives the type of the value: 0 for text, 1 for an integer and 2
  // for a float.
  EXPECT_EQ(archives().Pool(), (std::vector<Category>{{0, "g1zb_cur_login_date", std::string("2024-05-06")},
                                                      {1, "g1zb_show_reward_times", 2},
                                                      {2, "g1rank_city", 1.5f}}));
}

TEST_F(StoragerManagerTest, DirectKeysAreNeitherPrefixedNorPooled) {
  SDKConfig::ArchivesAddPrefix = true;
  SDKConfig::GameName = "g1";
  Engine::GameObject* object = world->CreateObject("AudioManager");
  auto* audio = object->AddComponent<ZembraFramework::AudioManager>();
  // One frame lets the new component start before its switch is used.
  Step();
  audio->SetSwitchBGMAudio(false);
  // Turning the music off stores 1, so the stored number stands for "off". It is found under the
  // bare key although the prefix is switched on.
  EXPECT_EQ(Preferences::GetInt(storage().switchBGMKey, -1), 1);
  EXPECT_FALSE(Preferences::HasKey("g1zb_switchBGMKey"));
  EXPECT_TRUE(Preferences::HasKey(storage().bgmVolumeKey));
  EXPECT_TRUE(archives().Pool().empty());
}

// Nothing here touches the archive pool before the test does.
class StoragerManagerBeforeThePool : public Testing::TestWorld {
 protected:
  // The running world's, so a restart gives a new one.
  static StoragerManager& storage() { return StoragerManager::Instance(); }
};

TEST_F(StoragerManagerBeforeThePool, WritesBeforeThePoolIsFirstUsedAreHandedOverWhenItRegisters) {
  storage().SetInt(storage().rewardTime, 1);
  storage().SetString(storage().zb_cur_login_date, "2024-05-06");
  storage().SetFloat("rank_city", 1.5f);
  // Written and deleted before the pool exists, so this key must be missing from what is handed
  // over.
  storage().SetInt("dropped", 4);
  storage().DeleteKey("dropped");
  // A second write to the first key keeps its place at the front, and the pool receives the later
  // value, 3.
  storage().SetInt(storage().rewardTime, 3);
  // Changed behind the wrapper's back: the pool gets what local storage holds now.
  Preferences::SetFloat("rank_city", 2.5f);

  // This first use creates the pool and triggers the handover; everything above ran without one.
  ArchivesManager& archives = ArchivesManager::Instance();
  // Values are read from local storage at the handover, so rank_city arrives as 2.5 and not as the
  // 1.5 that went through the wrapper.
  const std::vector<Category> handedOver = {
      {1, "zb_show_reward_times", 3}, {0, "zb_cur_login_date", std::string("2024-05-06")}, {2, "rank_city", 2.5f}};
  EXPECT_EQ(archives.Pool(), handedOver);
  // Start-up reloads the pool from disk: the handed-over keys are noted there too.
  archives.Init();
  // If the handed-over keys were held in memory alone, the reload would have emptied the pool at
  // this point.
  EXPECT_EQ(archives.Pool(), handedOver);
  // From now on writes go straight to the pool, once each.
  storage().SetInt("later", 5);
  // Three handed-over entries and the new one make four; a repeated handover must not add to them.
  EXPECT_EQ(archives.Pool().size(), 4u);
}

}  // namespace
}  // namespace ZembraSDK

/*
 * Checks what Device reports about the machine: the facts it detects, overrides written into them,
 * and the language and data folder it takes from environment variables. Device::Facts gives access
 * to one shared, writable record, and Device::Reset puts detected values back into it, so the
 * tests call Reset after changing the environment. RestoreEnv undoes those changes and resets once
 * more. The last test turns locale names into languages and does not use the record.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>

namespace Engine {
namespace {

// Puts an environment variable back (or unsets it again) as the case ends, so
// that later cases detect the machine's own facts.
class RestoreEnv {
 public:
  explicit RestoreEnv(const char* name) : name(name) {
    // Copied at once, since a later setenv or unsetenv may invalidate the pointer getenv returned.
    if (const char* value = getenv(name)) kept = value;
  }
  RestoreEnv(const RestoreEnv&) = delete;
  RestoreEnv& operator=(const RestoreEnv&) = delete;
  ~RestoreEnv() {
    // A variable that was unset before is removed again, not left empty. The last argument of
    // setenv lets it overwrite the test's value.
    if (kept)
      setenv(name, kept->c_str(), 1);
    else
      unsetenv(name);
    Device::Reset();
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name;
  std::optional<std::string> kept;
};

TEST(Device, OverridesHoldUntilReset) {
  // A world ended before this case leaves its data folder in the facts.
  Device::Reset();
  DeviceFacts& facts = Device::Facts();
  // A copy, whereas facts refers to the shared record that the next lines overwrite.
  const DeviceFacts detected = facts;
  facts.language = SystemLanguage::Japanese;
  facts.internetReachability = NetworkReachability::NotReachable;
  facts.graphicsVendorId = 0x8086;
  facts.systemMemoryMB = 7999;
  facts.deviceUniqueIdentifier = "fixed";
  facts.persistentDataPath = "/tmp/world";

  EXPECT_EQ(Device::Facts().language, SystemLanguage::Japanese);
  EXPECT_EQ(Device::Facts().internetReachability, NetworkReachability::NotReachable);
  EXPECT_EQ(Device::Facts().graphicsVendorId, 0x8086);
  EXPECT_EQ(Device::Facts().deviceUniqueIdentifier, "fixed");

  Device::Reset();
  EXPECT_EQ(Device::Facts().graphicsVendorId, detected.graphicsVendorId);
  EXPECT_EQ(Device::Facts().systemMemoryMB, detected.systemMemoryMB);
  EXPECT_EQ(Device::Facts().deviceUniqueIdentifier, detected.deviceUniqueIdentifier);
  EXPECT_EQ(Device::Facts().persistentDataPath, detected.persistentDataPath);
}

TEST(Device, DetectedFactsAreSane) {
  const DeviceFacts& facts = Device::Facts();
  EXPECT_GE(facts.processorCount, 1);
  EXPECT_GT(facts.systemMemoryMB, 0);
  EXPECT_EQ(facts.graphicsMemoryMB, 0);
  EXPECT_EQ(facts.graphicsVendorId, 0);
  EXPECT_FALSE(facts.deviceModel.empty());
  EXPECT_FALSE(facts.operatingSystem.empty());
  EXPECT_EQ(facts.operatingSystemFamily, OperatingSystemFamily::Linux);
  EXPECT_EQ(facts.platform, RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(facts.isEditor);
  EXPECT_EQ(facts.streamingAssetsPath.filename(), "StreamingAssets");
  EXPECT_LT(facts.qualityLevel, static_cast<int>(facts.qualityLevelNames.size()));

  ASSERT_EQ(facts.deviceUniqueIdentifier.size(), 32u);
  EXPECT_TRUE(std::all_of(facts.deviceUniqueIdentifier.begin(), facts.deviceUniqueIdentifier.end(),
                          [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }));
  // Detects afresh and must arrive at the same identifier, so it holds from one detection to the
  // next.
  EXPECT_EQ(Device::Detect().deviceUniqueIdentifier, facts.deviceUniqueIdentifier);
}

TEST(Device, LanguageAndDataFolderFollowTheEnvironment) {
  // The elements are built in place, as the class cannot be copied. They are destroyed in reverse
  // order, each with a reset, so the last reset sees all five variables restored.
  const RestoreEnv kept[] = {RestoreEnv("LC_ALL"), RestoreEnv("LC_MESSAGES"), RestoreEnv("LANG"),
                             RestoreEnv("XDG_DATA_HOME"), RestoreEnv("HOME")};
  // LC_ALL outranks LANG, so zh_TW wins over de_DE. An absolute XDG_DATA_HOME is used as the base
  // of the data folder.
  setenv("LC_ALL", "zh_TW.UTF-8", 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  Device::Reset();
  EXPECT_EQ(Device::Facts().language, SystemLanguage::ChineseTraditional);
  EXPECT_EQ(Device::Facts().persistentDataPath, "/srv/data/eater");

  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  // With LC_ALL and LC_MESSAGES gone, LANG still says de_DE and decides. A relative XDG_DATA_HOME
  // is passed over, and the folder falls back to .local/share under HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", "/home/player", 1);
  Device::Reset();
  EXPECT_EQ(Device::Facts().language, SystemLanguage::German);
  EXPECT_EQ(Device::Facts().persistentDataPath, "/home/player/.local/share/eater");
}

TEST(SystemLanguage, FromLocaleNames) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // The encoding after the dot and the modifier after the @ do not matter, nor does letter case,
  // as KO_kr shows. For Chinese the region chooses between simplified and traditional, and a bare
  // zh stays plain Chinese. C and POSIX mean English, but a language that is not recognised gives
  // Unknown.
  const Case cases[] = {
      {"", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"en_GB.UTF-8", SystemLanguage::English},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"fr_FR@euro", SystemLanguage::French},
      {"pt_BR.utf8", SystemLanguage::Portuguese},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"KO_kr", SystemLanguage::Korean},
      {"sw_KE", SystemLanguage::Unknown},
      {"garbage\xff", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language);
  }
  EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
}

}  // namespace
}  // namespace Engine

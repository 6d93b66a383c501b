/*
 * Checks the static preference calls with no store bound, while one is bound and after it is
 * unbound. Binding is process-wide state, so a test that binds a store must unbind it, or later
 * tests would reach it.
 */
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/log/log.h"
#include "engine/storage/preference_store.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Returns an empty path on failure, because ASSERT macros need a void function; the caller asserts
// instead.
fs::path TemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "prefs-facade-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

TEST(Preferences, WithoutAStoreReadsGiveDefaultsAndWritesFailWithOneError) {
  LogCapture capture;
  EXPECT_FALSE(Preferences::SetInt("Level", 2));
  EXPECT_FALSE(Preferences::SetString("Skin", "red"));
  EXPECT_FALSE(Preferences::DeleteAll());
  EXPECT_EQ(Preferences::GetInt("Level", 5), 5);
  EXPECT_EQ(Preferences::GetFloat("zb_bgmVolumeKey", 0.5f), 0.5f);
  EXPECT_EQ(Preferences::GetString("Skin", "blue"), "blue");
  EXPECT_FALSE(Preferences::HasKey("Level"));
  // Three refused writes and several reads share one error line.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
}

TEST(Preferences, CallsReachTheBoundStoreUntilItIsUnbound) {
  const fs::path folder = TemporaryFolder();
  ASSERT_FALSE(folder.empty());
  {
    const auto store = PreferenceStore::Open(folder);
    Preferences::Bind(store.get());
    EXPECT_TRUE(Preferences::SetInt("Level", 2));
    EXPECT_TRUE(Preferences::SetFloat("zb_bgmVolumeKey", 0.25f));
    EXPECT_TRUE(Preferences::SetString("Skin", "red"));
    EXPECT_TRUE(Preferences::DeleteKey("Skin"));
    Preferences::Save();
    EXPECT_EQ(store->GetInt("Level"), 2);
    EXPECT_EQ(Preferences::GetFloat("zb_bgmVolumeKey"), 0.25f);
    EXPECT_FALSE(Preferences::HasKey("Skin"));
    // Bind received a raw pointer, so it is cleared before the store is destroyed at the end of
    // this scope.
    Preferences::Bind(nullptr);
  }
  LogCapture capture;
  EXPECT_EQ(Preferences::GetInt("Level", -1), -1);
  EXPECT_FALSE(Preferences::SetInt("Level", 3));
  EXPECT_EQ(capture.Lines().size(), 1u);
  // Still 2: the write of 3 after unbinding reached no file.
  EXPECT_EQ(PreferenceStore::Open(folder)->GetInt("Level"), 2);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace Engine

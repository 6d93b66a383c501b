/*
 * Saves a small texture through the SDK's Android variant with a desktop implementation of the
 * native side, and checks the PNG on disk, the media scan, the log and the callbacks. File names
 * carry the time to the second, so the fixture pins both the clock and the time zone before each
 * test. Save() collects both outcomes in `heard`, which keeps adding up across the saves of a test
 * until a test resets it.
 */
#include "sdk/android/android_save_to_album.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/device/device.h"
#include "engine/device/permissions.h"
#include "sdk/android/zb_android.h"
#include "sdk/platforms/desktop/desktop_native_sdk.h"
#include "tests/sdk/sdk_base_fixture.h"

namespace ZembraSDK {
namespace {

namespace fs = std::filesystem;
using Engine::Permissions;
using Engine::Texture2D;

constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

// Two RGBA pixels, 2 x 1 x 4 = 8 bytes. The second is half transparent, so a round trip that lost
// alpha would change the decoded bytes.
std::shared_ptr<Texture2D> Picture() {
  auto picture = std::make_shared<Texture2D>();
  picture->width = 2;
  picture->height = 1;
  picture->pixels = {255, 0, 0, 255, 0, 0, 255, 128};
  return picture;
}

// What the caller of a save heard.
struct Heard {
  int saved = 0;
  std::vector<std::string> failures;
};

class AndroidSaveToAlbumTest : public SdkBaseFixtureOf<ZBAndroid> {
 protected:
  void SetUp() override {
    SdkBaseFixtureOf::SetUp();
    // The expected names are in UTC; tzset makes the C library take up the changed variable.
    setenv("TZ", "UTC0", 1);
    tzset();
    using namespace std::chrono;
    // The 700 ms must be cut off, not rounded: the expected name ends in 13-04-59, where rounding
    // would give 13-05-00.
    Engine::Device::Facts().pinnedClock = sys_days{2024y / May / 1} + 13h + 4min + 59s + 700ms;
    native = &DesktopNativeSdk::Install();
    Permissions::Reset();
    album = data.Path() / "DCIM" / "Camera";
    // This setting outlives a single fixture, so each test points it at its own data folder. The
    // folder is not created here: a refused save must leave it absent, and a granted one must
    // create it.
    AndroidSaveToAlbum::AlbumFolder = album.string();
  }
  void Save(std::shared_ptr<Texture2D> picture) {
    // The tests read `heard` straight after this call without stepping a frame, so they rely on
    // the callbacks running before it returns.
    sdk->SaveImageToAlbum(
        std::move(picture), [this] { ++heard.saved; },
        [this](const std::string& text) { heard.failures.push_back(text); });
  }
  DesktopNativeSdk* native = nullptr;
  fs::path album;
  Heard heard;
};

TEST_F(AndroidSaveToAlbumTest, WithoutThePermissionThePlayerIsAskedAndTheSaveStops) {
  Save(Picture());
  EXPECT_EQ(Permissions::Requests(), std::vector<std::string>{kWrite});
  EXPECT_TRUE(log.Contains("ZBSDK.SDK.SaveImageToAlbum"));
  EXPECT_TRUE(log.Contains("ZBSDK.SaveImages.fail not ExternalStorageWrite Permission"));
  EXPECT_EQ(heard.saved, 0);
  EXPECT_TRUE(heard.failures.empty());
  EXPECT_FALSE(fs::exists(album));
  EXPECT_TRUE(native->scannedFiles.empty());

  // The player allowed it at the prompt: the next save goes through.
  Permissions::SetGrantOnRequest(true);
  // The grant arrives while this save is asking, yet this save still stops. Only the following one
  // finds the permission in place, which is why the count goes 0, then 1.
  Save(Picture());
  EXPECT_EQ(heard.saved, 0);
  Save(Picture());
  EXPECT_EQ(heard.saved, 1);
}

TEST_F(AndroidSaveToAlbumTest, APictureIsWrittenAsPngScannedAndReported) {
  Permissions::Grant(kWrite);
  const auto picture = Picture();
  Save(picture);
  const fs::path first = album / "image_2024-05-01-13-04-59.png";
  EXPECT_EQ(heard.saved, 1);
  EXPECT_TRUE(heard.failures.empty());
  EXPECT_EQ(native->scannedFiles, std::vector<std::string>{first.string()});
  const auto bytes = Engine::ReadFileBytes(first);
  ASSERT_TRUE(bytes);
  const auto decoded = Texture2D::Decode(*bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 2);
  EXPECT_EQ(decoded->height, 1);
  EXPECT_EQ(decoded->pixels, picture->pixels);

  // A second picture in the same second keeps the first.
  picture->pixels[0] = 7;
  Save(picture);
  const fs::path second = album / "image_2024-05-01-13-04-59_1.png";
  EXPECT_EQ(heard.saved, 2);
  EXPECT_EQ(native->scannedFiles, (std::vector<std::string>{first.string(), second.string()}));
  // The picture was changed before the second save, so equal bytes prove that the first file was
  // not overwritten.
  EXPECT_EQ(*Engine::ReadFileBytes(first), *bytes);
  EXPECT_TRUE(fs::exists(second));
}

TEST_F(AndroidSaveToAlbumTest, FailuresAreLoggedAndReportedOnce) {
  Permissions::Grant(kWrite);
  struct Case {
    const char* name;
    // Runs just before its save and may change the surroundings. The cases share one fixture, so
    // such changes last: the native side removed by the third case is still gone in the fourth.
    std::function<std::shared_ptr<Texture2D>()> prepare;
    std::string failure;  // a part of the failure text
  };
  const std::vector<Case> cases = {
      {"no picture", [] { return nullptr; }, "texture is null"},
      {"pixels that do not fill the picture",
       [] {
         auto picture = Picture();
         // Three bytes where the 2 x 1 picture needs eight.
         picture->pixels.resize(3);
         return picture;
       },
       "could not be encoded"},
      {"no media scanner",
       [] {
         DesktopNativeSdk::Uninstall();
         return Picture();
       },
       "native class not found: android.media.MediaScannerConnection"},
      {"the album is a file",
       [this] {
         // An earlier case may have left a folder here, and a file cannot take the place of a
         // folder.
         fs::remove_all(album);
         data.Write("DCIM/Camera", "not a folder");
         return Picture();
       },
       "DCIM/Camera"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard = {};
    log.Clear();
    auto picture = c.prepare();
    Save(picture);
    EXPECT_EQ(heard.saved, 0);
    // Stops here on a wrong count, because the next lines index the first failure.
    ASSERT_EQ(heard.failures.size(), 1u);
    EXPECT_NE(heard.failures[0].find(c.failure), std::string::npos) << heard.failures[0];
    EXPECT_TRUE(log.Contains("ZBSDK.SaveImages.fail " + heard.failures[0]));
  }
}

}  // namespace
}  // namespace ZembraSDK

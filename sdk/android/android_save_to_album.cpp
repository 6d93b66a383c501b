#include "sdk/android/android_save_to_album.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/bridge/native_bridge.h"
#include "engine/device/permissions.h"
#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "sdk/core/server_time.h"

namespace ZembraSDK {
namespace {

namespace fs = std::filesystem;
using ZembraFramework::Utility::DateTime;
using ZembraFramework::Utility::Debug;

// "image_2024-05-01-13-04-59.png"; a second picture within the same second gets
// "_1", "_2", … so it never overwrites the first.
fs::path NewImagePath(const fs::path& folder) {
  // "yyyy-MM-dd HH:mm:ss" of the local time, with dashes throughout.
  std::string stamp = FormatDateTime(DateTime::TimeStampToTime(DateTime::GetTimeStamp()));
  std::replace_if(
      stamp.begin(), stamp.end(), [](char c) { return c == ' ' || c == ':'; }, '-');
  const std::string stem = "image_" + stamp;
  fs::path path = folder / (stem + ".png");
  for (int n = 1; fs::exists(path); ++n) path = folder / (stem + "_" + std::to_string(n) + ".png");
  return path;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("could not write " + path.string());
}

// Writes the picture into the album and has it indexed; throws with the reason.
void SaveToAlbum(const Engine::Texture2D* texture) {
  const fs::path folder = AndroidSaveToAlbum::AlbumFolder;
  fs::create_directories(folder);
  const fs::path path = NewImagePath(folder);
  if (!texture) throw std::runtime_error("texture is null");
  // Encoded from a copy: the caller's picture may change while the file is written.
  const Engine::Texture2D copy = *texture;
  const std::vector<std::uint8_t> png = copy.EncodeToPNG();
  if (png.empty()) throw std::runtime_error("the picture could not be encoded as PNG");
  WriteFile(path, png);
  // The bridge carries plain values: its Android side adds the current activity,
  // wraps the path in a one-element array and passes no mime types and no listener.
  Engine::NativeBridge::CallStatic("android.media.MediaScannerConnection", "scanFile", {path.string()});
}

}  // namespace

AndroidSaveToAlbum& AndroidSaveToAlbum::GetInstance() {
  return Engine::ServiceLocator::Current().Get<AndroidSaveToAlbum>();
}

void AndroidSaveToAlbum::SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail) {
  _saveSuc = std::move(suc);
  _saveFailed = std::move(fail);
  if (!Engine::Permissions::HasUserAuthorizedPermission(WritePermission)) {
    Engine::Permissions::RequestUserPermission(WritePermission);
    Debug::LogSDK("SaveImages.fail not ExternalStorageWrite Permission");
    return;
  }
  try {
    SaveToAlbum(texture.get());
  } catch (const std::exception& e) {
    const std::string message = e.what();
    Debug::LogSDK("SaveImages.fail " + message);
    if (const TextAction failed = _saveFailed) failed(message);
    return;
  }
  if (const Action saved = _saveSuc) saved();
}

}  // namespace ZembraSDK

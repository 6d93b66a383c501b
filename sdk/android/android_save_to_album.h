#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/service_locator.h"

namespace Engine {
struct Texture2D;
}

namespace ZembraSDK {

// Saves pictures into the device's camera album as PNG files and has the media
// scanner index them, so the gallery shows them at once.
class AndroidSaveToAlbum {
 public:
  using Action = std::function<void()>;
  using TextAction = std::function<void(const std::string&)>;

  static constexpr const char* WritePermission = "android.permission.WRITE_EXTERNAL_STORAGE";
  // The camera album; a desktop run or a test may point it elsewhere.
  static inline std::string AlbumFolder = "/sdcard/DCIM/Camera";

  static AndroidSaveToAlbum& GetInstance();

  // Without the storage permission the player is asked for it and the save
  // stops there, with neither callback called. Otherwise suc once the file is
  // written and scanned, or fail with the reason.
  void SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail);

  // The pending save.
  Action _saveSuc;
  TextAction _saveFailed;

 private:
  friend class Engine::ServiceLocator;
  AndroidSaveToAlbum() = default;
};

}  // namespace ZembraSDK

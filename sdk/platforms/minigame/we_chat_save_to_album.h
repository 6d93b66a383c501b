#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/service_locator.h"

namespace Engine {
struct Texture2D;
}

namespace ZembraSDK {

// Saves a picture to the album through the WeChat host's file system. The
// picture is encoded as JPEG and the callbacks kept for the host's answer.
// Inside the host (the browser build on WeChat) the file is written to its
// user folder and handed to wx.saveImageToPhotosAlbum; without it neither
// callback runs.
class WeChatSaveToAlbum {
 public:
  using Action = std::function<void()>;
  using TextAction = std::function<void(const std::string&)>;

  static WeChatSaveToAlbum& Instance();

  void SaveImageToAlbum(const std::shared_ptr<Engine::Texture2D>& texture, Action suc, TextAction fail);

  // What would be handed to the host's file system.
  std::vector<std::uint8_t> _jpg;
  Action _suc;
  TextAction _fail;

 private:
  friend class Engine::ServiceLocator;
  WeChatSaveToAlbum() = default;
};

}  // namespace ZembraSDK

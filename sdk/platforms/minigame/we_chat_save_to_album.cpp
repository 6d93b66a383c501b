/*
 * Keeps the latest album request in one shared instance; a new request replaces the earlier
 * picture and callbacks.
 */
#include "sdk/platforms/minigame/we_chat_save_to_album.h"

#include <utility>

#include "engine/assets/texture.h"

namespace ZembraSDK {

WeChatSaveToAlbum& WeChatSaveToAlbum::Instance() {
  static WeChatSaveToAlbum instance;
  return instance;
}

void WeChatSaveToAlbum::SaveImageToAlbum(const std::shared_ptr<Engine::Texture2D>& texture, Action suc,
                                         TextAction fail) {
  _suc = std::move(suc);
  _fail = std::move(fail);
  // A null texture clears the bytes of the previous picture.
  _jpg = texture ? texture->EncodeToJPG() : std::vector<std::uint8_t>{};
}

}  // namespace ZembraSDK

/*
 * Encodes a texture as JPG and has the WeChat host write it to a file and save that to the photo
 * album. The callbacks wait in members until the host answers.
 */
#include "sdk/platforms/minigame/we_chat_save_to_album.h"

#include <utility>

#include "engine/assets/texture.h"
#include "sdk/platforms/minigame/mini_game_host.h"

namespace ZembraSDK {

WeChatSaveToAlbum& WeChatSaveToAlbum::Instance() { return Engine::ServiceLocator::Current().Get<WeChatSaveToAlbum>(); }

void WeChatSaveToAlbum::SaveImageToAlbum(const std::shared_ptr<Engine::Texture2D>& texture, Action suc,
                                         TextAction fail) {
  _suc = std::move(suc);
  _fail = std::move(fail);
  _jpg = texture ? texture->EncodeToJPG() : std::vector<std::uint8_t>{};
  if (_jpg.empty()) return;
  MiniGameHost::CallWithFile("wx", "saveImageToPhotosAlbum", "album.jpg", _jpg.data(), _jpg.size(),
                             [this](bool ok, const std::string& json) {
                               if (ok && _suc) _suc();
                               // On failure the caller receives the host's error as unparsed JSON
                               // text.
                               if (!ok && _fail) _fail(json);
                             });
}

}  // namespace ZembraSDK

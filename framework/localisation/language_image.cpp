/*
 * Puts the current language's sprite for a key on an image. FindTarget looks up the image once,
 * and Refresh fetches the sprite anew each time it is called.
 */
#include "framework/localisation/language_image.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "framework/localisation/language_manager.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {
void RegisterLanguageImage() {
  Engine::RegisterComponent<LanguageImage>(
      "LanguageImage",
      {Engine::Field("_key", &LanguageImage::_key), Engine::Field("_nativeSize", &LanguageImage::_nativeSize)});
}

void LanguageImage::FindTarget() { _image = GetGameObject().GetComponent<Engine::Image>(); }

void LanguageImage::Refresh() {
  Engine::Image* image = _image.Get();
  if (!image) {
    Utility::Debug::LogSDK("LanguageImage.SetData.error Image = null");
    return;
  }
  // The false picks the game's image folder rather than the SDK's.
  auto sprite = LanguageManager::Instance().GetSprite(_key, false);
  if (!sprite) {
    Utility::Debug::LogSDK("LanguageImage.SetData.error sp = null");
    // Leaves the previous sprite showing, so a missing translation does not blank the image.
    return;
  }
  image->sprite = std::move(sprite);
  // Must follow the assignment, as the size is taken from the new sprite.
  if (_nativeSize) image->SetNativeSize();
}

}  // namespace ZembraFramework

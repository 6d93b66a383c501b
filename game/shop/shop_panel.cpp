/*
 * Plays the click sound and then switches its own game object on or off, so Open may be called on
 * an object that is inactive.
 */
#include "game/shop/shop_panel.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "game/audio/audio_manager.h"

void RegisterShopPanel() {
  Engine::RegisterComponent<ShopPanel>(
      "ShopPanel", {}, {Engine::Operation("Open", &ShopPanel::Open), Engine::Operation("Close", &ShopPanel::Close)});
}

void ShopPanel::Open() {
  PlayGameSound("Click");
  GetGameObject().SetActive(true);
}

void ShopPanel::Close() {
  PlayGameSound("Click");
  GetGameObject().SetActive(false);
}

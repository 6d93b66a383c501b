#include "game/shop/shop_panel.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "game/audio/audio_manager.h"

namespace {
const Engine::Registration<ShopPanel> registration{
    "ShopPanel", {}, {Engine::Operation("Open", &ShopPanel::Open), Engine::Operation("Close", &ShopPanel::Close)}};
}  // namespace

void ShopPanel::Open() {
  PlayGameSound("Click");
  GetGameObject().SetActive(true);
}

void ShopPanel::Close() {
  PlayGameSound("Click");
  GetGameObject().SetActive(false);
}

/*
 * Colours the body from the stored skin number at start, and again whenever the shop calls Apply.
 */
#include "game/shop/player_skin.h"

#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"

void RegisterPlayerSkin() {
  Engine::RegisterComponent<PlayerSkin>(
      "PlayerSkin", {Engine::Field("skinColors", &PlayerSkin::skinColors), Engine::Field("body", &PlayerSkin::body)});
}

void PlayerSkin::OnStart() { Apply(Engine::Preferences::GetInt("Skin", 0)); }

void PlayerSkin::Apply(int skin) {
  Engine::Renderer* renderer = body.Get();
  // The number is used directly as an index, so three colours allow 0 to 2.
  if (!renderer || skin < 0 || skin >= static_cast<int>(skinColors.size())) return;
  renderer->GetMaterial().color = skinColors[skin];
}

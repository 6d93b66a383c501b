/*
 * Handles the menu's buttons: each plays the click sound, and the video and scene buttons then
 * pass their request on to the SDK or the world.
 */
#include "game/level/menu_manager.h"

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "game/audio/audio_manager.h"
#include "sdk/core/zb_sdk_manager.h"

void RegisterMenuManager() {
  // The component has no stored fields, hence the empty list; its methods are registered by name
  // as operations.
  Engine::RegisterComponent<MenuManager>(
      "MenuManager", {},
      {Engine::Operation("ShowRewardVideo", &MenuManager::ShowRewardVideo),
       Engine::Operation("RateUs", &MenuManager::RateUs), Engine::Operation("MoreGames", &MenuManager::MoreGames),
       Engine::Operation("OpenScene", &MenuManager::OpenScene)});
}

void MenuManager::ShowRewardVideo() {
  PlayGameSound("Click");
  // The menu's video grants nothing.
  ZembraSDK::ZBSDKManager::Instance().ShowReward([] {}, nullptr);
}

void MenuManager::RateUs() { PlayGameSound("Click"); }

void MenuManager::MoreGames() { PlayGameSound("Click"); }

// The index goes to the world unchanged, so the button must be set up with the index of an
// existing scene.
void MenuManager::OpenScene(int index) {
  PlayGameSound("Click");
  Engine::World::Current().LoadScene(index);
}

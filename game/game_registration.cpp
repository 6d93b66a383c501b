#include "game/game_registration.h"

#include "sdk/sdk_registration.h"

// How to add a component type to the game:
//  1. next to its definition (its .cpp), write its registration function:
//       void RegisterRotate() {
//         Engine::RegisterComponent<Rotate>("Rotate", {Engine::Field("speed", &Rotate::speed)});
//       }
//  2. declare it below and call it in RegisterGameComponents.
void RegisterAudioManager();         // game/audio/audio_manager.cpp
void RegisterFadeColliderManager();  // game/eating/fade_collider_manager.cpp
void RegisterObjectsDetector();      // game/eating/objects_detector.cpp
void RegisterGameManager();          // game/level/game_manager.cpp
void RegisterInternetManager();      // game/level/internet_manager.cpp
void RegisterItemsManager();         // game/level/items_manager.cpp
void RegisterLoading();              // game/level/loading.cpp
void RegisterMenuManager();          // game/level/menu_manager.cpp
void RegisterUIManager();            // game/level/ui_manager.cpp
void RegisterCameraFollow();         // game/player/camera_follow.cpp
void RegisterJoystick();             // game/player/joystick.cpp
void RegisterFieldGuard();           // game/player/field_guard.cpp
void RegisterObjectAnimation();      // game/player/object_animation.cpp
void RegisterPlayerController();     // game/player/player_controller.cpp
void RegisterRotate();               // game/scenery/rotate.cpp
void RegisterScroll();               // game/scenery/scroll.cpp
void RegisterSettingPanel();         // game/settings/setting_panel.cpp
void RegisterTimer();                // game/timer/timer.cpp
void RegisterBoss();                 // game/boss/boss.cpp
void RegisterBossManager();          // game/boss/boss_manager.cpp
void RegisterBossTarget();           // game/boss/boss_target.cpp
void RegisterAttackItems();          // game/boss/attack_items.cpp
void RegisterBossAttackEvent();      // game/boss/boss_attack_event.cpp
void RegisterBossPose();             // game/boss/boss_pose.cpp
void RegisterCoinsManager();         // game/coins/coins_manager.cpp
void RegisterCoinsAnimation();       // game/coins/coins_animation.cpp
void RegisterUpgradeManager();       // game/upgrades/upgrade_manager.cpp
void RegisterShopManager();          // game/shop/shop_manager.cpp
void RegisterPlayerSkin();           // game/shop/player_skin.cpp
void RegisterShopPanel();            // game/shop/shop_panel.cpp
void RegisterToastShow();            // game/shop/toast_show.cpp
void RegisterHideOnClick();          // game/level/hide_on_click.cpp
void RegisterCameraFit();            // game/player/camera_fit.cpp

void RegisterGameComponents() {
  ZembraSDK::RegisterSdkComponents();
  // Once per process: registering replaces a type's entry, which live components point at.
  static const bool registered = [] {
    RegisterAudioManager();
    RegisterFadeColliderManager();
    RegisterObjectsDetector();
    RegisterGameManager();
    RegisterInternetManager();
    RegisterItemsManager();
    RegisterLoading();
    RegisterMenuManager();
    RegisterUIManager();
    RegisterCameraFollow();
    RegisterJoystick();
    RegisterFieldGuard();
    RegisterObjectAnimation();
    RegisterPlayerController();
    RegisterRotate();
    RegisterScroll();
    RegisterSettingPanel();
    RegisterTimer();
    RegisterBoss();
    RegisterBossManager();
    RegisterBossTarget();
    RegisterAttackItems();
    RegisterBossAttackEvent();
    RegisterBossPose();
    RegisterCoinsManager();
    RegisterCoinsAnimation();
    RegisterUpgradeManager();
    RegisterShopManager();
    RegisterPlayerSkin();
    RegisterShopPanel();
    RegisterToastShow();
    RegisterHideOnClick();
    RegisterCameraFit();
    return true;
  }();
  (void)registered;
}

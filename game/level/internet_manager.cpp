/*
 * Compares reachability with the panel on every frame. The panel's active flag doubles as the
 * memory of the last state, so the log line and sound come only when the connection goes from
 * present to lost. OnCreate settles which instance does the per-frame checking, and Retry runs the
 * same check on demand.
 */
#include "game/level/internet_manager.h"

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "game/audio/audio_manager.h"

void RegisterInternetManager() {
  Engine::RegisterComponent<InternetManager>("InternetManager",
                                             {Engine::Field("noInternetPanel", &InternetManager::noInternetPanel)},
                                             {Engine::Operation("Retry", &InternetManager::Retry)});
}

void InternetManager::OnCreate() {
  Engine::World& world = Engine::World::Current();
  if (instance.Get() && instance.Get() != this)
    world.Destroy(&GetGameObject());
  else
    instance = this;
  world.KeepAcrossScenes(&GetGameObject());
}

void InternetManager::OnUpdate() {
  // A copy waiting for its removal at the end of the frame stays silent.
  if (instance.Get() == this) CheckInternetConnection();
}

void InternetManager::CheckInternetConnection() {
  Engine::GameObject* panel = noInternetPanel.Get();
  // Without a panel there is no remembered state, so nothing is logged or played either.
  if (!panel) return;
  const bool reachable = Engine::Device::Facts().internetReachability != Engine::NetworkReachability::NotReachable;
  if (reachable) {
    if (panel->ActiveSelf()) panel->SetActive(false);
  } else if (!panel->ActiveSelf()) {
    Engine::Log::Info("No internet connection.");
    panel->SetActive(true);
    PlayGameSound("WifiError");
  }
}

void InternetManager::Retry() {
  PlayGameSound("Click");
  // Asked before the panel is updated, and kept for the sound below: the check stays silent while
  // the panel is already up.
  const bool reachable = Engine::Device::RecheckReachability() != Engine::NetworkReachability::NotReachable;
  CheckInternetConnection();
  // Still offline: the panel stays, and its sound tells the player the try failed.
  if (!reachable) PlayGameSound("WifiError");
}

#include "game/level/ui_manager.h"

#include "engine/core/time.h"
#include "engine/scene/field_codec.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/gi.h"
#include "game/config/game_config.h"

void RegisterUIManager() {
  Engine::RegisterComponent<UIManager>("UIManager", {Engine::Field("Setting", &UIManager::Setting)},
                                       {Engine::Operation("OpenSetting", &UIManager::OpenSetting)});
}

void UIManager::OnEnabled() {
  // A request for the music already playing is ignored, so it runs on across levels.
  if (ZembraFramework::AudioManager* audio = ZembraFramework::GI::Audio()) audio->PlayBGM(GameConfig::Bgm, true);
}

void UIManager::OpenSetting() {
  if (Engine::GameObject* panel = Setting.Get()) panel->SetActive(true);
  Engine::Time::SetTimeScale(0);
}

#include "game/level/ui_manager.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/gi.h"
#include "game/config/game_config.h"

void RegisterUIManager() {
  Engine::RegisterComponent<UIManager>(
      "UIManager", {Engine::Field("Setting", &UIManager::Setting), Engine::Field("music", &UIManager::music)},
      {Engine::Operation("OpenSetting", &UIManager::OpenSetting)});
}

std::string UIManager::LevelMusic() {
  // Looked up, not made: a scene without a UIManager plays the default.
  const UIManager* ui = Engine::World::Current().FindFirst<UIManager>();
  return ui && !ui->music.empty() ? ui->music : GameConfig::Bgm;
}

void UIManager::OnEnabled() {
  // A request for the music already playing is ignored, so it runs on across the levels of one theme.
  if (ZembraFramework::AudioManager* audio = ZembraFramework::GI::Audio()) audio->PlayBGM(LevelMusic(), true);
}

void UIManager::OpenSetting() {
  if (Engine::GameObject* panel = Setting.Get()) panel->SetActive(true);
  Engine::Time::SetTimeScale(0);
}

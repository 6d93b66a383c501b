#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/core/mono_singleton.h"

// The level scene's UI entry points: starts the background music and opens
// the settings panel, freezing game time while it is open.
class UIManager : public Framework::MonoSingleton<UIManager> {
 public:
  Engine::Ref<Engine::GameObject> Setting;
  // The level's own track (its theme's); empty for the game's default music.
  std::string music;

  // The music of the loaded level: its UIManager's track, else the game's default.
  static std::string LevelMusic();

  void OnEnabled() override;
  void OpenSetting();
};

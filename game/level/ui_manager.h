#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/core/mono_singleton.h"

// The level scene's UI entry points: starts the background music and opens
// the settings panel, freezing game time while it is open.
class UIManager : public Framework::MonoSingleton<UIManager> {
 public:
  Engine::Ref<Engine::GameObject> Setting;

  void OnEnabled() override;
  void OpenSetting();
};

#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

// The settings panel: music, sound-effect and vibration switches kept in the
// preference store (0 or absent = on), and the privacy button. Opening it
// freezes game time; closing it resumes.
class SettingPanel : public Engine::Component {
 public:
  // Each switch: its on-state background, shown while on, and its knob.
  Engine::Ref<Engine::GameObject> musicBg;
  Engine::Ref<Engine::Transform> musicS;
  Engine::Ref<Engine::GameObject> soundBg;
  Engine::Ref<Engine::Transform> soundS;
  Engine::Ref<Engine::GameObject> vibrateBg;
  Engine::Ref<Engine::Transform> vibrateS;

  void OnStart() override;
  void OnEnabled() override;

  // Refreshes the switches from storage.
  void Init();
  void Music();
  void Sound();
  void Vibrate();
  void GetPrivacy();
  void Close();
};

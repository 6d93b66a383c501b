/*
 * Backs the settings panel: each switch lives as an integer in the preference store, is mirrored
 * in a GameConfig flag and is drawn as a background plus a knob. Enabling the panel rereads all
 * three from the store, while a tap flips the stored value first and derives the flag and the look
 * from it. Music and Sound also pass the new state to the audio manager.
 */
#include "game/settings/setting_panel.h"

#include "engine/core/time.h"
#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/gi.h"
#include "game/config/game_config.h"
#include "game/level/ui_manager.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_sdk_manager.h"

namespace {

constexpr float kKnobOn = 36.5f;

const ZembraSDK::StoragerManager& Keys() { return ZembraSDK::StoragerManager::Instance(); }

// Off is any value but 0, so a key never written reads as on. The first toggle then stores 1,
// which reads back as off.
bool IsOn(const std::string& key) { return Engine::Preferences::GetInt(key, 0) == 0; }

// Stores 1 over a stored 0 and 0 over anything else; returns whether it is now on.
bool Toggle(const std::string& key) {
  Engine::Preferences::SetInt(key, Engine::Preferences::GetInt(key, 0) == 0 ? 1 : 0);
  return IsOn(key);
}

void ShowSwitch(const Engine::Ref<Engine::GameObject>& background, const Engine::Ref<Engine::Transform>& knob,
                bool on) {
  if (Engine::GameObject* bg = background.Get()) bg->SetActive(on);
  // The knob slides between x = 36.5 and x = -36.5 in its parent's space; y and z are set to 0.
  if (Engine::Transform* k = knob.Get()) k->SetLocalPosition({on ? kKnobOn : -kKnobOn, 0, 0});
}

}  // namespace

void RegisterSettingPanel() {
  Engine::RegisterComponent<SettingPanel>(
      "SettingPanel",
      {Engine::Field("musicBg", &SettingPanel::musicBg), Engine::Field("musicS", &SettingPanel::musicS),
       Engine::Field("soundBg", &SettingPanel::soundBg), Engine::Field("soundS", &SettingPanel::soundS),
       Engine::Field("vibrateBg", &SettingPanel::vibrateBg), Engine::Field("vibrateS", &SettingPanel::vibrateS)},
      {Engine::Operation("Music", &SettingPanel::Music), Engine::Operation("Sound", &SettingPanel::Sound),
       Engine::Operation("Vibrate", &SettingPanel::Vibrate), Engine::Operation("GetPrivacy", &SettingPanel::GetPrivacy),
       Engine::Operation("Close", &SettingPanel::Close)});
}

void SettingPanel::OnStart() { GetGameObject().SetActive(false); }

void SettingPanel::OnEnabled() { Init(); }

// Updates flags and visuals without telling the audio manager; that happens in Music and Sound.
void SettingPanel::Init() {
  GameConfig::IsMusic = IsOn(Keys().switchBGMKey);
  ShowSwitch(musicBg, musicS, GameConfig::IsMusic);
  GameConfig::IsAudio = IsOn(Keys().switchEffectAudioKey);
  ShowSwitch(soundBg, soundS, GameConfig::IsAudio);
  GameConfig::IsVibrate = IsOn(Keys().switchVibrateKey);
  ShowSwitch(vibrateBg, vibrateS, GameConfig::IsVibrate);
}

void SettingPanel::Music() {
  GameConfig::IsMusic = Toggle(Keys().switchBGMKey);
  ZembraFramework::AudioManager* audio = ZembraFramework::GI::Audio();
  if (audio) audio->SetSwitchBGMAudio(GameConfig::IsMusic);
  ShowSwitch(musicBg, musicS, GameConfig::IsMusic);
  // Without an audio manager the choice is still stored and drawn; just the playback is skipped.
  if (!audio) return;
  // Switching off stops the track, so switching on has to request the level's music again by name.
  if (GameConfig::IsMusic)
    audio->PlayBGM(UIManager::LevelMusic(), true);
  else
    audio->StopBGM();
}

void SettingPanel::Sound() {
  GameConfig::IsAudio = Toggle(Keys().switchEffectAudioKey);
  if (ZembraFramework::AudioManager* audio = ZembraFramework::GI::Audio())
    audio->SetSwitchEffectAudio(GameConfig::IsAudio);
  ShowSwitch(soundBg, soundS, GameConfig::IsAudio);
}

void SettingPanel::Vibrate() {
  GameConfig::IsVibrate = Toggle(Keys().switchVibrateKey);
  ShowSwitch(vibrateBg, vibrateS, GameConfig::IsVibrate);
}

void SettingPanel::GetPrivacy() { ZembraSDK::ZBSDKManager::Instance().ShowPrivacy({}); }

void SettingPanel::Close() {
  // Undoes the zero time scale set by UIManager::OpenSetting. The scale becomes 1 whatever it was
  // before, and hiding the panel by another route would leave the game frozen.
  Engine::Time::SetTimeScale(1);
  GetGameObject().SetActive(false);
}

/*
 * Plays music on one AudioSource and effects on another, under volumes and switches kept in
 * Preferences. OnCreate registers the first manager and adds both players; OnStart then loads the
 * stored settings. The setters store each change at once: music follows it immediately, while
 * effects read their switch and volume when they are played. The playback methods do nothing when
 * the player they need is gone.
 */
#include "framework/audio/audio_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"
#include "framework/audio/audio_storage_keys.h"

namespace ZembraFramework {
namespace {
using Engine::Preferences;

constexpr float kFirstRunVolume = 0.8f;

void LogMissing(const std::string& path) { Engine::Log::Error("音效[" + path + "]未找到，请检测"); }
void LogNullClip() { Engine::Log::Error("音效_clip为 null，请检测"); }

// Stored inverted, 0 for on, so a key that was never written reads as its default 0 and means on.
int SwitchValue(bool on) { return on ? 0 : 1; }

}  // namespace

void RegisterAudioManager() { Engine::RegisterComponent<AudioManager>("ZembraFramework.AudioManager"); }

void AudioManager::OnCreate() {
  // A later manager returns before it gets any players, so its references stay empty and its
  // playback calls have no effect.
  if (instance.Get()) return;
  instance = this;
  Engine::World::Current().KeepAcrossScenes(&GetGameObject());
  _audioBackground = GetGameObject().AddComponent<Engine::AudioSource>();
  Engine::AudioSource* effects = GetGameObject().AddComponent<Engine::AudioSource>();
  effects->playOnEnable = false;
  _audioDialog = effects;
}

void AudioManager::OnStart() {
  if (!IsRegistered()) return;
  // 0 means the key is absent, so this is the first run. The setters used in both branches also
  // store what they apply, which gives a first run its saved volumes.
  if (Preferences::GetInt(FirstLaunchKey, 0) != 0) {
    SetVolumeBGM(Preferences::GetFloat(AudioStorageKeys::bgmVolumeKey, 0));
    SetVolumeEffect(Preferences::GetFloat(AudioStorageKeys::effectVolumeKey, 0));
  } else {
    Preferences::SetInt(FirstLaunchKey, 1);
    SetVolumeBGM(kFirstRunVolume);
    SetVolumeEffect(kFirstRunVolume);
  }
  // Both switches are false until here. Effects asked for before OnStart are dropped, and music
  // asked for earlier is set on its player but not started.
  switchEffectAudio = Preferences::GetInt(AudioStorageKeys::switchEffectAudioKey, 0) == 0;
  switchBGM = Preferences::GetInt(AudioStorageKeys::switchBGMKey, 0) == 0;
  if (auto* music = _audioBackground.Get()) music->SetEnabled(switchBGM);
}

void AudioManager::SetVolumeBGM(float value) {
  volume_bg = std::clamp(value, 0.0f, 1.0f);
  if (auto* music = _audioBackground.Get()) music->SetVolume(volume_bg);
  Preferences::SetFloat(AudioStorageKeys::bgmVolumeKey, volume_bg);
}

void AudioManager::SetVolumeEffect(float value) {
  volume_effect = std::clamp(value, 0.0f, 1.0f);
  Preferences::SetFloat(AudioStorageKeys::effectVolumeKey, volume_effect);
}

void AudioManager::SetSwitchEffectAudio(bool on) {
  switchEffectAudio = on;
  Preferences::SetInt(AudioStorageKeys::switchEffectAudioKey, SwitchValue(on));
}

void AudioManager::SetSwitchBGMAudio(bool on) {
  switchBGM = on;
  if (auto* music = _audioBackground.Get()) music->SetEnabled(on);
  Preferences::SetInt(AudioStorageKeys::switchBGMKey, SwitchValue(on));
}

Engine::AudioClipPtr AudioManager::EffectClip(const std::string& effectPath) {
  if (auto it = _effectClips.find(effectPath); it != _effectClips.end()) return it->second;
  Engine::AudioClipPtr clip = Engine::AudioClip::Load(effectPath);
  if (!clip) {
    LogMissing(effectPath);
    return nullptr;
  }
  _effectClips.emplace(effectPath, clip);
  return clip;
}

void AudioManager::Play(const std::string& effectPath) {
  if (!switchEffectAudio || effectPath.empty()) return;
  // Only a found clip is passed on, so a missing file is logged once with its path and not again
  // as a null clip.
  if (Engine::AudioClipPtr clip = EffectClip(effectPath)) Play(clip);
}

void AudioManager::Play(const Engine::AudioClipPtr& _clip) {
  if (!switchEffectAudio) return;
  if (!_clip) return LogNullClip();
  Engine::AudioSource* effects = _audioDialog.Get();
  if (!effects) return;
  // Set before each play because SetVolumeEffect only stores the value and does not touch the
  // player.
  effects->SetVolume(volume_effect);
  effects->SetClip(_clip);
  effects->Play();
}

void AudioManager::PlayOneShot(const std::string& effectPath) {
  if (!switchEffectAudio || effectPath.empty()) return;
  if (Engine::AudioClipPtr clip = EffectClip(effectPath)) PlayOneShot(clip);
}

void AudioManager::PlayOneShot(const Engine::AudioClipPtr& _clip) {
  if (!switchEffectAudio) return;
  if (!_clip) return LogNullClip();
  Engine::AudioSource* effects = _audioDialog.Get();
  if (!effects) return;
  effects->SetVolume(volume_effect);
  effects->PlayOneShot(_clip);
}

void AudioManager::PlayBGM(const std::string& _bgmPath, bool _loop) {
  if (_bgmPath.empty() || _bgmPath == lastBGMPath) return;
  // Remembered before the load, so a missing path is logged at the first request and ignored when
  // it is repeated.
  lastBGMPath = _bgmPath;
  Engine::AudioClipPtr clip = Engine::AudioClip::Load(_bgmPath);
  if (!clip) return LogMissing(_bgmPath);
  Engine::AudioSource* music = _audioBackground.Get();
  if (!music) return;
  music->SetVolume(volume_bg);
  music->SetClip(clip);
  music->SetLoop(_loop);
  // With music off the clip, loop and volume are still set, so SetSwitchBGMAudio(true) has the
  // requested music ready to play.
  if (switchBGM) music->Play();
}

void AudioManager::PlayBGM(const Engine::AudioClipPtr& _clip, bool _loop) {
  Engine::AudioSource* music = _audioBackground.Get();
  if (!music) return;
  // Set even while music is off, as in the overload by path. lastBGMPath is left alone, so it
  // names the last music asked for by path, not necessarily what is playing.
  music->SetClip(_clip);
  music->SetLoop(_loop);
  music->SetVolume(volume_bg);
  if (switchBGM) music->Play();
}

void AudioManager::PauseBGM() {
  if (auto* music = _audioBackground.Get()) music->Pause();
}

void AudioManager::StopBGM() {
  if (auto* music = _audioBackground.Get()) music->Stop();
}

void AudioManager::RestartBGM() {
  if (!switchBGM) return;
  // Plays whatever clip the player holds. After StopBGM this is the way to bring the same music
  // back, since PlayBGM ignores a repeated path.
  if (auto* music = _audioBackground.Get()) music->Play();
}

}  // namespace ZembraFramework

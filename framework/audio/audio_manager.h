#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ZembraFramework {

// The framework's audio service: one player for music, one for effects, a
// volume and an on/off switch for each, kept in the preference store.
// GI::Init creates its persistent object "AudioManager"; the first manager
// created registers itself as Instance, later ones stay inert.
class AudioManager : public Engine::Component {
 public:
  // int, 1 once the first volumes were stored.
  static constexpr std::string_view FirstLaunchKey = "AudioManagerFirstLauch";

  // The registered manager, or null.
  static AudioManager* Instance() { return instance.Get(); }

  // Music player: plays when enabled.
  Engine::Ref<Engine::AudioSource> _audioBackground;
  // Effects player: does not play when enabled.
  Engine::Ref<Engine::AudioSource> _audioDialog;
  // The music last asked for by path.
  std::string lastBGMPath;
  float volume_bg = 1;
  float volume_effect = 1;
  bool switchEffectAudio = false;
  bool switchBGM = false;

  float VolumeBGM() const { return volume_bg; }
  // Clamps to [0, 1], applies it to the music at once and stores it.
  void SetVolumeBGM(float value);
  float VolumeEffect() const { return volume_effect; }
  // Clamps to [0, 1] and stores it; effects take it at their next play.
  void SetVolumeEffect(float value);
  bool SwitchEffectAudio() const { return switchEffectAudio; }
  void SetSwitchEffectAudio(bool on);
  bool SwitchBGMAudio() const { return switchBGM; }
  // Enables or disables the music player; enabling it plays the clip it holds from the start.
  void SetSwitchBGMAudio(bool on);

  // An effect on the effects player, replacing what it played.
  void Play(const std::string& effectPath);
  void Play(const Engine::AudioClipPtr& _clip);
  // An effect over whatever the effects player already plays.
  void PlayOneShot(const std::string& effectPath);
  void PlayOneShot(const Engine::AudioClipPtr& _clip);
  // Music by path; a request for the path last asked for is ignored.
  void PlayBGM(const std::string& _bgmPath, bool _loop);
  void PlayBGM(const Engine::AudioClipPtr& _clip, bool _loop);
  void PauseBGM();
  void StopBGM();
  void RestartBGM();

  void OnCreate() override;
  void OnStart() override;

 private:
  bool IsRegistered() const { return instance.Get() == this; }
  // The effect's clip, or none after the missing-clip log line. Found clips are kept by path so a
  // repeated effect resolves without touching the resource folders; a missing one is looked up (and
  // logged) again each time, so a sound that appears later is still found.
  Engine::AudioClipPtr EffectClip(const std::string& effectPath);

  std::unordered_map<std::string, Engine::AudioClipPtr> _effectClips;

  static inline Engine::Ref<AudioManager> instance;
};

}  // namespace ZembraFramework

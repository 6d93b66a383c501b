#pragma once
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace Engine {

// A player of one clip at a time, with one-shots overlaid on it.
//
// - Play starts the clip from its beginning, replacing what the source played
//   (one-shots go on). A disabled source does not play.
// - Becoming enabled plays the clip when playOnEnable is set and a clip is held;
//   becoming disabled stops everything the source plays.
// - Volume and loop apply at once to what is playing.
class AudioSource : public Component {
 public:
  // Play-when-enabled.
  bool playOnEnable = true;

  const AudioClipPtr& Clip() const { return clip; }
  // Takes effect at the next Play; what is playing goes on.
  void SetClip(AudioClipPtr value) { clip = std::move(value); }
  float Volume() const { return volume; }
  // Clamped to [0, 1].
  void SetVolume(float value);
  bool Loop() const { return loop; }
  void SetLoop(bool value);

  void Play();
  // Plays the clip once over whatever plays, at the source's volume times scale.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  // Stops the clip and the one-shots.
  void Stop();
  // The source's own clip (not a one-shot) is playing.
  bool IsPlaying() const;
  bool IsPaused() const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  // Drops finished one-shots in place so the list keeps its capacity.
  void PruneOneShots();
  // Before another one-shot: prunes only once the list has doubled since the
  // last prune, so many one-shots in one frame cost each the same.
  void PruneOneShotsWhenGrown();

  AudioClipPtr clip;
  float volume = 1;
  bool loop = false;
  VoiceId voice = 0;
  std::vector<OneShot> oneShots;
  size_t pruneAt = 0;
};

}  // namespace Engine

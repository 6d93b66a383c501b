#pragma once
#include <string>

#include "engine/audio/audio_clip.h"

namespace Engine {

// One sound being played by a backend; 0 is no voice.
using VoiceId = int;

struct VoiceRequest {
  // The object whose source asked for it, for reports.
  std::string source;
  AudioClipPtr clip;
  float volume = 1;
  bool loop = false;
  // A one-shot overlays whatever its source already plays.
  bool oneShot = false;
};

// Where sounds go: headless runs record them, a window backend mixes them.
// Sources talk to it only through voices.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts the clip from its beginning.
  virtual VoiceId Start(const VoiceRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  // Started, not stopped, not paused, and (unless looping) not yet at its end.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  // Moves playback on by a frame's unscaled time.
  virtual void Advance(float seconds) = 0;
};

}  // namespace Engine

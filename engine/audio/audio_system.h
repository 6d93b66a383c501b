#pragma once
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/world_system.h"

namespace Engine {

class HeadlessAudioBackend;

// The world's audio output: one backend, headless unless a window backend
// replaces it. Playback moves on by the unscaled frame time, so sounds keep
// going while the game's time scale is 0.
class AudioSystem : public WorldSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // The current world's system.
  static AudioSystem& Current();

  AudioBackend& Backend() { return *backend; }
  // Chosen once, before anything plays (the app picks its output at start-up).
  void SetBackend(std::unique_ptr<AudioBackend> replacement);
  // The recording backend, or null when another backend is in use.
  HeadlessAudioBackend* Headless();

  void EndOfFrame() override;

 private:
  std::unique_ptr<AudioBackend> backend;
};

}  // namespace Engine

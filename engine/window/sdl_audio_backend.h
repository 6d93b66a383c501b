#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace Engine {

// Sound through SDL2_mixer: each voice plays on a mixer channel. Clips are
// converted to the device's format once and kept while the backend lives.
// Start it with Open(); when no device opens, the caller keeps another backend.
class SdlAudioBackend : public AudioBackend {
 public:
  struct Counters {
    int voicesStarted = 0;
    int oneShots = 0;
    // Voices started per clip resource path.
    std::map<std::string, int> startsByClip;
  };

  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Opens the audio device (SDL's audio driver: a real one, or "dummy" in tests);
  // false, with the reason in error, when there is none.
  bool Open(std::string& error);

  VoiceId Start(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void Advance(float seconds) override;

  const Counters& Stats() const { return counters; }
  // The mixer channel a voice plays on, or -1.
  int ChannelOf(VoiceId voice) const;

 private:
  struct Voice {
    int channel = -1;
    AudioClipPtr clip;
    bool loop = false;
    bool paused = false;
    float played = 0;  // seconds since the start, paused time left out
  };
  struct Converted {
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  const Voice* Find(VoiceId id) const;
  bool OwnsChannel(VoiceId id, const Voice& v) const;

  bool open = false;
  int deviceFrequency = 0;
  std::uint16_t deviceFormat = 0;
  int deviceChannels = 0;
  std::map<const AudioClip*, Converted> chunks;
  std::map<VoiceId, Voice> voices;
  std::vector<VoiceId> channelOwner;
  VoiceId nextId = 1;
  Counters counters;
};

}  // namespace Engine

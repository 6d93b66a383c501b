#pragma once
#include <map>
#include <string>

#include "engine/audio/audio_backend.h"

namespace Engine {

// Sound through the page's Web Audio context. Each clip is handed to the
// browser once as an audio buffer; a voice is a buffer source through its own
// gain. Browsers keep a page silent until the visitor first touches, clicks or
// presses a key; the context is resumed on that first gesture, and until then
// voices run silently on the context's clock.
class WebAudioBackend : public AudioBackend {
 public:
  WebAudioBackend();
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  VoiceId Start(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  // The browser plays in real time; nothing to move on.
  void Advance(float) override {}

 private:
  int ClipId(const AudioClip& clip);

  std::map<std::string, int> clips;
  int nextClip = 1;
  VoiceId nextVoice = 1;
};

}  // namespace Engine

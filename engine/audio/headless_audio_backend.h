#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace Engine {

// The backend of headless runs: plays nothing, keeps time, and records every
// request so tests and the scenario runner can see what was played.
class HeadlessAudioBackend : public AudioBackend {
 public:
  enum class Action { Play, PlayOneShot, Pause, Resume, Stop, Volume, Loop };

  struct Record {
    Action action;
    std::string source;
    // The clip's resource path.
    std::string clip;
    float volume = 1;
    bool loop = false;
  };

  struct Voice {
    VoiceRequest request;
    float position = 0;
    bool paused = false;
  };

  VoiceId Start(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void Advance(float seconds) override;

  const std::vector<Record>& Records() const { return records; }
  void ClearRecords() { records.clear(); }
  // The clip paths of every Play and PlayOneShot, in order.
  std::vector<std::string> PlayedClips() const;
  // Voices not yet stopped or finished, by id.
  const std::map<VoiceId, Voice>& Voices() const { return voices; }

 private:
  void Note(Action action, const Voice& voice);

  std::map<VoiceId, Voice> voices;
  std::vector<Record> records;
  VoiceId nextId = 1;
};

std::string_view AudioActionName(HeadlessAudioBackend::Action action);

}  // namespace Engine

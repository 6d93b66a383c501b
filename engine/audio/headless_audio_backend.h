#pragma once
#include <string>
#include <utility>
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
  // Voices not yet stopped or finished, in id order.
  using VoiceList = std::vector<std::pair<VoiceId, Voice>>;
  const VoiceList& Voices() const { return voices; }

 private:
  void Note(Action action, const Voice& voice);
  VoiceList::iterator Find(VoiceId voice);
  VoiceList::const_iterator Find(VoiceId voice) const;

  // Ids only grow, so appending keeps the list sorted; a list rather than a tree, so a
  // one-shot started every frame allocates nothing once the list has grown.
  VoiceList voices;
  std::vector<Record> records;
  VoiceId nextId = 1;
};

std::string_view AudioActionName(HeadlessAudioBackend::Action action);

}  // namespace Engine

/*
 * Simulates playback without sound: Start adds a voice, Advance moves its position and removes it
 * at its end, and the control calls change it in between. Start, Stop and each real change of
 * state add a record, while calls with an unknown id or an unchanged value leave no trace. Voices
 * are kept sorted by id, which Find needs for its binary search.
 */
#include "engine/audio/headless_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::string_view AudioActionName(HeadlessAudioBackend::Action action) {
  using A = HeadlessAudioBackend::Action;
  switch (action) {
    case A::Play:
      return "Play";
    case A::PlayOneShot:
      return "PlayOneShot";
    case A::Pause:
      return "Pause";
    case A::Resume:
      return "Resume";
    case A::Stop:
      return "Stop";
    case A::Volume:
      return "Volume";
    case A::Loop:
      return "Loop";
  }
  return "?";
}

// Copies the voice's current request, so callers change the voice first and then note it: a Volume
// record holds the new volume. Stop notes before erasing, while the voice still exists.
void HeadlessAudioBackend::Note(Action action, const Voice& voice) {
  const auto& r = voice.request;
  records.push_back({action, r.source, r.clip ? r.clip->Path() : std::string(), r.volume, r.loop});
}

HeadlessAudioBackend::VoiceList::iterator HeadlessAudioBackend::Find(VoiceId id) {
  auto it =
      std::lower_bound(voices.begin(), voices.end(), id, [](const auto& v, VoiceId key) { return v.first < key; });
  // lower_bound gives the first id not below the key, so with voices 2 and 5 a search for 3 lands
  // on 5 and must be turned into "not found".
  return it != voices.end() && it->first == id ? it : voices.end();
}

HeadlessAudioBackend::VoiceList::const_iterator HeadlessAudioBackend::Find(VoiceId id) const {
  return const_cast<HeadlessAudioBackend*>(this)->Find(id);
}

// Ids start at 1 and are not reused, so 0 stays free for "no voice" and an old id cannot reach a
// newer sound.
VoiceId HeadlessAudioBackend::Start(const VoiceRequest& request) {
  const VoiceId id = nextId++;
  Voice& voice = voices.emplace_back(id, Voice{request}).second;
  Note(request.oneShot ? Action::PlayOneShot : Action::Play, voice);
  return id;
}

void HeadlessAudioBackend::Stop(VoiceId id) {
  auto it = Find(id);
  if (it == voices.end()) return;
  Note(Action::Stop, it->second);
  voices.erase(it);
}

void HeadlessAudioBackend::SetPaused(VoiceId id, bool paused) {
  auto it = Find(id);
  if (it == voices.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  Note(paused ? Action::Pause : Action::Resume, it->second);
}

void HeadlessAudioBackend::SetVolume(VoiceId id, float volume) {
  auto it = Find(id);
  if (it == voices.end() || it->second.request.volume == volume) return;
  it->second.request.volume = volume;
  Note(Action::Volume, it->second);
}

void HeadlessAudioBackend::SetLoop(VoiceId id, bool loop) {
  auto it = Find(id);
  if (it == voices.end() || it->second.request.loop == loop) return;
  it->second.request.loop = loop;
  Note(Action::Loop, it->second);
}

// A finished or stopped voice is gone from the list, so it is neither playing nor paused;
// AudioSource uses that to drop its one-shots.
bool HeadlessAudioBackend::IsPlaying(VoiceId id) const {
  auto it = Find(id);
  return it != voices.end() && !it->second.paused;
}

bool HeadlessAudioBackend::IsPaused(VoiceId id) const {
  auto it = Find(id);
  return it != voices.end() && it->second.paused;
}

void HeadlessAudioBackend::Advance(float seconds) {
  auto length = [](const Voice& v) { return v.request.clip ? v.request.clip->Length() : 0.0f; };
  for (auto& [id, v] : voices) {
    if (v.paused) continue;
    v.position += seconds;
    // Wraps into the clip, keeping the overshoot: in a 2 s clip, 1.75 plus 0.5 gives 2.25 and
    // becomes 0.25. The length test keeps fmod from dividing by zero.
    if (v.request.loop && length(v) > 0) v.position = std::fmod(v.position, length(v));
  }
  // A finished voice ends quietly, as a sound does; it is not a Stop.
  std::erase_if(voices, [&](const auto& entry) {
    const Voice& v = entry.second;
    // A voice without a clip has length 0 and so ends at the first Advance, unless it is looping
    // or paused.
    return !v.paused && !v.request.loop && v.position >= length(v);
  });
}

std::vector<std::string> HeadlessAudioBackend::PlayedClips() const {
  std::vector<std::string> clips;
  for (const auto& r : records)
    if (r.action == Action::Play || r.action == Action::PlayOneShot) clips.push_back(r.clip);
  return clips;
}

}  // namespace Engine

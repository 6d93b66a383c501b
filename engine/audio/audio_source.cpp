/*
 * Plays one main clip and any number of overlaid one-shots by asking the world's audio backend for
 * voices and keeping their ids. The main voice id is 0 until Play starts a clip; each one-shot
 * keeps its id with its own volume scale, so later changes to volume or pause can reach it. An id
 * outlives the sound it names: a finished main clip leaves its id in place, and the backend is
 * asked whether it still plays. Scene data goes through the same setters as code, and being
 * enabled or disabled leads to Play or Stop.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"

namespace Engine {
namespace {
AudioBackend& Output(const Component& source) { return source.GetWorld().System<AudioSystem>().Backend(); }

// A clip in scene data is its resource path; a missing one reads as no clip.
FieldInfo ClipField() {
  return FieldInfo{"clip",
                   [](Component& c, const DataValue& v, ReferenceResolver&) {
                     if (v.IsNull()) return static_cast<AudioSource&>(c).SetClip(nullptr);
                     // Null is an accepted value meaning no clip; other non-text values are an
                     // error in the scene data, not silence.
                     if (!v.IsText()) throw std::runtime_error("expected a resource path");
                     static_cast<AudioSource&>(c).SetClip(AudioClip::Load(v.AsText()));
                   },
                   [](const Component& c) -> DataValue {
                     const auto& clip = static_cast<const AudioSource&>(c).Clip();
                     return clip ? DataValue(clip->Path()) : DataValue(nullptr);
                   }};
}

// Goes through SetVolume, so a scene value of 1.5 is held, and read back, as 1.
FieldInfo VolumeField() {
  return FieldInfo{"volume",
                   [](Component& c, const DataValue& v, ReferenceResolver& r) {
                     float volume = 1;
                     FieldCodec<float>::Read(volume, v, r);
                     static_cast<AudioSource&>(c).SetVolume(volume);
                   },
                   [](const Component& c) -> DataValue { return static_cast<const AudioSource&>(c).Volume(); }};
}

FieldInfo LoopField() {
  return FieldInfo{
      "loop",
      [](Component& c, const DataValue& v, ReferenceResolver&) { static_cast<AudioSource&>(c).SetLoop(v.AsBool()); },
      [](const Component& c) -> DataValue { return static_cast<const AudioSource&>(c).Loop(); }};
}

}  // namespace

// playOnEnable is bound straight to its member because nothing reads it before OnEnabled; the
// other fields need their setters.
void RegisterAudioSource() {
  RegisterComponent<AudioSource>(
      "AudioSource", {ClipField(), VolumeField(), LoopField(), Field("playOnEnable", &AudioSource::playOnEnable)},
      {Operation("Play", &AudioSource::Play), Operation("Stop", &AudioSource::Stop)});
}

void AudioSource::PruneOneShots() {
  if (oneShots.empty()) return;
  const AudioBackend& out = Output(*this);
  // A paused voice does not count as playing, so both are asked; dropping it would leave UnPause
  // and Stop unable to reach it.
  std::erase_if(oneShots, [&](const OneShot& s) { return !out.IsPlaying(s.voice) && !out.IsPaused(s.voice); });
}

void AudioSource::PruneOneShotsWhenGrown() {
  constexpr size_t kFewest = 16;
  if (oneShots.size() < pruneAt) return;
  PruneOneShots();
  // With 12 one-shots still live the next prune waits for 24 entries; with 5 it waits for 16. The
  // initial 0 makes the first call set this threshold.
  pruneAt = std::max(kFewest, oneShots.size() * 2);
}

void AudioSource::SetVolume(float value) {
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  // The voices already play at this volume: no pass over every one-shot.
  if (clamped == volume) return;
  volume = clamped;
  if (voice == 0 && oneShots.empty()) return;
  AudioBackend& out = Output(*this);
  if (voice) out.SetVolume(voice, volume);
  // Each one-shot keeps its ratio to the source: volume 0.5 with scale 0.4 plays at 0.2.
  for (const auto& s : oneShots) out.SetVolume(s.voice, volume * s.scale);
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  if (voice) Output(*this).SetLoop(voice, loop);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on \"" + GetGameObject().name + "\": cannot play a disabled source");
    return;
  }
  AudioBackend& out = Output(*this);
  if (voice) out.Stop(voice);
  // Cleared before the clip check, so Play without a clip still ends the old sound and leaves no
  // stopped id behind.
  voice = 0;
  if (!clip) return;
  voice = out.Start({GetGameObject().name, clip, volume, loop, false});
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on \"" + GetGameObject().name + "\": cannot play a disabled source");
    return;
  }
  PruneOneShotsWhenGrown();
  // Negative scales become 0, but there is no upper bound, so a scale above 1 can make a one-shot
  // louder than the source's volume.
  const float scale = std::max(volumeScale, 0.0f);
  oneShots.push_back(
      {Output(*this).Start({GetGameObject().name, std::move(oneShot), volume * scale, false, true}), scale});
}

void AudioSource::Pause() {
  if (voice == 0 && oneShots.empty()) return;
  AudioBackend& out = Output(*this);
  if (voice) out.SetPaused(voice, true);
  for (const auto& s : oneShots) out.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
  if (voice == 0 && oneShots.empty()) return;
  AudioBackend& out = Output(*this);
  if (voice) out.SetPaused(voice, false);
  for (const auto& s : oneShots) out.SetPaused(s.voice, false);
}

void AudioSource::Stop() {
  // A source that holds no voices returns before looking up the audio system, which also makes a
  // repeated Stop harmless.
  if (voice == 0 && oneShots.empty()) return;
  AudioBackend& out = Output(*this);
  if (voice) out.Stop(voice);
  for (const auto& s : oneShots) out.Stop(s.voice);
  voice = 0;
  oneShots.clear();
}

bool AudioSource::IsPlaying() const { return voice != 0 && Output(*this).IsPlaying(voice); }

bool AudioSource::IsPaused() const { return voice != 0 && Output(*this).IsPaused(voice); }

void AudioSource::OnEnabled() {
  if (playOnEnable && clip) Play();
}

void AudioSource::OnDisabled() { Stop(); }

}  // namespace Engine

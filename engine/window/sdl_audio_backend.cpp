/*
 * Plays voices on a fixed set of mixer channels. Starting a voice converts its clip on first use,
 * plays the cached chunk and records the voice as the channel's owner. The mixer reuses finished
 * channels by itself, so the other calls check that record before touching a channel. Advance must
 * run regularly, because it keeps the play time and removes voices that have ended.
 */
#include "engine/window/sdl_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/window/alsa_messages.h"

namespace Engine {
namespace {

constexpr int kChannels = 32;

}  // namespace

SdlAudioBackend::SdlAudioBackend() = default;

// Playback halts before the chunks go, because the mixer reads their sample memory while a channel
// plays.
SdlAudioBackend::~SdlAudioBackend() {
  if (!open) return;
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : chunks) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open(std::string& error) {
  if (open) return true;
  RouteAlsaMessagesToLog();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio could not start: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    // Undone here because the destructor does nothing while open is false; a later Open can then
    // start afresh.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may run at another rate or channel count than requested, and ChunkFor converts to
  // what is reported here.
  Mix_QuerySpec(&deviceFrequency, &deviceFormat, &deviceChannels);
  Mix_AllocateChannels(kChannels);
  // Voice ids start at 1, so 0 marks a channel without an owner.
  channelOwner.assign(kChannels, 0);
  open = true;
  return true;
}

// Returns the clip's cached chunk or builds it. Null means an empty clip or a failed conversion;
// failures are not cached, so the next call tries again.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipPtr& clip) {
  if (auto it = chunks.find(clip.get()); it != chunks.end()) return it->second.chunk;
  if (clip->Channels() <= 0 || clip->Frequency() <= 0 || clip->Data().empty()) return nullptr;
  // The clip's float samples as 16-bit, then SDL converts rate, format and channels.
  std::vector<Sint16> pcm(clip->Data().size());
  // Clamping first keeps loud samples from overflowing 16 bits: 1.5 becomes 32767, and 0.5 becomes
  // 16384.
  std::transform(clip->Data().begin(), clip->Data().end(), pcm.begin(),
                 [](float s) { return static_cast<Sint16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(std::min(clip->Channels(), 255)), clip->Frequency(),
                        deviceFormat, static_cast<Uint8>(deviceChannels), deviceFrequency) < 0)
    return nullptr;
  const auto length = static_cast<int>(pcm.size() * sizeof(Sint16));
  Converted converted;
  // SDL converts in place, so the buffer needs room for the largest intermediate step: 2000 bytes
  // with a len_mult of 2 need 4000.
  converted.bytes.resize(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(converted.bytes.data(), pcm.data(), static_cast<size_t>(length));
  cvt.buf = converted.bytes.data();
  cvt.len = length;
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  converted.bytes.resize(static_cast<size_t>(cvt.len_cvt > 0 ? cvt.len_cvt : length));
  // The chunk points into bytes without copying them, so bytes must not be resized from here on.
  // Moving the vector into the map keeps its memory, and with it the pointer, valid.
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
  if (!converted.chunk) return nullptr;
  Mix_Chunk* chunk = converted.chunk;
  chunks.emplace(clip.get(), std::move(converted));
  return chunk;
}

// An id is returned and the voice recorded even when nothing can sound: no open device, no usable
// clip or no free channel. Such a voice has channel -1, and Advance drops it unless it is paused.
VoiceId SdlAudioBackend::Start(const VoiceRequest& request) {
  const VoiceId id = nextId++;
  Voice voice;
  voice.clip = request.clip;
  voice.loop = request.loop;
  counters.voicesStarted += 1;
  if (request.oneShot) counters.oneShots += 1;
  if (request.clip) counters.startsByClip[request.clip->Path()] += 1;
  Mix_Chunk* chunk = open && request.clip ? ChunkFor(request.clip) : nullptr;
  if (chunk) {
    voice.channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    if (voice.channel >= 0 && voice.channel < static_cast<int>(channelOwner.size())) {
      channelOwner[static_cast<size_t>(voice.channel)] = id;
      // Set on every start, since a channel keeps the volume of its previous sound. A volume of
      // 0.5 gives half of MIX_MAX_VOLUME.
      Mix_Volume(voice.channel, static_cast<int>(std::lround(std::clamp(request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    } else {
      voice.channel = -1;
    }
  }
  voices.emplace(id, std::move(voice));
  return id;
}

const SdlAudioBackend::Voice* SdlAudioBackend::Find(VoiceId id) const {
  auto it = voices.find(id);
  return it == voices.end() ? nullptr : &it->second;
}

// A voice's stored channel can be out of date: once its sound ends, Start may give the channel to
// a newer voice. Without this check, stopping the old voice would silence the new one.
bool SdlAudioBackend::OwnsChannel(VoiceId id, const Voice& v) const {
  return v.channel >= 0 && channelOwner[static_cast<size_t>(v.channel)] == id;
}

int SdlAudioBackend::ChannelOf(VoiceId id) const {
  const Voice* v = Find(id);
  return v && OwnsChannel(id, *v) ? v->channel : -1;
}

void SdlAudioBackend::Stop(VoiceId id) {
  auto it = voices.find(id);
  if (it == voices.end()) return;
  if (OwnsChannel(id, it->second)) {
    Mix_HaltChannel(it->second.channel);
    channelOwner[static_cast<size_t>(it->second.channel)] = 0;
  }
  voices.erase(it);
}

void SdlAudioBackend::SetPaused(VoiceId id, bool paused) {
  auto it = voices.find(id);
  if (it == voices.end()) return;
  it->second.paused = paused;
  if (!OwnsChannel(id, it->second)) return;
  if (paused)
    Mix_Pause(it->second.channel);
  else
    Mix_Resume(it->second.channel);
}

void SdlAudioBackend::SetVolume(VoiceId id, float volume) {
  const Voice* v = Find(id);
  if (v && OwnsChannel(id, *v))
    Mix_Volume(v->channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::SetLoop(VoiceId id, bool loop) {
  auto it = voices.find(id);
  if (it == voices.end() || it->second.loop == loop) return;
  Voice& v = it->second;
  v.loop = loop;
  // A looping channel cannot stop looping in place: let it end with the current pass.
  if (!loop && OwnsChannel(id, v) && v.clip && v.clip->Length() > 0) {
    const float length = v.clip->Length();
    // With a 2 second clip played for 5 seconds, 1 second of the current pass is left, so the
    // channel expires in 1000 ms.
    const float left = length - std::fmod(v.played, length);
    Mix_ExpireChannel(v.channel, std::max(1, static_cast<int>(std::lround(left * 1000))));
  }
}

bool SdlAudioBackend::IsPlaying(VoiceId id) const {
  const Voice* v = Find(id);
  // The mixer counts a paused channel as playing, so the paused flag is checked as well.
  return v && OwnsChannel(id, *v) && !v->paused && Mix_Playing(v->channel) != 0;
}

bool SdlAudioBackend::IsPaused(VoiceId id) const {
  const Voice* v = Find(id);
  return v && v->paused;
}

void SdlAudioBackend::Advance(float seconds) {
  for (auto it = voices.begin(); it != voices.end();) {
    Voice& v = it->second;
    if (!v.paused) v.played += seconds;
    const bool owns = OwnsChannel(it->first, v);
    if (owns && !v.paused && Mix_Playing(v.channel) == 0) {
      // Looping switched on after a plain start: go round again.
      if (v.loop && v.clip) {
        // Replaying on the same channel keeps its owner and volume.
        if (Mix_Chunk* chunk = ChunkFor(v.clip); chunk && Mix_PlayChannel(v.channel, chunk, -1) >= 0) {
          ++it;
          continue;
        }
      }
      channelOwner[static_cast<size_t>(v.channel)] = 0;
      it = voices.erase(it);
      continue;
    }
    // Either the voice never got a channel or a newer voice has taken it.
    if (!owns && !v.paused) {
      it = voices.erase(it);
      continue;
    }
    ++it;
  }
}

}  // namespace Engine

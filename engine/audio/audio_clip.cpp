/*
 * Turns ".wav" resources into shared clips, at most one live cache entry per file. Load resolves
 * the path to a file, looks in the cache, and only on a miss reads the bytes, decodes them with
 * ReadWav and stores the clip. Failures are not cached, so a later Load tries the file again.
 */
#include "engine/audio/audio_clip.h"

#include <map>

#include "engine/assets/resources.h"
#include "engine/audio/wav_reader.h"
#include "engine/log/log.h"

namespace Engine {
namespace {

std::map<std::filesystem::path, std::shared_ptr<const AudioClip>>& Cache() {
  static std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> cache;
  return cache;
}

std::string LastSegment(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Members are set in declaration order: name is cut from the already stored path, and frames is
// counted before the samples are moved out of data.
AudioClip::AudioClip(std::string resourcePath, WavData data)
    : path(std::move(resourcePath)),
      name(LastSegment(path)),
      channels(data.channels),
      frequency(data.sampleRate),
      frames(data.FrameCount()),
      samples(std::move(data.samples)) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
  auto file = Resources::Find(resourcePath, {".wav"});
  if (!file) return nullptr;
  if (auto it = Cache().find(*file); it != Cache().end()) return it->second;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) {
    Log::Error("AudioClip: cannot read " + file->string());
    return nullptr;
  }
  WavReadResult wav = ReadWav(*bytes);
  if (!wav.data) {
    Log::Error("AudioClip: " + std::string(resourcePath) + " is not a playable sound: " + wav.error);
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(std::string(resourcePath), std::move(*wav.data));
  Cache().emplace(*file, clip);
  return clip;
}

// Clips still held elsewhere live on; the next Load of the same file decodes it again into a
// separate clip.
void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace Engine

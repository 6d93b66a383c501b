#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct WavData;

// A sound loaded from resources. Clips are shared and immutable: whoever holds
// the pointer may play it; a null pointer is "no clip".
class AudioClip {
 public:
  // The clip at a resource path ("Audio/Click", a ".wav" file below a resource
  // root). None when there is no such file; none and an error log line when
  // the file cannot be read as a sound. Loaded clips are cached by file.
  static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
  static void ClearCache();

  AudioClip(std::string resourcePath, WavData data);
  ~AudioClip();

  // The resource path it was loaded from.
  const std::string& Path() const { return path; }
  // The last segment of the path ("Click").
  const std::string& Name() const { return name; }
  int Channels() const { return channels; }
  int Frequency() const { return frequency; }
  // Sample frames per channel.
  int Samples() const { return frames; }
  float Length() const { return frequency > 0 ? static_cast<float>(frames) / frequency : 0.0f; }
  // Interleaved samples in [-1, 1].
  const std::vector<float>& Data() const { return samples; }

 private:
  std::string path;
  std::string name;
  int channels = 0;
  int frequency = 0;
  int frames = 0;
  std::vector<float> samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/wav_reader.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

const fs::path kGenerated = ZEMBRA_GENERATED_ASSETS_DIR;

struct Level {
  float peak = 0;
  float rmsDb = 0;
  // How far the last sample is from the first: a click when a track loops.
  float seam = 0;
  float last = 0;
  int frames = 0;
};

Level Measure(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  WavReadResult read = ReadWav(bytes);
  EXPECT_TRUE(read.data) << read.error;
  Level level;
  if (!read.data || read.data->samples.empty()) return level;
  const std::vector<float>& s = read.data->samples;
  double sum = 0;
  for (float v : s) {
    level.peak = std::max(level.peak, std::abs(v));
    sum += static_cast<double>(v) * v;
  }
  level.rmsDb = static_cast<float>(10 * std::log10(sum / static_cast<double>(s.size())));
  level.seam = std::abs(s.back() - s.front());
  level.last = std::abs(s.back());
  level.frames = read.data->FrameCount();
  EXPECT_EQ(read.data->channels, 1);
  return level;
}

WavData Read(const std::string& clip) {
  std::ifstream in(kGenerated / (clip + ".wav"), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  WavReadResult read = ReadWav(bytes);
  EXPECT_TRUE(read.data) << clip << ": " << read.error;
  return read.data ? *read.data : WavData{};
}

// Zero crossings per second between two times: a measure of pitch.
float CrossingRate(const WavData& wav, float from, float to) {
  const std::vector<float>& s = wav.samples;
  const size_t begin = std::min(s.size(), static_cast<size_t>(from * static_cast<float>(wav.sampleRate)));
  const size_t end = std::min(s.size(), static_cast<size_t>(to * static_cast<float>(wav.sampleRate)));
  int crossings = 0;
  for (size_t i = begin + 1; i < end; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  return to > from ? static_cast<float>(crossings) / (to - from) : 0;
}

bool IsMusic(const fs::path& file) {
  const std::string name = file.generic_string();
  return name.find("/Audio/Music/") != std::string::npos || file.stem() == "Bg";
}

// Every clip the build synthesized: none reaches full scale, effects and
// music each sit within one loudness band (so none drowns the others), an
// effect ends in silence and a music track loops without a click.
TEST(GeneratedSoundsTest, EveryClipIsNormalizedWithoutClipping) {
  int effects = 0;
  int tracks = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(kGenerated)) {
    if (e.path().extension() != ".wav") continue;
    SCOPED_TRACE(e.path().string());
    const Level level = Measure(e.path());
    EXPECT_LE(level.peak, 0.75f) << "headroom below full scale";
    if (IsMusic(e.path())) {
      ++tracks;
      EXPECT_GE(level.peak, 0.35f);
      EXPECT_GE(level.rmsDb, -26.0f);
      EXPECT_LE(level.rmsDb, -14.0f);
      EXPECT_GE(level.frames, 22050 * 4) << "a loop long enough not to nag";
      EXPECT_LT(level.seam, 0.02f);
    } else {
      ++effects;
      EXPECT_GE(level.peak, 0.6f);
      EXPECT_GE(level.rmsDb, -24.0f);
      EXPECT_LE(level.rmsDb, -6.0f);
      EXPECT_LT(level.last, 0.01f) << "ends in silence, no click";
    }
  }
  EXPECT_GE(effects, 15);
  EXPECT_GE(tracks, 4);
}

TEST(GeneratedSoundsTest, EachThemeHasItsTrackAndEatingFallsInPitchWithSize) {
  for (const char* theme : {"Park", "Kitchen", "Town", "Harbour"}) {
    SCOPED_TRACE(theme);
    EXPECT_TRUE(fs::exists(kGenerated / "Audio/Music" / (std::string(theme) + ".wav")));
  }
  // A bigger item's gulp crosses zero less often: it is lower.
  float previous = 1e9f;
  for (const char* eat : {"Audio/Eat", "Audio/Eat2", "Audio/Eat3", "Audio/Eat4"}) {
    SCOPED_TRACE(eat);
    const float rate = CrossingRate(Read(eat), 0, 1);
    EXPECT_LT(rate, previous);
    previous = rate;
  }
}

// The end of a fight reads by ear: the victory jingle climbs, the defeat
// jingle (the retry panel's) sinks, and each lasts long enough to be a tune.
TEST(GeneratedSoundsTest, VictoryClimbsAndDefeatSinks) {
  const struct {
    const char* clip;
    float openFrom, openTo, closeFrom, closeTo;
    bool rises;
  } jingles[] = {
      {"Audio/Win", 0.02f, 0.1f, 0.34f, 0.43f, true},
      {"Audio/Retry", 0.02f, 0.18f, 0.9f, 1.15f, false},
  };
  for (const auto& j : jingles) {
    SCOPED_TRACE(j.clip);
    const WavData wav = Read(j.clip);
    EXPECT_GE(wav.FrameCount(), wav.sampleRate / 2) << "half a second at least";
    const float opening = CrossingRate(wav, j.openFrom, j.openTo);
    const float closing = CrossingRate(wav, j.closeFrom, j.closeTo);
    if (j.rises) {
      EXPECT_GT(closing, opening * 1.2f);
    } else {
      EXPECT_LT(closing, opening * 0.85f);
    }
  }
}

}  // namespace
}  // namespace Engine

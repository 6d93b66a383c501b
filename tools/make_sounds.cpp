// Writes the game's sounds as small WAV files synthesized at build time, so the
// repository holds no binary audio and real recordings can replace them file by
// file. Run by the build:
//   make_sounds OUT_DIR PATH...
// writes OUT_DIR/PATH.wav for each PATH this generator knows (16-bit mono).
// Every clip is normalized to a fixed peak below full scale, so none clips and
// effects sit at one loudness; music tracks loop without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr float kEffectPeak = 0.7f;  // about -3 dBFS
constexpr float kMusicPeak = 0.45f;  // under the effects it plays beneath
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

enum class Wave { Sine, Triangle, Square, Noise };

// One synthesized voice: a pitch glide from `hertz` to `toHertz`, a linear
// attack, then an exponential decay; the last few milliseconds fade to zero.
struct Note {
  float start = 0;
  float seconds = 0.1f;
  float hertz = 440;
  float toHertz = 0;  // 0: no glide
  Wave wave = Wave::Sine;
  float gain = 1;
  float attack = 0.005f;
  float decay = 0;  // per second; 0 holds the level
};

struct Clip {
  std::vector<float> samples;
  bool loops = false;
};

// A fixed-seed generator, so every build writes the same bytes.
struct Lcg {
  std::uint32_t state = 0x2545F491u;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
  }
};

float Oscillate(Wave wave, float phase, Lcg& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 4 * std::abs(phase - std::floor(phase + 0.5f)) - 1;
    case Wave::Square:
      // Three odd harmonics: the hollow tone of a square without its harsh edge.
      return std::sin(kTwoPi * phase) + std::sin(3 * kTwoPi * phase) / 3 + std::sin(5 * kTwoPi * phase) / 5;
    case Wave::Noise:
      return noise.Next();
  }
  return 0;
}

// Mixes a note into the clip. A looping clip wraps the note's tail to its
// start, so the loop point has no seam.
void Add(Clip& clip, const Note& n) {
  Lcg noise;
  const int first = static_cast<int>(n.start * kSampleRate);
  const int count = static_cast<int>(n.seconds * kSampleRate);
  const int size = static_cast<int>(clip.samples.size());
  const float release = 0.008f * kSampleRate;
  float phase = 0;
  float lowpass = 0;
  for (int i = 0; i < count; ++i) {
    int at = first + i;
    if (clip.loops) at %= size;
    if (at >= size) break;
    const float t = static_cast<float>(i) / kSampleRate;
    const float progress = static_cast<float>(i) / static_cast<float>(count);
    const float hertz = n.toHertz > 0 ? n.hertz * std::pow(n.toHertz / n.hertz, progress) : n.hertz;
    phase += hertz / kSampleRate;
    phase -= std::floor(phase);
    float v = Oscillate(n.wave, phase, noise);
    if (n.wave == Wave::Noise) {
      // A one-pole low-pass whose cut-off follows the note's pitch: a thud
      // low, a crunch high.
      const float a = std::min(1.0f, kTwoPi * hertz / kSampleRate);
      lowpass += a * (v - lowpass);
      v = lowpass * 2;
    }
    const float envelope =
        std::min({1.0f, t / n.attack, static_cast<float>(count - i) / release}) * std::exp(-n.decay * t);
    clip.samples[at] += n.gain * envelope * v;
  }
}

Clip Silence(float seconds, bool loops = false) {
  Clip c;
  c.samples.assign(static_cast<size_t>(seconds * kSampleRate), 0.0f);
  c.loops = loops;
  return c;
}

float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// A gulp: a falling blip over a short crunch. A bigger item sounds lower.
Clip Eat(float hertz) {
  Clip c = Silence(0.18f);
  Add(c, {.seconds = 0.14f, .hertz = hertz, .toHertz = hertz * 0.55f, .wave = Wave::Sine, .decay = 14});
  Add(c, {.seconds = 0.05f, .hertz = hertz * 3, .wave = Wave::Noise, .gain = 0.35f, .decay = 60});
  return c;
}

// A run of notes, each `step` seconds after the last.
Clip Arpeggio(const std::vector<int>& notes, float step, float noteSeconds, Wave wave, float decay, float tail = 0.1f) {
  Clip c = Silence(step * static_cast<float>(notes.size() - 1) + noteSeconds + tail);
  for (size_t i = 0; i < notes.size(); ++i) {
    const float at = step * static_cast<float>(i);
    Add(c, {.start = at, .seconds = noteSeconds, .hertz = Midi(notes[i]), .wave = wave, .decay = decay});
    Add(c, {.start = at,
            .seconds = noteSeconds,
            .hertz = Midi(notes[i] + 12),
            .wave = Wave::Sine,
            .gain = 0.25f,
            .decay = decay * 1.5f});
  }
  return c;
}

Clip Grow() {
  Clip c = Arpeggio({72, 76, 79, 84}, 0.06f, 0.2f, Wave::Triangle, 10);
  Add(c, {.seconds = 0.35f, .hertz = 300, .toHertz = 900, .wave = Wave::Sine, .gain = 0.4f, .decay = 6});
  return c;
}

Clip Coin() {
  Clip c = Silence(0.32f);
  Add(c, {.seconds = 0.07f, .hertz = Midi(83), .wave = Wave::Square, .gain = 0.6f});
  Add(c, {.start = 0.07f, .seconds = 0.24f, .hertz = Midi(88), .wave = Wave::Square, .gain = 0.6f, .decay = 9});
  return c;
}

// A bright tick as one coin lands in the wallet.
Clip CoinLand() {
  Clip c = Silence(0.12f);
  Add(c, {.seconds = 0.11f, .hertz = Midi(95), .wave = Wave::Triangle, .attack = 0.001f, .decay = 30});
  Add(c, {.seconds = 0.08f, .hertz = Midi(102), .wave = Wave::Sine, .gain = 0.4f, .attack = 0.001f, .decay = 45});
  return c;
}

Clip Click() {
  Clip c = Silence(0.06f);
  Add(c, {.seconds = 0.05f, .hertz = 1600, .toHertz = 900, .wave = Wave::Sine, .attack = 0.001f, .decay = 70});
  Add(c, {.seconds = 0.02f, .hertz = 4000, .wave = Wave::Noise, .gain = 0.3f, .attack = 0.001f, .decay = 150});
  return c;
}

// A woodblock tick for each of the last seconds.
Clip Tick() {
  Clip c = Silence(0.14f);
  Add(c, {.seconds = 0.12f, .hertz = 1046, .wave = Wave::Triangle, .attack = 0.001f, .decay = 35});
  Add(c, {.seconds = 0.03f, .hertz = 3000, .wave = Wave::Noise, .gain = 0.4f, .attack = 0.001f, .decay = 120});
  return c;
}

// Two falling buzzes: the clock has run out.
Clip TimeUp() {
  Clip c = Silence(0.75f);
  Add(c, {.seconds = 0.3f, .hertz = Midi(67), .toHertz = Midi(64), .wave = Wave::Square, .gain = 0.6f, .decay = 2});
  Add(c, {.start = 0.32f,
          .seconds = 0.42f,
          .hertz = Midi(60),
          .toHertz = Midi(55),
          .wave = Wave::Square,
          .gain = 0.6f,
          .decay = 3});
  return c;
}

// A thump with a crack on top.
Clip Hit() {
  Clip c = Silence(0.3f);
  Add(c, {.seconds = 0.28f, .hertz = 180, .toHertz = 45, .wave = Wave::Sine, .attack = 0.002f, .decay = 9});
  Add(c, {.seconds = 0.12f, .hertz = 2500, .wave = Wave::Noise, .gain = 0.6f, .attack = 0.001f, .decay = 30});
  return c;
}

Clip Win() {
  Clip c = Arpeggio({72, 76, 79, 84}, 0.11f, 0.35f, Wave::Square, 5, 0.42f);
  // The closing chord.
  for (int note : {72, 76, 79, 84})
    Add(c, {.start = 0.44f, .seconds = 0.6f, .hertz = Midi(note), .wave = Wave::Triangle, .gain = 0.4f, .decay = 3});
  return c;
}

// The player's defeat: falling semitones ending in a drooping note.
Clip Lose() {
  Clip c = Silence(1.25f);
  const int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i)
    Add(c, {.start = 0.22f * static_cast<float>(i),
            .seconds = 0.21f,
            .hertz = Midi(notes[i]),
            .wave = Wave::Square,
            .gain = 0.6f,
            .decay = 2});
  Add(c, {.start = 0.66f,
          .seconds = 0.55f,
          .hertz = Midi(64),
          .toHertz = Midi(60),
          .wave = Wave::Square,
          .gain = 0.6f,
          .decay = 2});
  return c;
}

// The boss going down: a long falling slide landing on a thud. Not a sad
// tune: it is the player's win, and the victory jingle follows it.
Clip BossDown() {
  Clip c = Silence(0.8f);
  Add(c, {.seconds = 0.5f, .hertz = Midi(76), .toHertz = Midi(52), .wave = Wave::Triangle, .gain = 0.7f, .decay = 2});
  Add(c, {.start = 0.48f,
          .seconds = 0.3f,
          .hertz = 120,
          .toHertz = 40,
          .wave = Wave::Sine,
          .attack = 0.002f,
          .decay = 10});
  Add(c, {.start = 0.48f,
          .seconds = 0.1f,
          .hertz = 1800,
          .wave = Wave::Noise,
          .gain = 0.5f,
          .attack = 0.001f,
          .decay = 35});
  return c;
}

Clip WifiError() {
  Clip c = Silence(0.5f);
  for (float at : {0.0f, 0.22f})
    Add(c, {.start = at, .seconds = 0.18f, .hertz = Midi(57), .wave = Wave::Square, .gain = 0.6f, .decay = 4});
  return c;
}

Clip Buy() {
  Clip c = Coin();
  Add(c, {.start = 0.05f, .seconds = 0.25f, .hertz = Midi(91), .wave = Wave::Sine, .gain = 0.4f, .decay = 10});
  return c;
}

// A theme's looping track: four bars of bass, chords and a melody picked from
// the theme's scale with a fixed seed, each theme in its own key and tempo.
struct Theme {
  int root = 60;
  float bpm = 120;
  std::vector<int> scale;   // semitones above the root
  std::vector<int> chords;  // a scale degree per bar
  Wave lead = Wave::Triangle;
  std::uint32_t seed = 1;
};

Clip Music(const Theme& theme) {
  const float beat = 60.0f / theme.bpm;
  const int bars = 4;
  Clip c = Silence(beat * 4 * bars, true);
  Lcg pick{theme.seed};
  const auto degree = [&](int d) {
    const int n = static_cast<int>(theme.scale.size());
    return theme.root + theme.scale[((d % n) + n) % n] + 12 * (d >= 0 ? d / n : (d - n + 1) / n);
  };
  for (int bar = 0; bar < bars; ++bar) {
    const int chord = theme.chords[static_cast<size_t>(bar) % theme.chords.size()];
    const float barStart = beat * 4 * static_cast<float>(bar);
    for (int b = 0; b < 4; ++b) {
      const float at = barStart + beat * static_cast<float>(b);
      // Bass on every beat, root and fifth.
      Add(c, {.start = at,
              .seconds = beat * 0.9f,
              .hertz = Midi(degree(chord + (b % 2 ? 4 : 0)) - 24),
              .wave = Wave::Triangle,
              .gain = 0.7f,
              .decay = 3});
      // Off-beat chord stabs.
      for (int voice : {0, 2, 4})
        Add(c, {.start = at + beat * 0.5f,
                .seconds = beat * 0.4f,
                .hertz = Midi(degree(chord + voice)),
                .wave = Wave::Sine,
                .gain = 0.18f,
                .decay = 6});
      // A soft hi-hat.
      Add(c, {.start = at + beat * 0.5f,
              .seconds = 0.04f,
              .hertz = 7000,
              .wave = Wave::Noise,
              .gain = 0.12f,
              .attack = 0.001f,
              .decay = 80});
    }
    // The melody: eighth notes, some rests, leaning on the chord's notes.
    for (int e = 0; e < 8; ++e) {
      const float r = pick.Next();
      if (r < -0.55f) continue;
      const int step = static_cast<int>(std::floor((pick.Next() + 1) * 3.5f));
      const int d = chord + (e % 2 == 0 ? (step % 3) * 2 : step) + 7;
      Add(c, {.start = barStart + beat * 0.5f * static_cast<float>(e),
              .seconds = beat * 0.45f,
              .hertz = Midi(degree(d)),
              .wave = theme.lead,
              .gain = 0.35f,
              .decay = 4});
    }
  }
  return c;
}

const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kPentatonic = {0, 2, 4, 7, 9};
const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};

const Theme kPark{.root = 60, .bpm = 116, .scale = kMajor, .chords = {0, 3, 4, 0}, .lead = Wave::Triangle, .seed = 7};
const Theme kKitchen{
    .root = 62, .bpm = 132, .scale = kPentatonic, .chords = {0, 2, 3, 1}, .lead = Wave::Square, .seed = 11};
const Theme kTown{.root = 57, .bpm = 124, .scale = kMixolydian, .chords = {0, 6, 3, 4}, .lead = Wave::Sine, .seed = 23};
const Theme kHarbour{
    .root = 55, .bpm = 96, .scale = kMajor, .chords = {0, 5, 3, 4}, .lead = Wave::Triangle, .seed = 31};

struct Recipe {
  const char* path;
  std::function<Clip()> make;
  bool music = false;
};

// The sounds by resource path. The eat sounds fall in pitch with the item's
// size, "Audio/Eat" the smallest.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"Audio/Eat", [] { return Eat(900); }},
      {"Audio/Eat2", [] { return Eat(680); }},
      {"Audio/Eat3", [] { return Eat(500); }},
      {"Audio/Eat4", [] { return Eat(360); }},
      {"Audio/SizeUp", Grow},
      {"Audio/Coins", Coin},
      {"Audio/CoinLand", CoinLand},
      {"Audio/Buy", Buy},
      {"Audio/Click", Click},
      {"New/countdown", Tick},
      {"Audio/TimeUp", TimeUp},
      {"Audio/BossHit", Hit},
      {"Audio/Win", Win},
      {"Audio/Die", BossDown},
      {"Audio/Retry", Lose},
      {"Audio/WifiError", WifiError},
      {"Audio/Bg", [] { return Music(kPark); }, true},
      {"Audio/Music/Park", [] { return Music(kPark); }, true},
      {"Audio/Music/Kitchen", [] { return Music(kKitchen); }, true},
      {"Audio/Music/Town", [] { return Music(kTown); }, true},
      {"Audio/Music/Harbour", [] { return Music(kHarbour); }, true},
  };
  return recipes;
}

void Normalize(std::vector<float>& samples, float peak) {
  float top = 0;
  for (float s : samples) top = std::max(top, std::abs(s));
  if (top <= 0) return;
  for (float& s : samples) s *= peak / top;
}

// Low byte first, as WAV requires, whatever the byte order of the host.
void Put16(std::vector<char>& b, std::uint16_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>(v >> 8));
}
void Put32(std::vector<char>& b, std::uint32_t v) {
  Put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(b, static_cast<std::uint16_t>(v >> 16));
}
void PutTag(std::vector<char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

std::vector<char> Wav(const std::vector<float>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> b;
  PutTag(b, "RIFF");
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // integer PCM
  Put16(b, 1);  // mono
  Put32(b, kSampleRate);
  Put32(b, kSampleRate * 2);
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float v : samples) {
    const long q = std::clamp(std::lround(v * 32767), -32767L, 32767L);
    Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return b;
}

const Recipe* Find(const std::string& path) {
  for (const Recipe& r : Recipes())
    if (path == r.path) return &r;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_sounds OUT_DIR PATH...\n";
    return 2;
  }
  const std::filesystem::path out(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const Recipe* recipe = Find(argv[i]);
    if (!recipe) {
      std::cerr << "make_sounds: no recipe for \"" << argv[i] << "\"\n";
      return 2;
    }
    Clip clip = recipe->make();
    Normalize(clip.samples, recipe->music ? kMusicPeak : kEffectPeak);
    const std::filesystem::path file = out / (std::string(recipe->path) + ".wav");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::vector<char> bytes = Wav(clip.samples);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      std::cerr << "make_sounds: cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}

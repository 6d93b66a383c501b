// Writes the game's placeholder sounds as small WAV files, so the repository
// holds no binary audio. Run by the build:
//   make_sounds OUT_DIR PATH:SECONDS:HERTZ ...
// writes OUT_DIR/PATH.wav for each, a 16-bit mono tone with short fades.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Turns each command-line argument into a Sound, builds the whole file in memory and writes it in
// one go. ParseSound is the gate: Tone does no checks itself and relies on the limit on seconds to
// keep the frame count and header sizes within 32 bits. Arguments are handled in order and the
// first failure ends the run, so files written before it stay on disk.
constexpr int kSampleRate = 22050;
constexpr float kFadeSeconds = 0.01f;
constexpr float kAmplitude = 0.4f;

struct Sound {
  std::string path;
  float seconds = 0;
  float hertz = 0;
};

// Fills out as it goes, so its contents count only when the result is true.
bool ParseSound(const std::string& arg, Sound& out) {
  const size_t a = arg.find(':');
  const size_t b = a == std::string::npos ? a : arg.find(':', a + 1);
  if (b == std::string::npos) return false;
  out.path = arg.substr(0, a);
  char* end = nullptr;
  out.seconds = std::strtof(arg.c_str() + a + 1, &end);
  // The number must end exactly at the second colon, so "beep:0.5x:440" fails. An empty field
  // passes here as 0 and is refused by the range test at the end.
  if (end != arg.c_str() + b) return false;
  out.hertz = std::strtof(arg.c_str() + b + 1, &end);
  if (*end != '\0') return false;
  const std::filesystem::path p(out.path);
  for (const auto& part : p)
    if (part == "..") return false;
  return !out.path.empty() && !p.is_absolute() && out.seconds > 0 && out.seconds <= 30 && out.hertz > 0;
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

std::vector<char> Tone(const Sound& s) {
  const auto frames = static_cast<std::uint32_t>(s.seconds * kSampleRate);
  const std::uint32_t dataBytes = frames * 2;
  std::vector<char> b;
  PutTag(b, "RIFF");
  // Counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data header,
  // then the samples. Half a second is 11025 frames, so 22050 + 36 = 22086.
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
  const float fade = kFadeSeconds * kSampleRate;
  for (std::uint32_t i = 0; i < frames; ++i) {
    // The fade spans 220.5 frames at each end; the smallest of the three terms wins, so a tone
    // under 0.02 seconds never reaches full amplitude.
    const float envelope = std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(frames - i) / fade});
    const float v = kAmplitude * envelope * std::sin(2 * std::numbers::pi_v<float> * s.hertz * i / kSampleRate);
    Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_sounds OUT_DIR PATH:SECONDS:HERTZ...\n";
    return 2;
  }
  const std::filesystem::path out(argv[1]);
  for (int i = 2; i < argc; ++i) {
    Sound s;
    if (!ParseSound(argv[i], s)) {
      std::cerr << "make_sounds: bad sound \"" << argv[i] << "\"\n";
      return 2;
    }
    const std::filesystem::path file = out / (s.path + ".wav");
    std::error_code ec;
    // An error here is not reported by itself; the file then fails to open and the stream check
    // below catches it.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::vector<char> bytes = Tone(s);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      std::cerr << "make_sounds: cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}

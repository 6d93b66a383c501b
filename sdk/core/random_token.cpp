#include "sdk/core/random_token.h"

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <random>
#include <string_view>

#include "engine/core/random.h"
#include "engine/log/log.h"

namespace ZembraSDK {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The largest multiple of 62 that fits a byte: bytes at or above it are drawn again,
// so that every character is equally likely.
constexpr unsigned kUnbiasedLimit = 256 / kAlphabet.size() * kAlphabet.size();

// Fills buffer from the kernel's random source; false when it is unavailable.
bool FillFromSystem(std::uint8_t* buffer, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
#ifdef __EMSCRIPTEN__
    // In a browser: its crypto.getRandomValues, through getentropy (at most 256 bytes a call).
    const std::size_t chunk = std::min<std::size_t>(size - filled, 256);
    if (getentropy(buffer + filled, chunk) != 0) return false;
    filled += chunk;
    continue;
#endif
    const ssize_t got = getrandom(buffer + filled, size - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    filled += static_cast<std::size_t>(got);
  }
  return true;
}

void FillFromRandomDevice(std::uint8_t* buffer, std::size_t size) {
  try {
    std::random_device device;
    for (std::size_t i = 0; i < size; ++i) buffer[i] = static_cast<std::uint8_t>(device());
  } catch (const std::exception& e) {
    // Only on a system without any random device: an identifier is still needed.
    Engine::Log::Error(std::string("RandomToken: no random device (") + e.what() + "), using the engine's generator");
    for (std::size_t i = 0; i < size; ++i) buffer[i] = static_cast<std::uint8_t>(Engine::Random::Range(0, 256));
  }
}

}  // namespace

std::string RandomToken(int length) {
  std::string token;
  if (length <= 0) return token;
  token.reserve(static_cast<std::size_t>(length));
  std::uint8_t buffer[64];
  while (token.size() < static_cast<std::size_t>(length)) {
    if (!FillFromSystem(buffer, sizeof buffer)) FillFromRandomDevice(buffer, sizeof buffer);
    for (const std::uint8_t byte : buffer) {
      if (byte >= kUnbiasedLimit) continue;
      token.push_back(kAlphabet[byte % kAlphabet.size()]);
      if (token.size() == static_cast<std::size_t>(length)) break;
    }
  }
  return token;
}

}  // namespace ZembraSDK

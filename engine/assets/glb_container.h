#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// The two chunks of a glTF binary: its JSON text and its binary buffer (empty
// when the file carries none).
struct GlbChunks {
  std::string_view json;
  std::span<const std::uint8_t> bin;
};

// Deeper than any glTF document an exporter writes, far below what reading
// its free-form "extras" recurses through on the stack.
inline constexpr std::size_t MaxGlbJsonDepth = 64;

// Checks the container before any library reads it: the magic, version 2, a
// header length that is the file's, a JSON chunk first and a binary chunk
// after it, each lying whole inside the file on four-byte boundaries, and JSON
// text that is well formed, nests no deeper than MaxGlbJsonDepth and gives its
// buffers no more bytes in all than the file holds.
// False with a reason otherwise.
bool SplitGlb(std::span<const std::uint8_t> bytes, GlbChunks& out, std::string& error);

}  // namespace Engine

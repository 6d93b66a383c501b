#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

// The encodings the SDK's requests use, over well-kept libraries (OpenSSL, zlib).
// Decoders return nothing for input they cannot read, never partial output.
namespace WireCodec {

std::optional<std::string> Base64Decode(std::string_view text);
std::string Base64Encode(std::string_view bytes);
// At most maxBytes of output: a small body that inflates without end is refused.
std::optional<std::string> Gunzip(std::string_view bytes, std::size_t maxBytes = 16u << 20);
std::string Gzip(std::string_view text);
// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
// Compares without stopping at the first difference, so timing tells nothing about a signature.
bool SameText(std::string_view a, std::string_view b);

}  // namespace WireCodec
}  // namespace Backend

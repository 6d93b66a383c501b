#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utility/decode_error.h"

namespace ZembraFramework::Utility {

// Hashes, Base64 and compression over UTF-8 text. Strings are UTF-8 byte strings and
// pass through unchanged; hashes are lowercase hexadecimal without separators.
// Decoders throw DecodeError on malformed or corrupt input and log nothing.
class Ecryption {
 public:
  Ecryption() = delete;

  // MD5 (RFC 1321) of the bytes of `str`.
  static std::string MD5HashString(std::string_view str);
  // MD5 of a regular file's bytes; "" if there is no file at `path`. A file that cannot be
  // read logs "File is Error:" + path on the game channel and gives "".
  static std::string MD5HashFile(const std::filesystem::path& path);
  // MD5 of the bytes; "" for no array (std::nullopt).
  static std::string MD5HashBytes(std::optional<std::span<const std::uint8_t>> bytes);

  // Standard Base64 (RFC 4648, "+" "/" and "=" padding).
  static std::string Base64Encrypt(std::string_view str);
  // Strict: only the alphabet, padding at the end, length a multiple of 4, no stray bits.
  static std::string Base64Decrypt(std::string_view str);

  // One GZIP member (RFC 1952), DEFLATE at zlib's default level, then Base64.
  static std::string GzipEncrypt(std::string_view text);
  // The same GZIP bytes without Base64.
  static std::vector<std::uint8_t> GzipEncryptByte(std::string_view text);
  // Base64-decodes, then decompresses; concatenated members are read one after another.
  static std::string GzipDecrypt(std::string_view text);
  static std::string GzipDecrypt(std::span<const std::uint8_t> gZipBuffer);

  // Decompressed GZIP or Brotli data may grow to this many bytes; past it the decoding
  // fails with a DecodeError naming the limit (a small download may expand a thousandfold).
  static inline std::size_t MaxDecompressedBytes = std::size_t{16} << 20;

  // Brotli (RFC 7932) at the library's default quality and window, then Base64.
  static std::string CompressBrotliString(std::string_view text);
  static std::string DecompressBrotliString(std::string_view text);

  // HMAC-SHA256 (RFC 2104) of `message` keyed with `secret`, 64 hexadecimal digits.
  // On a library failure writes "sha256Hmac exception: " + the reason to standard output and gives "".
  static std::string Sha256Hmac(std::string_view message, std::string_view secret);
};

}  // namespace ZembraFramework::Utility

// Base64, GZIP and Brotli decoding of outside text; the first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/utility/decode_error.h"
#include "framework/utility/ecryption.h"

using ZembraFramework::Utility::Ecryption;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Damaged input is reported as a DecodeError; anything else escaping is a fault.
  try {
    switch (data[0] % 4) {
      case 0:
        Ecryption::Base64Decrypt(text);
        break;
      case 1:
        Ecryption::GzipDecrypt(std::span<const std::uint8_t>(data + 1, size - 1));
        break;
      case 2:
        Ecryption::GzipDecrypt(text);
        break;
      default:
        Ecryption::DecompressBrotliString(text);
    }
  } catch (const ZembraFramework::Utility::DecodeError&) {
  }
  return 0;
}

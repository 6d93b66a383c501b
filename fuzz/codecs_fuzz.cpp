// Base64, GZIP and Brotli decoding of outside text; the first byte picks the codec.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/utility/ecryption.h"

using ZembraFramework::Utility::Ecryption;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      Ecryption::Base64Decrypt(text);
      break;
    case 1:
      Ecryption::GzipDecrypt(std::span<const std::uint8_t>(data + 1, size - 1));
      break;
    default:
      Ecryption::DecompressBrotliString(text);
  }
  return 0;
}

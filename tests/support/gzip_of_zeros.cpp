/*
 * Feeds zlib the same 1 MiB block of zeros again and again and drains each round through a 64 KiB
 * buffer into the result.
 */
#include "tests/support/gzip_of_zeros.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Testing {

std::string GzipOfZeros(std::uint64_t bytes) {
  z_stream zs{};
  // 15 + 16 window bits: a GZIP wrapper rather than a zlib one.
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("GzipOfZeros: cannot start the compressor");
  // Frees the compressor's state on return and also when the loop throws.
  std::unique_ptr<z_stream, decltype(&deflateEnd)> guard(&zs, &deflateEnd);
  static const std::vector<Bytef> zeros(1 << 20, 0);
  std::array<Bytef, 64 * 1024> buffer{};
  std::string out;
  std::uint64_t left = bytes;
  int flush = Z_NO_FLUSH;
  do {
    const auto size = static_cast<uInt>(std::min<std::uint64_t>(zeros.size(), left));
    left -= size;
    zs.next_in = const_cast<Bytef*>(zeros.data());
    zs.avail_in = size;
    // With `bytes` 0 the first round already finishes, giving a complete member with empty
    // content.
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    // A completely filled buffer may mean that more output is pending, so draining repeats until
    // some room is left.
    do {
      zs.next_out = buffer.data();
      zs.avail_out = static_cast<uInt>(buffer.size());
      if (deflate(&zs, flush) == Z_STREAM_ERROR) throw std::runtime_error("GzipOfZeros: the compressor failed");
      out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - zs.avail_out);
    } while (zs.avail_out == 0);
  } while (flush != Z_FINISH);
  return out;
}

}  // namespace Testing

#pragma once
#include <cstdint>
#include <string>

namespace Testing {

// One GZIP member holding `bytes` zero bytes, compressed in a streaming loop so
// that making it takes memory for the compressed form only: 256 MiB of zeros
// come to about 254 KB, a decompression bomb of the kind a hostile server sends.
std::string GzipOfZeros(std::uint64_t bytes);

}  // namespace Testing

#pragma once
#include <cstdint>
#include <string>

namespace ZembraFramework {

// Describes a file: its path, its size in bytes and its MD5 digest.
struct MCModel {
  std::string path;
  std::int64_t size = 0;
  std::string md5;
};

}  // namespace ZembraFramework

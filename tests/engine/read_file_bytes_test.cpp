/*
 * Checks that ReadFileBytes returns a file's exact content, an empty file included, and no value
 * for a missing one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.h"
#include "tests/support/temp_dir.h"

namespace {

// Every size around the read's own steps comes back byte for byte.
TEST(ReadFileBytes, GivesEveryByteOfFilesOfAnySize) {
  Testing::TempDir dir;
  for (std::size_t size : {0u, 1u, 4095u, 65535u, 65536u, 65537u, 131073u, 543386u}) {
    SCOPED_TRACE(size);
    std::string content(size, '\0');
    // The pattern repeats every 251 bytes, which does not divide 65536, so a block repeated or
    // swapped at that boundary shows.
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 131 + 7) % 251);
    const auto file = dir.Write("f" + std::to_string(size) + ".bin", content);
    const auto bytes = Engine::ReadFileBytes(file);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
  }
  EXPECT_FALSE(Engine::ReadFileBytes(dir.Path() / "missing.bin").has_value());
}

}  // namespace

/*
 * Checks that long text is cut at a byte bound for the log, with a note of how many bytes were
 * dropped. The cases sit right at the bound, where an off-by-one or a split character would show.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/utility/log_excerpt.h"

namespace ZembraFramework::Utility {
namespace {

TEST(LogExcerpt, TextPastTheBoundKeepsItsStartAndSaysHowMuchWasLeftOut) {
  const std::string a(LogExcerptBytes, 'a');
  const std::string shortOfOne(LogExcerptBytes - 1, 'a');
  // The count covers all bytes dropped, including those of a character removed whole: with two
  // bytes of room, a three-byte character plus "z" leaves out 4. Stray continuation bytes have no
  // lead byte to back up to, so they are cut exactly at the bound.
  const struct {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"empty", "", ""},
      {"short", "{\"code\":200}", "{\"code\":200}"},
      {"exactly the bound", a, a},
      {"one byte past", a + "b", a + "... (1 more bytes)"},
      // "é" is two bytes; the cut falls between them, so the character goes whole.
      {"a character across the cut", shortOfOne + "\xC3\xA9z", shortOfOne + "... (3 more bytes)"},
      {"a three-byte character across the cut", std::string(LogExcerptBytes - 2, 'a') + "\xE4\xB8\xADz",
       std::string(LogExcerptBytes - 2, 'a') + "... (4 more bytes)"},
      {"bytes that are not UTF-8", std::string(LogExcerptBytes - 2, 'a') + std::string(8, '\x80'),
       std::string(LogExcerptBytes - 2, 'a') + std::string(2, '\x80') + "... (6 more bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LogExcerpt(c.text), c.expected);
  }
}

TEST(LogExcerpt, AMegabyteBodyBecomesALineUnderTheBound) {
  const std::string excerpt = LogExcerpt(std::string(1 << 20, 'x'));
  // The note takes at most 24 bytes here: 5 before the number, up to 7 digits and 12 after it.
  EXPECT_LT(excerpt.size(), LogExcerptBytes + 32);
  EXPECT_EQ(excerpt,
            std::string(LogExcerptBytes, 'x') + "... (" + std::to_string((1 << 20) - LogExcerptBytes) + " more bytes)");
}

}  // namespace
}  // namespace ZembraFramework::Utility

/*
 * Checks ParseWindowSize against a table of accepted and refused texts, where a refusal is
 * nullopt.
 */
#include "app/play/window_size.h"

#include <gtest/gtest.h>

namespace Play {
namespace {

TEST(WindowSizeTest, ParsesWidthByHeightAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    std::optional<WindowSize> expected;
  };
  // Limits are tested from both sides: 64 and 16384 pass, 63 and 16385 fail. The x may be upper
  // case, but signs, spaces, trailing text and numbers too long for an int are refused.
  const Case cases[] = {
      {"1280x720", WindowSize{1280, 720}},
      {"720X1280", WindowSize{720, 1280}},
      {"64x16384", WindowSize{64, 16384}},
      {"63x720", std::nullopt},
      {"1280x16385", std::nullopt},
      {"1280", std::nullopt},
      {"x720", std::nullopt},
      {"1280x", std::nullopt},
      {"-1280x720", std::nullopt},
      {"1280x720x", std::nullopt},
      {" 1280x720", std::nullopt},
      {"99999999999x720", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseWindowSize(c.text), c.expected);
  }
}

}  // namespace
}  // namespace Play

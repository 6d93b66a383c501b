/*
 * Feeds query strings to ParsePageQuery and checks the seed and the hold flag, where a seed that
 * is not a plain decimal number of 32 bits comes back as nullopt.
 */
#include "app/boot/page_query.h"

#include <gtest/gtest.h>

namespace Boot {
namespace {

TEST(PageQuery, ReadsTheSeedAndTheHoldAndLeavesOutWhatItCannotUse) {
  struct Case {
    const char* search;
    std::optional<std::uint32_t> seed;
    bool hold;
  };
  // 4294967295 is the largest seed kept; one more is dropped, not wrapped to 0.
  const Case cases[] = {
      {"", std::nullopt, false},          {"?seed=7&hold=1", 7u, true},       {"seed=4294967295", 4294967295u, false},
      {"?hold", std::nullopt, true},      {"?hold=0&seed=12", 12u, false},    {"?seed=4294967296", std::nullopt, false},
      {"?seed=-1", std::nullopt, false},  {"?seed=7x", std::nullopt, false},  {"?seed=", std::nullopt, false},
      {"?seed=%37", std::nullopt, false}, {"?&&=&seed=3&other=9", 3u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    const PageQuery q = ParsePageQuery(c.search);
    EXPECT_EQ(q.seed, c.seed);
    EXPECT_EQ(q.hold, c.hold);
  }
}

}  // namespace
}  // namespace Boot

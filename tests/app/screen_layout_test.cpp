/*
 * Checks that FollowScreenShape swaps the sides of the static ReferenceResolution when its
 * orientation differs from the screen's and leaves it alone otherwise, with the old value saved
 * before the cases and put back after them.
 */
#include "app/boot/screen_layout.h"

#include <gtest/gtest.h>

#include "framework/core/framework_config.h"

namespace Boot {
namespace {

using ZembraFramework::FrameworkConfig;

TEST(ScreenLayout, TheReferenceResolutionTurnsWithTheScreenAndKeepsItsSize) {
  struct Case {
    const char* name;
    ZembraFramework::Vector2Setting before;
    int width, height;
    float x, y;
  };
  // Only the screen's orientation counts, not its size: 390x844 is taller than wide, so 1920x1080
  // becomes 1080x1920, while 800x800 counts as landscape.
  const Case cases[] = {
      {"a phone held upright", {1920, 1080}, 390, 844, 1080, 1920},
      {"turned back to landscape", {1080, 1920}, 844, 390, 1920, 1080},
      {"landscape stays", {1920, 1080}, 1280, 720, 1920, 1080},
      {"portrait stays", {1080, 1920}, 540, 1170, 1080, 1920},
      {"a build's own size turns", {1280, 720}, 720, 1280, 720, 1280},
      {"a square screen is not upright", {1080, 1920}, 800, 800, 1920, 1080},
  };
  const auto saved = FrameworkConfig::ReferenceResolution;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameworkConfig::ReferenceResolution = c.before;
    FollowScreenShape(c.width, c.height);
    EXPECT_EQ(FrameworkConfig::ReferenceResolution.x, c.x);
    EXPECT_EQ(FrameworkConfig::ReferenceResolution.y, c.y);
  }
  FrameworkConfig::ReferenceResolution = saved;
}

}  // namespace
}  // namespace Boot

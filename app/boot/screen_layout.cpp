/*
 * Swaps the shared reference resolution's sides only when its orientation differs, so repeating a
 * call changes nothing.
 */
#include "app/boot/screen_layout.h"

#include <utility>

#include "framework/core/framework_config.h"

namespace Boot {

void FollowScreenShape(int width, int height) {
  auto& reference = ZembraFramework::FrameworkConfig::ReferenceResolution;
  // A square screen counts as wide.
  const bool upright = height > width;
  const bool portraitReference = reference.y >= reference.x;
  if (upright != portraitReference) std::swap(reference.x, reference.y);
}

}  // namespace Boot

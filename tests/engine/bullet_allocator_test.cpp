#include "engine/physics/bullet_allocator.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<std::size_t> made;
int freed = 0;

void* CountedAlloc(std::size_t size) {
  made.push_back(size);
  return std::malloc(size);
}
void CountedFree(void* block) {
  ++freed;
  std::free(block);
}

// Bullet's blocks come from the functions set, exactly as large as asked and aligned
// as asked; an alignment past malloc's is still honoured and freed by its own path.
TEST(BulletAllocator, BlocksAreUnpaddedAlignedAndFreedByTheirOwnAllocator) {
  struct Case {
    const char* name;
    std::size_t size;
    int alignment;
    bool throughFunctions;
  };
  const Case cases[] = {
      {"a collision object's size", 376, 16, true},
      {"a tiny block", 1, 16, true},
      {"an empty block", 0, 16, true},
      {"past malloc's alignment", 200, 64, false},
  };
  Engine::SetBulletBlockFunctions(CountedAlloc, CountedFree);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    made.clear();
    freed = 0;
    void* block = btAlignedAlloc(c.size, c.alignment);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(c.alignment), 0u);
    if (c.throughFunctions) {
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made[0], std::max<std::size_t>(c.size, 1));  // no room for Bullet's padding
    } else {
      EXPECT_TRUE(made.empty());
    }
    btAlignedFree(block);
    EXPECT_EQ(freed, c.throughFunctions ? 1 : 0);
  }
  Engine::SetBulletBlockFunctions(nullptr, nullptr);
}

}  // namespace

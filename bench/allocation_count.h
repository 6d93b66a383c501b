#pragma once
// Counts every heap allocation of a benchmark program: the global operator new, and
// Bullet's own allocator, which goes to malloc directly. Include it in one file of a
// program only: it defines the program's operator new.
// The counting allocator pairs malloc with free; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/physics/bullet_allocator.h"

namespace BenchAllocations {

inline std::atomic<long long> counted{0};

inline long long Count() { return counted.load(std::memory_order_relaxed); }

inline void* CountedMalloc(std::size_t size) {
  counted.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
inline void CountedFree(void* block) { std::free(block); }

// Bullet's blocks are counted from here on; call it before the first world exists.
inline void CountBullet() {
  btAlignedAllocSetCustom(CountedMalloc, CountedFree);
  Engine::SetBulletBlockFunctions(CountedMalloc, CountedFree);
}

}  // namespace BenchAllocations

void* operator new(std::size_t size) {
  if (void* p = BenchAllocations::CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

#pragma once
// Counts the allocations of a test program through its own global operator
// new, keeping the first few call stacks to print when a test fails. Include it
// in one file of a program only: it defines the program's operator new.
// The counting allocator pairs malloc with free; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace CountingNew {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};
constexpr int kKeptStacks = 32;
inline void* stacks[kKeptStacks][32];
inline int depths[kKeptStacks];

// The kept call stacks of the allocations counted so far, to the standard error.
inline void PrintStacks() {
  for (long k = 0; k < std::min<long>(allocations, kKeptStacks); ++k) {
    std::fprintf(stderr, "allocation %ld:\n", k + 1);
    char** names = backtrace_symbols(stacks[k], depths[k]);
    for (int i = 0; i < depths[k] && names; ++i) std::fprintf(stderr, "  %s\n", names[i]);
    std::free(names);
  }
}

// Allocations while run runs; their first call stacks go to the standard error.
template <class F>
long During(F&& run) {
  allocations = 0;
  counting = true;
  run();
  counting = false;
  PrintStacks();
  return allocations;
}

}  // namespace CountingNew

void* operator new(std::size_t size) {
  using namespace CountingNew;
  if (counting.load(std::memory_order_relaxed)) {
    if (const long n = allocations.fetch_add(1, std::memory_order_relaxed); n < kKeptStacks) {
      counting = false;
      depths[n] = backtrace(stacks[n], 32);
      counting = true;
    }
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

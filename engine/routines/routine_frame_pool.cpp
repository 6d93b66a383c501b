#include "engine/routines/routine_frame_pool.h"

#include <array>
#include <new>
#include <utility>

namespace Engine::RoutineFramePool {
namespace {

// Blocks are rounded up to the bucket step; frames larger than the last bucket are rare
// (a routine with big locals) and go to the heap directly.
constexpr std::size_t kBucketStep = 64;
constexpr std::size_t kBucketCount = 32;

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible on purpose: a routine destroyed late at exit (a world torn down by a
// static) may still hand its frame back after the thread's destructors have run.
thread_local std::array<FreeBlock*, kBucketCount> freeLists{};

bool Pooled(std::size_t size) { return size > 0 && size <= kBucketStep * kBucketCount; }
std::size_t Bucket(std::size_t size) { return (size - 1) / kBucketStep; }

}  // namespace

void* Allocate(std::size_t size) {
  if (!Pooled(size)) return ::operator new(size);
  FreeBlock*& head = freeLists[Bucket(size)];
  if (!head) return ::operator new((Bucket(size) + 1) * kBucketStep);
  return std::exchange(head, head->next);
}

void Release(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!Pooled(size)) return ::operator delete(block);
  FreeBlock*& head = freeLists[Bucket(size)];
  head = ::new (block) FreeBlock{head};
}

}  // namespace Engine::RoutineFramePool

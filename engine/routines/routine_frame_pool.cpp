#include "engine/routines/routine_frame_pool.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

// A bucket's free blocks, and how many of its blocks exist: an empty list is refilled with as
// many blocks again, so a growing peak costs a few allocations, as a vector's growth does.
struct Bucket {
  FreeBlock* free;
  std::size_t blocks;
};

// Trivially destructible on purpose: a routine destroyed late at exit (a world torn down by a
// static) may still hand its frame back after the thread's destructors have run.
thread_local std::array<Bucket, kBucketCount> buckets{};

constexpr std::size_t kFirstRefill = 8;

bool Pooled(std::size_t size) { return size > 0 && size <= kBucketStep * kBucketCount; }
std::size_t BucketOf(std::size_t size) { return (size - 1) / kBucketStep; }

void Refill(Bucket& bucket, std::size_t blockSize) {
  const std::size_t count = std::max(kFirstRefill, bucket.blocks);
  // One block of many; the pool never shrinks, so it is never given back.
  auto* chunk = static_cast<std::byte*>(::operator new(count* blockSize));
  for (std::size_t i = count; i-- > 0;) bucket.free = ::new (chunk + i * blockSize) FreeBlock{bucket.free};
  bucket.blocks += count;
}

}  // namespace

void* Allocate(std::size_t size) {
  if (!Pooled(size)) return ::operator new(size);
  const std::size_t index = BucketOf(size);
  Bucket& bucket = buckets[index];
  if (!bucket.free) Refill(bucket, (index + 1) * kBucketStep);
  return std::exchange(bucket.free, bucket.free->next);
}

void Release(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!Pooled(size)) return ::operator delete(block);
  Bucket& bucket = buckets[BucketOf(size)];
  bucket.free = ::new (block) FreeBlock{bucket.free};
}

}  // namespace Engine::RoutineFramePool

/*
 * Routes Bullet's aligned allocations through a replaceable pair of functions, malloc and free by
 * default. Requests beyond malloc's alignment go to aligned operator new instead and are listed
 * with their alignment, which Free looks up to release them the same way.
 */
#include "engine/physics/bullet_allocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace Engine {
namespace {

void* Malloc(std::size_t size) { return std::malloc(size); }
void Release(void* block) { std::free(block); }

// Constant-initialised, so both are usable even from another file's static initialiser.
std::atomic<BulletBlockAlloc*> allocBlock{Malloc};
std::atomic<BulletBlockFree*> freeBlock{Release};

// Blocks that needed more than malloc's alignment. Bullet asks for 16 bytes
// everywhere, so this stays empty; it is kept so any other request is still right.
struct OverAligned {
  std::mutex lock;
  std::vector<std::pair<void*, std::size_t>> blocks;
  // Mirrors blocks.size(); changed under the lock but read without it.
  std::atomic<std::size_t> count{0};
};

OverAligned& Over() {
  static auto* over = new OverAligned;  // never destroyed: Bullet may free blocks during exit
  return *over;
}

void* Allocate(std::size_t size, int alignment) {
  const auto align = static_cast<std::size_t>(std::max(alignment, 1));
  // Where max_align_t is 16, a request for 16 stops here and one for 64 goes on. Zero bytes become
  // one because malloc(0) may return null.
  if (align <= alignof(std::max_align_t)) return allocBlock.load(std::memory_order_relaxed)(size ? size : 1);
  OverAligned& over = Over();
  void* block = ::operator new(size ? size : 1, std::align_val_t(align));
  const std::lock_guard guard(over.lock);
  over.blocks.emplace_back(block, align);
  over.count.fetch_add(1, std::memory_order_release);
  return block;
}

void Free(void* block) {
  if (!block) return;
  // Skips the mutex and search while nothing is listed.
  if (Over().count.load(std::memory_order_acquire) != 0) {
    OverAligned& over = Over();
    const std::lock_guard guard(over.lock);
    auto it = std::find_if(over.blocks.begin(), over.blocks.end(), [block](const auto& b) { return b.first == block; });
    if (it != over.blocks.end()) {
      // Copied before erase invalidates the iterator; aligned delete needs the value given to new.
      const std::size_t align = it->second;
      over.blocks.erase(it);
      over.count.fetch_sub(1, std::memory_order_release);
      ::operator delete(block, std::align_val_t(align));
      return;
    }
  }
  freeBlock.load(std::memory_order_relaxed)(block);
}

}  // namespace

bool InstallBulletAllocator() {
  btAlignedAllocSetCustomAligned(Allocate, Free);
  return true;
}

void SetBulletBlockFunctions(BulletBlockAlloc* alloc, BulletBlockFree* free) {
  // Null restores the default.
  allocBlock.store(alloc ? alloc : Malloc);
  freeBlock.store(free ? free : Release);
}

}  // namespace Engine

#pragma once
#include <cstddef>

namespace Engine {

// Storage for routine coroutine frames and runner entries. Routines start and finish every
// frame (an item eaten, a wait, a fade), so their blocks are recycled through size-bucketed
// free lists instead of the heap: once the busiest frame has been seen, starting a routine
// allocates nothing. The lists never shrink and are per thread (routines run on the main
// thread).
namespace RoutineFramePool {

void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;

}  // namespace RoutineFramePool
}  // namespace Engine

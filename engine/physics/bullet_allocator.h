#pragma once
#include <cstddef>

namespace Engine {

// Has Bullet take its aligned blocks unpadded from malloc (or from the functions
// given below); call it before Bullet allocates anything (physics_world.cpp does,
// before main). Bullet's own aligned allocator pads every block by its alignment
// and a pointer (23 bytes on 64-bit), a tenth of what a level's thousands of
// collision objects, broadphase proxies, tree nodes and shapes take; malloc already
// returns blocks aligned for what Bullet asks. Returns true.
bool InstallBulletAllocator();

// Where Bullet's blocks come from from now on, for programs that count them (in
// place of btAlignedAllocSetCustom, which the unpadded blocks no longer go through).
// A block is freed by the function paired with the one that made it.
using BulletBlockAlloc = void*(std::size_t size);
using BulletBlockFree = void(void* block);
void SetBulletBlockFunctions(BulletBlockAlloc* alloc, BulletBlockFree* free);

}  // namespace Engine

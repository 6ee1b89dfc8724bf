// Bullet's own allocations (collision objects, shapes, broadphase proxies and tree nodes, pair
// arrays) go to the object pools, so the Bullet side of colliders made one after another lies
// side by side like the records that own them, and removing thousands reads memory in order
// instead of chasing blocks the general allocator handed out in whatever order they were freed.
// Bullet frees by address only, so each block carries its size just in front of it. Installed
// before main, so every Bullet block of the process comes and goes the same way.

#include <cstddef>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/object_memory.h"

namespace Platform::detail {
namespace {

constexpr std::size_t kHeader = 16;          // keeps the block 16-byte aligned
constexpr std::size_t kLargestPooled = 2048;  // larger blocks (growing arrays) go to the heap

void* AllocateForBullet(size_t size, int alignment) {
  const std::size_t align = alignment > int(kHeader) ? std::size_t(alignment) : kHeader;
  const std::size_t total = size + align;
  char* base;
  if (total <= kLargestPooled && align == kHeader) base = static_cast<char*>(ObjectMemory().allocate(total, align));
  else base = static_cast<char*>(::operator new(total, std::align_val_t(align)));
  char* block = base + align;
  reinterpret_cast<std::size_t*>(block)[-1] = total;
  reinterpret_cast<std::size_t*>(block)[-2] = align;
  return block;
}

void FreeForBullet(void* p) {
  if (!p) return;
  char* block = static_cast<char*>(p);
  const std::size_t total = reinterpret_cast<std::size_t*>(block)[-1];
  const std::size_t align = reinterpret_cast<std::size_t*>(block)[-2];
  char* base = block - align;
  if (total <= kLargestPooled && align == kHeader) ObjectMemory().deallocate(base, total, align);
  else ::operator delete(base, std::align_val_t(align));
}

const bool kInstalled = [] {
  btAlignedAllocSetCustomAligned(&AllocateForBullet, &FreeForBullet);
  return true;
}();

}  // namespace
}  // namespace Platform::detail

#pragma once
// Where scene objects, components and their liveness records live: per-size pools of
// contiguous slots, a freed slot handed out again before the pools grow, the lowest free slot
// first. Objects made one after another sit side by side, so a frame that walks or destroys
// thousands of them reads memory in order instead of jumping around the heap, and freeing them
// never makes the general allocator merge blocks. Safe from any thread (a short spin lock).
// Never destroyed: an object freed during program exit still finds its pool.

#include <memory_resource>

namespace Platform::detail {

std::pmr::memory_resource& ObjectMemory();

}  // namespace Platform::detail

/*
 * Serves object memory from one process-wide pool that has no locking of its own, so every
 * allocation and release first takes a spin flag. Chunks, and blocks too large to pool, come from
 * the global new and delete.
 */
#include "platform/object_memory.h"

#include <atomic>
#include <thread>

namespace Platform::detail {
namespace {

class LockedPool final : public std::pmr::memory_resource {
 public:
  LockedPool() : _pool(Options(), std::pmr::new_delete_resource()) {}

 private:
  static std::pmr::pool_options Options() {
    std::pmr::pool_options options;
    options.max_blocks_per_chunk = 4096;
    options.largest_required_pool_block = 2048;
    return options;
  }

  struct Hold {
    // Acquire here pairs with release in the destructor, so each holder sees the pool's
    // bookkeeping as the previous one left it.
    explicit Hold(std::atomic_flag& f) : flag(f) {
      while (flag.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    ~Hold() { flag.clear(std::memory_order_release); }
    std::atomic_flag& flag;
  };

  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    // Held while the pool grows as well, and released by the destructor even if the allocation
    // throws.
    Hold hold(_busy);
    return _pool.allocate(bytes, alignment);
  }
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
    Hold hold(_busy);
    _pool.deallocate(p, bytes, alignment);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::atomic_flag _busy;
  std::pmr::unsynchronized_pool_resource _pool;
};

}  // namespace

std::pmr::memory_resource& ObjectMemory() {
  static LockedPool* pool = new LockedPool();  // never freed: see the header
  return *pool;
}

}  // namespace Platform::detail

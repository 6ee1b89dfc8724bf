#pragma once
// SimpleSingletone<T>: a plain object made on first use, once, from any thread.
//
//   class Catalogue : public SimpleSingletone<Catalogue> { ... };   // T() must be callable
//   Catalogue::Instance().Lookup(...);
//
// Double-checked creation: readers outside the lock load the pointer with acquire, and the
// creator publishes it with release after T is fully built, so nobody sees half an object.
// When T's constructor throws, the lock is released, the slot stays empty, the exception
// reaches the caller and a later call tries again. The instance is never destroyed: it lives
// until the process ends (deliberately leaked, so no static destructor can outlive it).

#include <atomic>
#include <mutex>
#include <typeinfo>

#include "core/sdk_logger.h"
#include "platform/object.h"

namespace Brightwick::Casual::SDK {

template <class T>
class SimpleSingletone {
 public:
  SimpleSingletone(const SimpleSingletone&) = delete;
  SimpleSingletone& operator=(const SimpleSingletone&) = delete;

  // True once the instance has been published.
  static bool InstanceExist() { return _instance.load(std::memory_order_acquire) != nullptr; }
  // The instance, created on first use.
  static T& Instance() {
    if (T* existing = _instance.load(std::memory_order_acquire)) return *existing;
    std::lock_guard<std::mutex> lock(_syncobj);
    T* current = _instance.load(std::memory_order_relaxed);  // the lock orders it after any publish
    if (!current) {
      SdkLogger::Info("SimpleSingletone: new instance created. type=" + Platform::ShortTypeName(typeid(T)));
      current = new T();
      _instance.store(current, std::memory_order_release);
    }
    return *current;
  }

 protected:
  SimpleSingletone() = default;
  ~SimpleSingletone() = default;

 private:
  static inline std::mutex _syncobj;            // guards creation only
  static inline std::atomic<T*> _instance{nullptr};
};

}  // namespace Brightwick::Casual::SDK

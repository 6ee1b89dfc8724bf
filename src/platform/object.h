#pragma once
// Object identity and handles. Every scene object and component is an Object with a name, a
// unique id and an alive flag. Code that keeps a reference across frames holds a Ref<T>: it
// reads as none once its target is destroyed, and calling through a dead one throws
// DeadRefError naming the type and the object instead of touching freed memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Platform {

class Object;

// Demangled name of a C++ type, without namespaces, for logs and registries.
std::string ShortTypeName(const std::type_info& type);

namespace detail {
// The heads of a target's lists of tweens (see tween_system.h): `key` names the owner of the
// entry, a tween pool when it is kept in the target's own record.
struct TweenHeads {
  const void* key = nullptr;
  uint32_t bound = UINT32_MAX;
  uint32_t ofComponents = UINT32_MAX;
};

// Shared between an Object and every Ref to it; outlives the Object.
struct Liveness {
  Object* target = nullptr;  // null once the object is destroyed
  std::string lastName;      // name at destruction, for the dead-handle message
  // The first tween pool to file tweens under this object keeps their heads here, beside
  // what destroying the object touches anyway, instead of in a cell of its table.
  mutable TweenHeads tweenHeads;
};
}  // namespace detail

class DeadRefError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects of every derived type come from the engine's object pools (object_memory.h).
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, std::align_val_t alignment);
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void* p, std::size_t size) noexcept;
  static void operator delete(void* p, std::size_t size, std::align_val_t alignment) noexcept;
  static void operator delete(void*, void*) noexcept {}

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  uint64_t id() const { return _id; }
  // False once the object is destroyed (it is then freed at once or at the end of the frame).
  bool IsAlive() const { return _life->target != nullptr; }
  // True between Destroy() and the end-of-frame removal.
  bool IsPendingDestroy() const { return _pendingDestroy; }
  // The type name used in messages (the registered component name where there is one).
  virtual std::string TypeName() const;

  const std::shared_ptr<detail::Liveness>& liveness() const { return _life; }

 protected:
  // Called by the owner when the object is torn down; afterwards every Ref reads none.
  void MarkDead();

 private:
  friend class Engine;
  std::string _name;
  uint64_t _id;
  bool _pendingDestroy = false;
  std::shared_ptr<detail::Liveness> _life;
};

// A handle that knows when its target is gone. Compares equal to nullptr once dead.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      _life = static_cast<const Object*>(target)->liveness();
      _ptr = target;
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _life(other._life), _ptr(other._ptr) {}

  // The target, or nullptr when there is none or it was destroyed.
  T* Get() const { return Alive() ? _ptr : nullptr; }
  bool Alive() const { return _life && _life->target != nullptr; }
  explicit operator bool() const { return Alive(); }

  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  // Two handles are equal when they name the same live target, or are both none.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.Alive(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  template <class U>
  friend class Ref;

  T& Checked() const {
    if (!_life) throw DeadRefError(std::string("Ref<") + ShortTypeName(typeid(T)) + "> is empty");
    if (!_life->target)
      throw DeadRefError(std::string("Ref<") + ShortTypeName(typeid(T)) + "> to destroyed object '" +
                         _life->lastName + "'");
    return *_ptr;
  }

  std::shared_ptr<detail::Liveness> _life;
  T* _ptr = nullptr;
};

}  // namespace Platform

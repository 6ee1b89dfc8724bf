/*
 * Gives each object its storage, its id and the liveness record it shares with its handles. The
 * constructor points the record at the object, and MarkDead clears that pointer, which is what
 * every Ref tests. The record is reference-counted, so it can outlive the object and still supply
 * its last name.
 */
#include "platform/object.h"

#include <atomic>
#include <cxxabi.h>

#include "platform/object_memory.h"

namespace Platform {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

void* Object::operator new(std::size_t size) { return detail::ObjectMemory().allocate(size); }
void* Object::operator new(std::size_t size, std::align_val_t alignment) {
  return detail::ObjectMemory().allocate(size, static_cast<std::size_t>(alignment));
}
// The size must match the allocation's, as the pools choose by it; the virtual destructor makes
// delete pass the derived type's size.
void Object::operator delete(void* p, std::size_t size) noexcept { detail::ObjectMemory().deallocate(p, size); }
void Object::operator delete(void* p, std::size_t size, std::align_val_t alignment) noexcept {
  detail::ObjectMemory().deallocate(p, size, static_cast<std::size_t>(alignment));
}

// The liveness record sits in the same pools, so it lies near the objects made beside it.
Object::Object()
    : _id(g_nextId.fetch_add(1)),
      _life(std::allocate_shared<detail::Liveness>(std::pmr::polymorphic_allocator<detail::Liveness>(&detail::ObjectMemory()))) {
  _life->target = this;
}

Object::~Object() { MarkDead(); }

void Object::MarkDead() {
  // Only the first call acts: when the owner has already marked the object dead, the destructor's
  // call leaves lastName alone.
  if (_life->target) {
    _life->lastName = _name;
    _life->target = nullptr;
  }
}

std::string Object::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  // Strip namespaces, but not inside template arguments.
  size_t angle = full.find('<');
  // The search starts at the first '<' and runs backwards: "Platform::Ref<Platform::Object>" is
  // cut after the "::" at 8, giving "Ref<Platform::Object>".
  size_t cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace Platform

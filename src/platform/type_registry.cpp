/*
 * Keeps one TypeInfo record per component type, reachable by registered name or by C++ type. Add
 * fills both maps, with _byName owning the records and _byType pointing at them. Field, method and
 * IsA queries start at one record and climb through Base, which looks the parent up by type on
 * each call.
 */
#include "platform/type_registry.h"

#include <cstdio>
#include <cxxabi.h>
#include <cstdlib>

#include "platform/component.h"

namespace Platform {

const TypeInfo* TypeInfo::Base() const {
  // Null both for a root type and for a base that is not registered, so a climb simply ends there.
  return baseType ? TypeRegistry::Instance().Find(*baseType) : nullptr;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  // The nearest type wins: a field registered on a derived type hides the base's field of the same
  // name.
  for (const TypeInfo* t = this; t; t = t->Base()) {
    auto it = t->fields.find(field);
    if (it != t->fields.end()) return &it->second;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
  for (const TypeInfo* t = this; t; t = t->Base()) {
    auto it = t->methods.find(method);
    if (it != t->methods.end()) return &it->second;
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == &other) return true;
  return false;
}

TypeRegistry& TypeRegistry::Instance() {
  // Built on the first call, so registrars running during static initialisation can use it in
  // whatever order they run.
  static TypeRegistry registry;
  return registry;
}

namespace {
// With namespaces: two types that clash by name often differ only there.
std::string FullTypeName(std::type_index type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = (status == 0 && demangled) ? demangled : type.name();
  // The demangler allocates with malloc, so the buffer is freed here, after the copy; freeing null
  // is harmless.
  std::free(demangled);
  return full;
}
}  // namespace

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
  // Both conflict checks come before the maps change, so a throw leaves the registry as it was.
  // Repeating the same name and type returns the existing record.
  auto byName = _byName.find(name);
  if (byName != _byName.end() && byName->second->type != type)
    throw TypeRegistrationError("component name \"" + name + "\" is registered twice: by " +
                                FullTypeName(byName->second->type) + " and by " + FullTypeName(type));
  auto byType = _byType.find(type);
  if (byType != _byType.end() && byType->second->name != name)
    throw TypeRegistrationError("component type " + FullTypeName(type) + " is registered twice: as \"" +
                                byType->second->name + "\" and as \"" + name + "\"");
  auto& slot = _byName[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = std::move(name);
  slot->type = type;
  _byType[type] = slot.get();
  return *slot;
}

namespace detail {
void RegistrationFailed(const std::string& message) {
  std::fprintf(stderr, "yewfield: fatal: %s\n", message.c_str());
  std::fflush(stderr);
  // Ends the process without running static destructors or atexit handlers.
  std::_Exit(70);
}
}  // namespace detail

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Component& component) const {
  // Matches the exact dynamic type; a registered base is not tried.
  return Find(std::type_index(typeid(component)));
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  // The map is ordered, so the names come out sorted.
  for (auto& [name, info] : _byName) names.push_back(name);
  return names;
}

}  // namespace Platform

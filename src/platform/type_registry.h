#pragma once
// The component registry. Every component type registers itself once, by name: a factory,
// its fields (set from template JSON by name) and its methods callable by name (persistent
// event listeners, SendMessage, Invoke). Registration is a static object beside the class:
//
//   YEWFIELD_REGISTER_COMPONENT(Spinner) {
//     type.Field("Speed", &Spinner::Speed);
//     type.Method("Reverse", &Spinner::Reverse);
//   }
//
// A derived type names its base with YEWFIELD_REGISTER_COMPONENT_BASED(Derived, Base) and
// inherits the base's fields and methods.

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/field_codec.h"
#include "platform/scene_object.h"
// Codecs for events, template and asset references and records, so fields of those types
// can be registered.
#include "platform/resources/field_codecs.h"

namespace Platform {

class Component;

struct FieldInfo {
  std::string name;
  // Reads the JSON value into the component; throws FieldError on a wrong type or value.
  std::function<void(Component&, const nlohmann::json&, FieldContext&)> set;
  // Writes the current value as JSON (references are written as null).
  std::function<nlohmann::json(const Component&)> get;
};

struct MethodInfo {
  std::string name;
  // Calls the method; the argument is null for methods that take none.
  std::function<void(Component&, const nlohmann::json&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::optional<std::type_index> baseType;  // resolved on use: registration order is free
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::map<std::string, FieldInfo> fields;
  std::map<std::string, MethodInfo> methods;

  // Looks the name up here and then in the bases.
  const FieldInfo* FindField(const std::string& field) const;
  const MethodInfo* FindMethod(const std::string& method) const;
  bool IsA(const TypeInfo& other) const;
  const TypeInfo* Base() const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  TypeInfo& Add(std::string name, std::type_index type);
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The registered type of a live component (its most derived registered type).
  const TypeInfo* TypeOf(const Component& component) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> _byName;
  std::map<std::type_index, TypeInfo*> _byType;
};

// Builder handed to a registration block.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : _info(info) {}

  template <class M>
  TypeBuilder& Field(const std::string& name, M T::*member) {
    _info.fields[name] = FieldInfo{
        name,
        [member, name](Component& c, const nlohmann::json& value, FieldContext& ctx) {
          FieldCodec<M>::Read(value, ctx, static_cast<T&>(c).*member);
        },
        [member](const Component& c) { return FieldCodec<M>::Write(static_cast<const T&>(c).*member); }};
    return *this;
  }

  // A field with declared bounds (field_codec.h): a value outside them is an error naming
  // the field, and the field keeps the value it had.
  template <class M>
  TypeBuilder& Field(const std::string& name, M T::*member, FieldBounds bounds) {
    static_assert(!detail::BindsLater<M>::value, "references and events have no bounds");
    _info.fields[name] = FieldInfo{
        name,
        [member, bounds](Component& c, const nlohmann::json& value, FieldContext& ctx) {
          detail::ReadBounded(value, ctx, static_cast<T&>(c).*member, bounds);
        },
        [member](const Component& c) { return FieldCodec<M>::Write(static_cast<const T&>(c).*member); }};
    return *this;
  }

  // A field with a custom setter, for values that need work when they change.
  template <class V>
  TypeBuilder& Property(const std::string& name, std::function<V(const T&)> getter,
                        std::function<void(T&, V)> setter) {
    static_assert(!detail::BindsLater<V>::value,
                  "references and events are bound after the setter has run; register them with Field");
    _info.fields[name] = FieldInfo{
        name,
        [setter](Component& c, const nlohmann::json& value, FieldContext& ctx) {
          V v{};
          FieldCodec<V>::Read(value, ctx, v);
          setter(static_cast<T&>(c), std::move(v));
        },
        [getter](const Component& c) { return FieldCodec<V>::Write(getter(static_cast<const T&>(c))); }};
    return *this;
  }

  TypeBuilder& Method(const std::string& name, void (T::*method)()) {
    _info.methods[name] = MethodInfo{name, [method](Component& c, const nlohmann::json&) {
                                       (static_cast<T&>(c).*method)();
                                     }};
    return *this;
  }

  template <class A>
  TypeBuilder& Method(const std::string& name, void (T::*method)(A)) {
    using Arg = std::decay_t<A>;
    _info.methods[name] = MethodInfo{name, [method, name](Component& c, const nlohmann::json& arg) {
                                       Arg value{};
                                       NullFieldContext ctx;
                                       FieldCodec<Arg>::Read(arg, ctx, value);
                                       (static_cast<T&>(c).*method)(value);
                                     }};
    return *this;
  }

  TypeInfo& info() { return _info; }

 private:
  TypeInfo& _info;
};

namespace detail {
template <class T>
std::function<std::unique_ptr<Component>()> FactoryFor() {
  if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
    return {};
  } else {
    return [] { return std::unique_ptr<Component>(new T()); };
  }
}

template <class T, class Base>
struct Registrar {
  Registrar(const char* name, void (*body)(TypeBuilder<T>&)) {
    TypeInfo& info = TypeRegistry::Instance().Add(name, typeid(T));
    info.create = FactoryFor<T>();
    if constexpr (!std::is_same_v<Base, void>) info.baseType = std::type_index(typeid(Base));
    TypeBuilder<T> builder(info);
    body(builder);
  }
};
}  // namespace detail

#define YEWFIELD_REGISTER_COMPONENT_IMPL(T, BASE, NAME)                                   \
  static void YewfieldRegister_##NAME(::Platform::TypeBuilder<T>& type);                 \
  static const ::Platform::detail::Registrar<T, BASE> yewfield_registrar_##NAME(#NAME,   \
                                                                         &YewfieldRegister_##NAME); \
  static void YewfieldRegister_##NAME([[maybe_unused]] ::Platform::TypeBuilder<T>& type)

#define YEWFIELD_REGISTER_COMPONENT(T) YEWFIELD_REGISTER_COMPONENT_IMPL(T, void, T)
#define YEWFIELD_REGISTER_COMPONENT_BASED(T, BASE) YEWFIELD_REGISTER_COMPONENT_IMPL(T, BASE, T)

}  // namespace Platform

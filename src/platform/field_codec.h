#pragma once
// Conversion of component fields from and to template JSON. FieldCodec<T> knows one C++ type;
// a wrong JSON type throws FieldError with what was expected, and the template loader adds the
// file, the JSON pointer and the field name to it. "@path" references are handed to the
// FieldContext, which resolves them once the whole instance exists.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/object.h"

namespace Platform {

class SceneObject;

class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Asks for a "@path" reference to be resolved after the instance is built. The callback gets
  // the object the path names and throws FieldError when it does not fit the field.
  virtual void DeferReference(const std::string& path, std::function<void(SceneObject&)> assign) = 0;
};

// For values read outside a template (method arguments): references are refused.
class NullFieldContext : public FieldContext {
 public:
  void DeferReference(const std::string& path, std::function<void(SceneObject&)>) override {
    throw FieldError("a reference (" + path + ") is not allowed here");
  }
};

// Enumerations read from their name or their number. Specialise through YEWFIELD_ENUM_NAMES.
template <class E>
struct EnumNames {
  static constexpr bool kNamed = false;
};

#define YEWFIELD_ENUM_NAMES(E, ...)                                           \
  template <>                                                                 \
  struct Platform::EnumNames<E> {                                             \
    static constexpr bool kNamed = true;                                      \
    static const std::vector<std::pair<E, const char*>>& Values() {           \
      static const std::vector<std::pair<E, const char*>> values = __VA_ARGS__; \
      return values;                                                          \
    }                                                                         \
  }

template <class E>
const char* EnumName(E value) {
  if constexpr (EnumNames<E>::kNamed) {
    for (auto& [v, n] : EnumNames<E>::Values())
      if (v == value) return n;
  }
  return nullptr;
}

std::string JsonTypeName(const nlohmann::json& value);

namespace detail {
[[noreturn]] void ThrowExpected(const char* expected, const nlohmann::json& got);
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
// Turns the object a reference names into the field's target: the object itself, its
// transform, or its first component of the type. Defined where SceneObject is complete.
template <class T>
T* ResolveReferenceTarget(SceneObject& object);
}  // namespace detail

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& v, FieldContext&, bool& out) {
    if (v.is_boolean()) out = v.get<bool>();
    else if (v.is_number_integer() && (v.get<int64_t>() == 0 || v.get<int64_t>() == 1)) out = v.get<int64_t>() == 1;
    else detail::ThrowExpected("a boolean", v);
  }
  static nlohmann::json Write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& v, FieldContext&, T& out) {
    if (v.is_number_integer()) out = v.get<T>();
    else if (v.is_number_float() && v.get<double>() == static_cast<double>(static_cast<T>(v.get<double>())))
      out = static_cast<T>(v.get<double>());
    else detail::ThrowExpected("an integer", v);
  }
  static nlohmann::json Write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const nlohmann::json& v, FieldContext&, T& out) {
    if (v.is_number()) out = v.get<T>();
    else detail::ThrowExpected("a number", v);
  }
  static nlohmann::json Write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& v, FieldContext&, std::string& out) {
    if (v.is_string()) out = v.get<std::string>();
    else detail::ThrowExpected("a string", v);
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& v, FieldContext&, E& out) {
    using U = std::underlying_type_t<E>;
    if (v.is_number_integer()) {
      out = static_cast<E>(v.get<U>());
      return;
    }
    if constexpr (EnumNames<E>::kNamed) {
      if (v.is_string()) {
        std::string wanted = v.get<std::string>();
        for (auto& [value, name] : EnumNames<E>::Values())
          if (wanted == name) {
            out = value;
            return;
          }
        std::string known;
        for (auto& [value, name] : EnumNames<E>::Values()) known += (known.empty() ? "" : ", ") + std::string(name);
        throw FieldError("unknown value \"" + wanted + "\" (one of: " + known + ")");
      }
      detail::ThrowExpected("an enumeration name or number", v);
    } else {
      detail::ThrowExpected("an enumeration number", v);
    }
  }
  static nlohmann::json Write(E v) {
    if (const char* name = EnumName(v)) return name;
    return static_cast<std::underlying_type_t<E>>(v);
  }
};

// Vectors and colours are arrays of numbers: [x, y], [x, y, z], [r, g, b] or [r, g, b, a].
template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const nlohmann::json& v, FieldContext&, V& out) {
    bool colourLike = (N == 4 && v.is_array() && v.size() == 3);
    if (!v.is_array() || (v.size() != static_cast<size_t>(N) && !colourLike))
      detail::ThrowExpected(N == 2 ? "an array of 2 numbers" : N == 3 ? "an array of 3 numbers" : "an array of 3 or 4 numbers", v);
    V result(1.0f);
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) detail::ThrowExpected("numbers in the array", v[i]);
      result[static_cast<int>(i)] = v[i].get<float>();
    }
    out = result;
  }
  static nlohmann::json Write(const V& v) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, std::vector<T>& out) {
    if (!v.is_array()) detail::ThrowExpected("an array", v);
    std::vector<T> result(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      try {
        FieldCodec<T>::Read(v[i], ctx, result[i]);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
    // References fill their slots later; they must land in the vector that stays.
    out = std::move(result);
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const T& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};

// A reference field: "@path" (relative to the instance root) or null. The slot is filled once
// the instance exists; the field must not move before then (fields of a component do not).
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, Ref<T>& out) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string() || v.get<std::string>().rfind('@', 0) != 0)
      detail::ThrowExpected("a reference \"@path\" or null", v);
    Ref<T>* slot = &out;
    ctx.DeferReference(v.get<std::string>().substr(1), [slot](SceneObject& object) {
      T* target = detail::ResolveReferenceTarget<T>(object);
      if (!target) throw FieldError("the object there has no " + ShortTypeName(typeid(T)));
      *slot = Ref<T>(target);
    });
  }
  static nlohmann::json Write(const Ref<T>&) { return nullptr; }
};

}  // namespace Platform

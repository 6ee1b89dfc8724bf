#pragma once
// Conversion of component fields from and to template JSON. FieldCodec<T> knows one C++ type;
// a wrong JSON type throws FieldError with what was expected, and the template loader adds the
// file, the JSON pointer and the field name to it. "@path" references are handed to the
// FieldContext, which resolves them once the whole instance exists.

#include <cmath>
#include <cstdint>
#include <limits>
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
// The value as a short text for messages ("99999999999", "1e+308"; long values cut).
std::string ShortNumber(const nlohmann::json& v);
// "X is out of range for this field (lo..hi)".
[[noreturn]] void ThrowOutOfRange(const nlohmann::json& v, const std::string& range);
std::string NumberText(double v);

template <class T>
std::string IntegerRange() {
  if constexpr (std::is_signed_v<T>)
    return std::to_string(static_cast<int64_t>(std::numeric_limits<T>::min())) + ".." +
           std::to_string(static_cast<int64_t>(std::numeric_limits<T>::max()));
  else
    return "0.." + std::to_string(static_cast<uint64_t>(std::numeric_limits<T>::max()));
}

// The JSON number as a T when it is a whole number inside T's range; compared before any
// conversion, so no value is narrowed or wrapped.
template <class T>
std::optional<T> IntegerIn(const nlohmann::json& v) {
  using L = std::numeric_limits<T>;
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(L::max())) return std::nullopt;
    return static_cast<T>(u);
  }
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (i < static_cast<int64_t>(L::min()) || i > static_cast<int64_t>(L::max())) return std::nullopt;
    } else {
      if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(L::max())) return std::nullopt;
    }
    return static_cast<T>(i);
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // (double)max + 1 is exact for every integer type up to 64 bits (a power of two).
    if (!std::isfinite(d) || std::trunc(d) != d || d < static_cast<double>(L::min()) ||
        d >= static_cast<double>(L::max()) + 1.0)
      return std::nullopt;
    return static_cast<T>(d);
  }
  return std::nullopt;
}

// A JSON number as a finite T; FieldError when it is not finite or T cannot hold it.
template <class T>
T FiniteNumber(const nlohmann::json& v) {
  double d = v.get<double>();
  if (!std::isfinite(d)) throw FieldError("expected a finite number, got " + ShortNumber(v));
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
    ThrowOutOfRange(v, "a " + std::to_string(sizeof(T) * 8) + "-bit float holds magnitudes up to " +
                           NumberText(static_cast<double>(std::numeric_limits<T>::max())));
  return static_cast<T>(d);
}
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

// Integers: JSON integers, or whole numbers written as floats, inside the range of the C++
// type. A value outside it is an error, checked before any conversion (never narrowed).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& v, FieldContext&, T& out) {
    if (!v.is_number()) detail::ThrowExpected("an integer", v);
    std::optional<T> value = detail::IntegerIn<T>(v);
    if (!value) {
      if (v.is_number_float() && std::isfinite(v.get<double>()) && std::trunc(v.get<double>()) != v.get<double>())
        detail::ThrowExpected("an integer", v);
      detail::ThrowOutOfRange(v, detail::IntegerRange<T>());
    }
    out = *value;
  }
  static nlohmann::json Write(T v) { return v; }
};

// Floating-point fields: finite numbers the C++ type can hold (a 32-bit float: magnitude up
// to about 3.4e38).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const nlohmann::json& v, FieldContext&, T& out) {
    if (!v.is_number()) detail::ThrowExpected("a number", v);
    out = detail::FiniteNumber<T>(v);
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
    if (v.is_number()) {
      // A number must be one of the enumeration's values (any number of its underlying type
      // when the values have no names).
      std::optional<U> number = detail::IntegerIn<U>(v);
      if constexpr (EnumNames<E>::kNamed) {
        if (number)
          for (auto& [value, name] : EnumNames<E>::Values())
            if (static_cast<U>(value) == *number) {
              out = value;
              return;
            }
        std::string known;
        for (auto& [value, name] : EnumNames<E>::Values())
          known += (known.empty() ? "" : ", ") + std::string(name) + "=" + std::to_string(static_cast<int64_t>(value));
        throw FieldError(detail::ShortNumber(v) + " is not a value of " + ShortTypeName(typeid(E)) + " (one of: " + known + ")");
      } else {
        if (!number) detail::ThrowOutOfRange(v, detail::IntegerRange<U>());
        out = static_cast<E>(*number);
        return;
      }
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
      try {
        result[static_cast<int>(i)] = detail::FiniteNumber<float>(v[i]);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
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

// Declared bounds of a field, beyond what its type can hold: numbers (and each component of a
// vector, each element of a list of numbers) between `min` and `max` inclusive; strings at most
// `maxLength` characters, lists at most `maxLength` elements. Registrations and record
// descriptions pass them beside the member: Field("maxParticles", &P::maxParticles,
// FieldBounds::Range(0, 100000)).
struct FieldBounds {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  size_t maxLength = std::numeric_limits<size_t>::max();

  static FieldBounds Range(double lo, double hi) { return {lo, hi}; }
  static FieldBounds AtLeast(double lo) { return {lo}; }
  // A text shown to the player: at most kMaxTextCharacters characters.
  static FieldBounds Text();
  static FieldBounds MaxLength(size_t n) { return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), n}; }
  FieldBounds& WithMaxLength(size_t n) {
    maxLength = n;
    return *this;
  }
};

// Characters one text field may hold (a text mesh, a UI text): more is refused, so designer
// data cannot make the game lay out megabytes of glyphs.
inline constexpr size_t kMaxTextCharacters = 100000;
inline FieldBounds FieldBounds::Text() { return MaxLength(kMaxTextCharacters); }

namespace detail {
[[noreturn]] void ThrowOutOfBounds(double value, const FieldBounds& bounds);
[[noreturn]] void ThrowTooLong(size_t length, size_t limit, const char* unit);
// Characters of a UTF-8 text (bytes that do not continue a character).
size_t Utf8Length(const std::string& text);

template <class M>
void CheckBounds(const M& value, const FieldBounds& b) {
  if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
    double d = static_cast<double>(value);
    if (d < b.min || d > b.max) ThrowOutOfBounds(d, b);
  } else if constexpr (std::is_same_v<M, std::string>) {
    size_t n = Utf8Length(value);
    if (n > b.maxLength) ThrowTooLong(n, b.maxLength, "characters");
  } else if constexpr (IsVector<M>::value) {
    if (value.size() > b.maxLength) ThrowTooLong(value.size(), b.maxLength, "elements");
    FieldBounds each = b;
    each.maxLength = std::numeric_limits<size_t>::max();
    for (size_t i = 0; i < value.size(); ++i) {
      try {
        CheckBounds(value[i], each);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
  } else if constexpr (requires { value.length(); value[0]; }) {  // glm vectors
    for (int i = 0; i < static_cast<int>(value.length()); ++i) CheckBounds(value[i], b);
  }
}

// Reads a field into a copy, checks its declared bounds, then stores it: a value out of bounds
// leaves the field as it was.
template <class M>
void ReadBounded(const nlohmann::json& v, FieldContext& ctx, M& out, const FieldBounds& bounds) {
  M value = out;
  FieldCodec<M>::Read(v, ctx, value);
  CheckBounds(value, bounds);
  out = std::move(value);
}
}  // namespace detail

}  // namespace Platform

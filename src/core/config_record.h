#pragma once
// Configuration assets as JSON records. A record is a plain struct whose default member values
// are its creation defaults and which lists its fields, in declaration order, once:
//
//   struct VibrationConfig {
//     HapticType CoinsCollectVibration = HapticType::MediumImpact;
//     template <class Self, class Visit>
//     static void VisitFields(Self& self, Visit&& visit) { visit("CoinsCollectVibration", self.CoinsCollectVibration); }
//   };
//
// Reading starts from the defaults: a field the JSON leaves out keeps its default. Values go
// through Platform::FieldCodec (enumerations by name or number); a record field nests as a JSON
// object. The first problem — a value of the wrong type, an unknown field, a root that is not
// an object — stops the read with one ConfigReadError naming the file, the JSON pointer and the
// field; the caller's record is never half-updated.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/field_codec.h"
#include "platform/object.h"

namespace Brightwick::Casual::SDK {

class ConfigReadError : public std::runtime_error {
 public:
  ConfigReadError(std::string file, std::string pointer, std::string field, std::string problem);

  const std::string& file() const { return _file; }
  const std::string& pointer() const { return _pointer; }  // "" for the whole document
  const std::string& field() const { return _field; }      // "" for the whole document
  const std::string& problem() const { return _problem; }

 private:
  std::string _file;
  std::string _pointer;
  std::string _field;
  std::string _problem;
};

namespace detail {
struct FieldProbe {
  template <class M>
  void operator()(const char*, M&) const {}
};
template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

template <class T>
concept ConfigRecord = std::is_class_v<T> && requires(T& record) { T::VisitFields(record, detail::FieldProbe{}); };

namespace detail {

class ConfigRecordReader {
 public:
  using Pointer = nlohmann::json::json_pointer;
  explicit ConfigRecordReader(const std::string& file) : _file(file) {}

  template <class R>
  void ReadRecord(const nlohmann::json& json, const Pointer& at, const std::string& field, R& out) {
    if (!json.is_object()) Fail(at, field, "expected an object, got " + Platform::JsonTypeName(json));
    R::VisitFields(out, [&](const char* name, auto& member) {
      auto it = json.find(name);
      if (it != json.end()) ReadValue(*it, at / name, name, member);
    });
    for (auto it = json.begin(); it != json.end(); ++it) {
      bool known = false;
      R::VisitFields(out, [&](const char* name, auto&) { known = known || it.key() == name; });
      if (!known) Fail(at / it.key(), it.key(), "unknown field of " + Platform::ShortTypeName(typeid(R)));
    }
  }

  template <class M>
  void ReadValue(const nlohmann::json& json, const Pointer& at, const std::string& field, M& out) {
    if constexpr (ConfigRecord<M>) {
      ReadRecord(json, at, field, out);
    } else if constexpr (IsStdVector<M>::value) {
      // Element by element, so the pointer names the element at fault.
      if (!json.is_array()) Fail(at, field, "expected an array, got " + Platform::JsonTypeName(json));
      M result(json.size());
      for (size_t i = 0; i < json.size(); ++i) ReadValue(json[i], at / i, field, result[i]);
      out = std::move(result);
    } else {
      // The codec would wrap a number that does not fit; say so instead.
      if constexpr (std::is_enum_v<M>) {
        if (json.is_number() && !FitsIn<std::underlying_type_t<M>>(json)) FailOutOfRange(at, field, json);
      } else if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
        if (json.is_number() && !FitsIn<M>(json)) FailOutOfRange(at, field, json);
      }
      try {
        Platform::NullFieldContext context;
        Platform::FieldCodec<M>::Read(json, context, out);
      } catch (const Platform::FieldError& e) {
        Fail(at, field, e.what());
      }
    }
  }

  template <class M>
  static bool FitsIn(const nlohmann::json& json) {
    if (json.is_number_unsigned()) return json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<M>::max());
    if (json.is_number_integer())
      return json.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<M>::min()) &&
             json.get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<M>::max());
    double d = json.get<double>();
    return d >= static_cast<double>(std::numeric_limits<M>::min()) && d <= static_cast<double>(std::numeric_limits<M>::max());
  }

  [[noreturn]] void Fail(const Pointer& at, const std::string& field, const std::string& problem) const {
    throw ConfigReadError(_file, at.to_string(), field, problem);
  }
  [[noreturn]] void FailOutOfRange(const Pointer& at, const std::string& field, const nlohmann::json& json) const {
    Fail(at, field, "the number " + json.dump() + " is out of range for this field");
  }

 private:
  const std::string& _file;
};

template <class M>
nlohmann::json WriteValue(const M& value) {
  if constexpr (ConfigRecord<M>) {
    nlohmann::json out = nlohmann::json::object();
    M::VisitFields(value, [&](const char* name, const auto& member) { out[name] = WriteValue(member); });
    return out;
  } else if constexpr (IsStdVector<M>::value) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& element : value) out.push_back(WriteValue(element));
    return out;
  } else {
    return Platform::FieldCodec<M>::Write(value);
  }
}

// The parsed document of a record file; ConfigReadError when it cannot be read or parsed.
nlohmann::json ReadConfigJsonFile(const std::filesystem::path& path);
void LogConfigReadError(const ConfigReadError& error);

}  // namespace detail

// A record from JSON; `file` names the source in errors. Throws ConfigReadError.
template <ConfigRecord R>
R ReadConfigRecord(const nlohmann::json& json, const std::string& file) {
  R record{};
  detail::ConfigRecordReader(file).ReadRecord(json, nlohmann::json::json_pointer(), "", record);
  return record;
}

// A record from a JSON file. Throws ConfigReadError, also for a missing or unparsable file.
template <ConfigRecord R>
R ReadConfigRecordFile(const std::filesystem::path& path) {
  return ReadConfigRecord<R>(detail::ReadConfigJsonFile(path), path.string());
}

// As ReadConfigRecordFile, but a problem is written to the engine log as one error line and
// the answer is empty, so the caller keeps what it had.
template <ConfigRecord R>
std::optional<R> LoadConfigRecordFile(const std::filesystem::path& path) {
  try {
    return ReadConfigRecordFile<R>(path);
  } catch (const ConfigReadError& e) {
    detail::LogConfigReadError(e);
    return std::nullopt;
  }
}

// Every field of the record as JSON, enumerations by name: the shape the reader accepts.
template <ConfigRecord R>
nlohmann::json WriteConfigRecord(const R& record) {
  return detail::WriteValue(record);
}

}  // namespace Brightwick::Casual::SDK

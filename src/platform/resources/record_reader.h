#pragma once
// Plain C++ records read from JSON objects field by field, through the same FieldCodec the
// component registry uses. A record type describes its fields once, beside its declaration:
//
//   struct VibrationConfig {
//     HapticType CoinsCollectVibration = HapticType::MediumImpact;
//     HapticType FailureVibration = HapticType::HeavyImpact;
//   };
//   YEWFIELD_RECORD(VibrationConfig);                      // in the header
//
//   YEWFIELD_RECORD(VibrationConfig) {                     // in the .cpp, same namespace
//     record.Field("CoinsCollectVibration", &VibrationConfig::CoinsCollectVibration);
//     record.Field("FailureVibration", &VibrationConfig::FailureVibration);
//   }
//
// Reading rules: a field missing from the JSON keeps the value the record was created with
// (its member initialisers); a field of the wrong type is an error naming the file, the JSON
// pointer and the field, and keeps that value too; a key the record does not describe is a
// warning in assets and an error inside templates. A described record can itself be the
// type of a field (of a component, or of another record): it is read from a JSON object.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/field_codec.h"
#include "platform/object.h"
#include "platform/resources/data_problem.h"

namespace Platform {

template <class T>
class RecordReader {
 public:
  RecordReader(const nlohmann::json& object, DataFieldContext& ctx, T& out) : _json(object), _ctx(ctx), _out(out) {}

  // Reads the named key into the member when the JSON has it.
  template <class M>
  RecordReader& Field(std::string_view name, M T::*member) {
    _known.emplace_back(name);
    auto it = _json.find(name);
    if (it == _json.end()) return *this;
    PointerScope at(_ctx, name);
    try {
      FieldCodec<M>::Read(*it, _ctx, _out.*member);
    } catch (const FieldError& e) {
      _ctx.Report(ShortTypeName(typeid(T)) + " field \"" + std::string(name) + "\": " + e.what());
    }
    return *this;
  }

  // Reports the keys no Field call named.
  void Finish() {
    for (auto& [key, value] : _json.items()) {
      bool known = false;
      for (const std::string& k : _known) known = known || k == key;
      if (known) continue;
      PointerScope at(_ctx, key);
      bool error = _ctx.UnknownFieldsAreErrors();
      _ctx.Report(ShortTypeName(typeid(T)) + " has no field \"" + key + "\"" + (error ? "" : "; it is ignored") +
                      " (fields: " + KnownList() + ")",
                  !error);
    }
  }

 private:
  std::string KnownList() const {
    std::string list;
    for (const std::string& k : _known) list += (list.empty() ? "" : ", ") + k;
    return list.empty() ? "none" : list;
  }

  const nlohmann::json& _json;
  DataFieldContext& _ctx;
  T& _out;
  std::vector<std::string> _known;
};

// Declares (with `;`) or defines (with a body) the description of record type T. Put both
// in T's namespace: the codec finds the description by argument-dependent lookup.
#define YEWFIELD_RECORD(T) void DescribeRecord([[maybe_unused]] ::Platform::RecordReader<T>& record)

template <class T>
concept DescribedRecord = std::is_class_v<T> && requires(RecordReader<T>& reader) { DescribeRecord(reader); };

// Reads a JSON object into a record, reporting every problem to the context.
template <DescribedRecord T>
void ReadRecord(const nlohmann::json& json, DataFieldContext& ctx, T& out) {
  if (!json.is_object()) {
    ctx.Report("expected an object (a " + ShortTypeName(typeid(T)) + " record), got " + JsonTypeName(json));
    return;
  }
  RecordReader<T> reader(json, ctx, out);
  DescribeRecord(reader);
  reader.Finish();
}

// A record as the type of a field. Inside designer data the problems are reported field by
// field; elsewhere (a method argument) the first one is thrown.
template <class T>
  requires DescribedRecord<T>
struct FieldCodec<T, void> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, T& out) {
    if (auto* data = dynamic_cast<DataFieldContext*>(&ctx)) {
      ReadRecord(v, *data, out);
      return;
    }
    CollectingFieldContext local("", true);
    T value = out;
    ReadRecord(v, local, value);
    if (!local.problems.empty()) throw FieldError(local.problems.front().ToString());
    out = std::move(value);
  }
  // Records are read, not written back; tools that need their JSON keep the file.
  static nlohmann::json Write(const T&) { return nlohmann::json::object(); }
};

// A list of records: inside designer data each element is read at its own index, so a
// problem names "/bursts/1/count" rather than "/bursts/count".
template <class T>
  requires DescribedRecord<T>
struct FieldCodec<std::vector<T>, void> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, std::vector<T>& out) {
    if (!v.is_array()) detail::ThrowExpected("an array", v);
    auto* data = dynamic_cast<DataFieldContext*>(&ctx);
    std::vector<T> result(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      if (data) {
        PointerScope at(*data, i);
        ReadRecord(v[i], *data, result[i]);
        continue;
      }
      try {
        FieldCodec<T>::Read(v[i], ctx, result[i]);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
    out = std::move(result);
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const T& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};

}  // namespace Platform

#pragma once
// Plain C++ records read from JSON objects field by field, through the same FieldCodec the
// component registry uses. This is the one reader of designer records: configuration
// profiles, catalogues, settings, and records inside templates. A record type describes its
// fields once, beside its declaration:
//
//   struct VibrationConfig {
//     HapticType CoinsCollectVibration = HapticType::MediumImpact;
//     int Repeats = 1;
//   };
//   YEWFIELD_RECORD(VibrationConfig);                      // in the header
//
//   YEWFIELD_RECORD(VibrationConfig) {                     // in the .cpp, same namespace
//     record.Field("CoinsCollectVibration", &VibrationConfig::CoinsCollectVibration);
//     record.Field("Repeats", &VibrationConfig::Repeats, FieldBounds::Range(0, 10));
//   }
//
// Reading rules: a field missing from the JSON keeps the value the record was created with
// (its member initialisers); a value of the wrong type, outside what the C++ type holds, or
// outside the declared bounds is an error naming the file, the JSON pointer and the field,
// and keeps that value too. A key the record does not describe is a warning when a record
// file is loaded at run time and an error in a data check and inside templates. A described
// record can itself be the type of a field (of a component, or of another record): it is read
// from a JSON object.
//
// YEWFIELD_RECORD also registers the type under its name, so a record file can say what it
// holds: {"$type": "VibrationConfig", ...}. `yewfield check-data` finds record files by that
// key; Assets::Load refuses a file whose "$type" names another record type.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/field_codec.h"
#include "platform/object.h"
#include "platform/resources/data_problem.h"
#include "platform/resources/resources.h"

namespace Platform {

// The key of a record file that names its record type.
inline constexpr const char* kRecordTypeKey = "$type";

// Record types by the name YEWFIELD_RECORD gives them. A second type registered under a name
// already taken is a hard error at start-up naming both types.
class RecordTypes {
 public:
  using Checker = std::vector<DataProblem> (*)(std::string_view path);
  struct Entry {
    std::string name;
    std::type_index type;
    Checker check;  // every problem of the record file at a resource path
  };
  template <class T>
  static bool Add(const char* name);
  static bool Add(const char* name, std::type_index type, Checker check);
  static const Entry* Find(std::string_view name);
  static const Entry* Find(std::type_index type);
  static std::vector<std::string> Names();
};

template <class T>
class RecordReader {
 public:
  // `isFile`: the object is a whole record file, which may carry the "$type" key. With
  // `written`, the description writes the record's fields there instead of reading them.
  RecordReader(const nlohmann::json& object, DataFieldContext& ctx, T& out, bool isFile = false,
               nlohmann::json* written = nullptr)
      : _json(object), _ctx(ctx), _out(out), _isFile(isFile), _written(written) {}

  // Reads the named key into the member when the JSON has it.
  template <class M>
  RecordReader& Field(std::string_view name, M T::*member) {
    if (_written) return Write(name, member);
    return Read(name, [&](const nlohmann::json& v) { FieldCodec<M>::Read(v, _ctx, _out.*member); });
  }
  // The same, within declared bounds (field_codec.h).
  template <class M>
  RecordReader& Field(std::string_view name, M T::*member, FieldBounds bounds) {
    if (_written) return Write(name, member);
    return Read(name, [&](const nlohmann::json& v) { detail::ReadBounded(v, _ctx, _out.*member, bounds); });
  }
  // The described field names, in description order.
  const std::vector<std::string>& names() const { return _known; }
  // A check of the whole record once its fields are read (one field against another, names
  // of other data). It reports through the context, whose pointer is the record's.
  RecordReader& Check(std::function<void(const T&, DataFieldContext&)> check) {
    _checks.push_back(std::move(check));
    return *this;
  }

  // Reports the keys no Field call named.
  void Finish() {
    for (auto& [key, value] : _json.items()) {
      if (_isFile && key == kRecordTypeKey) continue;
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
  void RunChecks() {
    if (_written) return;
    for (auto& check : _checks) {
      try {
        check(_out, _ctx);
      } catch (const std::exception& e) {
        _ctx.Report(ShortTypeName(typeid(T)) + ": the record check failed: " + e.what());
      }
    }
  }

 private:
  template <class F>
  RecordReader& Read(std::string_view name, F&& read) {
    _known.emplace_back(name);
    auto it = _json.find(name);
    if (it == _json.end()) return *this;
    PointerScope at(_ctx, name);
    std::string label = ShortTypeName(typeid(T)) + " field \"" + std::string(name) + "\": ";
    try {
      read(*it);
    } catch (const FieldError& e) {
      _ctx.Report(label + e.what());
    } catch (const std::exception& e) {
      _ctx.Report(label + "cannot be read: " + e.what());
    }
    return *this;
  }

  template <class M>
  RecordReader& Write(std::string_view name, M T::*member) {
    _known.emplace_back(name);
    (*_written)[std::string(name)] = FieldCodec<M>::Write(_out.*member);
    return *this;
  }

  std::string KnownList() const {
    std::string list;
    for (const std::string& k : _known) list += (list.empty() ? "" : ", ") + k;
    return list.empty() ? "none" : list;
  }

  const nlohmann::json& _json;
  DataFieldContext& _ctx;
  T& _out;
  bool _isFile;
  nlohmann::json* _written;
  std::vector<std::string> _known;
  std::vector<std::function<void(const T&, DataFieldContext&)>> _checks;
};

#define YEWFIELD_RECORD_JOIN2(a, b) a##b
#define YEWFIELD_RECORD_JOIN(a, b) YEWFIELD_RECORD_JOIN2(a, b)

// Declares (with `;`) or defines (with a body) the description of record type T, and
// registers T under its name. Put both in T's namespace, with T unqualified: the codec finds
// the description by argument-dependent lookup.
#define YEWFIELD_RECORD(T)                                                                     \
  void DescribeRecord(::Platform::RecordReader<T>& record);                                    \
  [[maybe_unused]] static const bool YEWFIELD_RECORD_JOIN(yewfieldRecordType_, __COUNTER__) =  \
      ::Platform::RecordTypes::Add<T>(#T);                                                     \
  void DescribeRecord([[maybe_unused]] ::Platform::RecordReader<T>& record)

template <class T>
concept DescribedRecord = std::is_class_v<T> && requires(RecordReader<T>& reader) { DescribeRecord(reader); };

namespace detail {
// A "$type" key that names another record type (or is not a name) is an error: false.
bool CheckRecordTypeKey(const nlohmann::json& object, DataFieldContext& ctx, std::type_index type);
std::string StripJsonExtension(std::string_view path);

// The assets being checked on this thread, outermost first: an asset that names itself
// through asset references is reported instead of checked forever.
class AssetCheckGuard {
 public:
  explicit AssetCheckGuard(std::string_view path);
  ~AssetCheckGuard();
  AssetCheckGuard(const AssetCheckGuard&) = delete;
  AssetCheckGuard& operator=(const AssetCheckGuard&) = delete;
  // Non-empty when the path is already being checked (or the chain is too deep): why.
  const std::string& refusal() const { return _refusal; }

 private:
  bool _pushed = false;
  std::string _refusal;
};
}  // namespace detail

// Reads a JSON object into a record, reporting every problem to the context. False when
// there was no record to read: not an object, or a file whose "$type" names another type.
template <DescribedRecord T>
bool ReadRecord(const nlohmann::json& json, DataFieldContext& ctx, T& out, bool isFile = false) {
  if (!json.is_object()) {
    ctx.Report("expected an object (a " + ShortTypeName(typeid(T)) + " record), got " + JsonTypeName(json));
    return false;
  }
  if (isFile && !detail::CheckRecordTypeKey(json, ctx, typeid(T))) return false;
  RecordReader<T> reader(json, ctx, out, isFile);
  DescribeRecord(reader);
  reader.Finish();
  reader.RunChecks();
  return true;
}

// For record checks: a field naming a template by resource path ("" is none). A malformed
// path is an error now; a data check warns when the template file does not exist yet.
void CheckTemplateName(DataFieldContext& ctx, const std::string& path, const char* what);

// Every problem of the record file at a resource path, as a data check sees it: unknown keys
// are errors, and the templates and assets its fields name are checked too. A file that
// cannot be read comes back without a file name: the caller names the reference.
template <DescribedRecord T>
std::vector<DataProblem> CheckRecordAsset(std::string_view path) {
  detail::AssetCheckGuard guard(path);
  if (!guard.refusal().empty()) return {DataProblem{"", "", guard.refusal(), false}};
  Loaded<nlohmann::json> json = Resources::TryLoadJson(path);
  if (!json) return {DataProblem{"", "", "asset \"" + std::string(path) + "\": " + json.problem->ToString(), false}};
  T record;
  CollectingFieldContext ctx(Resources::FileFor(detail::StripJsonExtension(path), ".json"), true);
  if (!json.value->is_object()) {
    ctx.Report("an asset must be a JSON object (a " + ShortTypeName(typeid(T)) + " record), got " +
               JsonTypeName(*json.value));
    return ctx.problems;
  }
  try {
    ReadRecord(*json.value, ctx, record, true);
    ctx.RunLaterChecks();
  } catch (const std::exception& e) {
    ctx.Report(std::string("the record cannot be read: ") + e.what());
  }
  return ctx.problems;
}

// Every described field of the record as JSON (enumerations by name, nested records as
// objects): the shape the reader accepts.
template <DescribedRecord T>
nlohmann::json WriteRecord(const T& record) {
  nlohmann::json written = nlohmann::json::object();
  T copy = record;
  CollectingFieldContext unused("", false);
  const nlohmann::json none = nlohmann::json::object();
  RecordReader<T> writer(none, unused, copy, false, &written);
  DescribeRecord(writer);
  return written;
}

// The described field names of a record type, in description order.
template <DescribedRecord T>
std::vector<std::string> RecordFieldNames() {
  nlohmann::json written;
  T record{};
  CollectingFieldContext unused("", false);
  const nlohmann::json none = nlohmann::json::object();
  RecordReader<T> writer(none, unused, record, false, &written);
  DescribeRecord(writer);
  return writer.names();
}

template <class T>
bool RecordTypes::Add(const char* name) {
  return Add(name, typeid(T), &CheckRecordAsset<T>);
}

// A record as the type of a field. Inside designer data the problems are reported field by
// field; elsewhere (a method argument) the first one is thrown.
template <class T>
  requires DescribedRecord<T>
struct FieldCodec<T, void> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, T& out) {
    if (!v.is_object()) detail::ThrowExpected(("an object (a " + ShortTypeName(typeid(T)) + " record)").c_str(), v);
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
  static nlohmann::json Write(const T& v) { return WriteRecord(v); }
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

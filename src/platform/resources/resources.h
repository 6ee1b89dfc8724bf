#pragma once
// Designer data by resource path. The data root is the designer data folder (assets/), set
// at start-up; tests point it at their fixtures. Resource paths name files under
// <root>/resources/ without the extension: Load("leafs/leafs_stage_01_pref") reads
// <root>/resources/leafs/leafs_stage_01_pref.json, parsed once and cached until the root
// changes or ClearCache() runs.
//
// A resource path is a relative path of plain names separated by '/': no leading '/', no
// '\\', no ':', no empty, "." or ".." parts. Anything else is refused before the file system
// is asked, so data read from outside cannot make the game read another file.
//
// The Load* calls log what went wrong (one line naming the file, once per file until the
// cache is cleared) and return nothing; the TryLoad* calls return the problem instead, for
// loaders that report it in their own context. Failures are cached too: a missing file is
// looked for once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/data_problem.h"
#include "platform/resources/template.h"

namespace Platform {

template <class T>
struct Loaded {
  std::shared_ptr<const T> value;      // null when the load failed
  std::optional<DataProblem> problem;  // why it failed
  explicit operator bool() const { return value != nullptr; }
};

class Resources {
 public:
  // Sets the data root and drops every cache. The default root is "assets".
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path Root();

  // Why `path` is not a valid resource path, or "" when it is.
  static std::string CheckPath(std::string_view path);
  // The file a resource path names, relative to the root, for messages:
  // FileFor("prefabs/coin", ".json") is "resources/prefabs/coin.json".
  static std::string FileFor(std::string_view path, std::string_view extension);

  // A template ("prefabs/coin"; a trailing ".json" is accepted). The file must hold a
  // JSON object.
  static std::shared_ptr<const Template> Load(std::string_view path);
  static Loaded<Template> TryLoad(std::string_view path);
  // Any JSON file under resources/ (assets, animators).
  static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
  static Loaded<nlohmann::json> TryLoadJson(std::string_view path);
  // A text file under resources/: "texts/about.txt" as named, or without an extension the
  // first of "<path>.json" and "<path>.txt" that exists.
  static std::optional<std::string> LoadText(std::string_view path);
  static Loaded<std::string> TryLoadText(std::string_view path);
  // A JSON file relative to the root itself, outside resources/ ("config/layers.json").
  static Loaded<nlohmann::json> TryLoadDataFile(std::string_view relativeFile);

  // Arrays and objects nest at most this deep in a designer JSON file; deeper is an error
  // (readers of nested values recurse, and a file must not be able to exhaust the stack).
  static constexpr int kMaxJsonDepth = 128;
  // The one guarded parse of designer JSON (comments allowed): malformed text, nesting past
  // kMaxJsonDepth and numbers out of range (1e400) all come back as one problem naming
  // `file`, never as an exception. Every loader above goes through it.
  static Loaded<nlohmann::json> ParseJson(std::string_view text, const std::string& file);

  // Resource paths of every JSON file under resources/<folder>, sorted (for data checks).
  static std::vector<std::string> ListJson(std::string_view folder = "");

  static void ClearCache();
  // Changes whenever the root is set or the cache cleared; caches built on top of this one
  // (layers, typed assets) compare it to know when to start over.
  static uint64_t Generation();

  // Typed values built from cached JSON (assets), kept until the cache is cleared. A stored
  // null (the value could not be built) is found as null; nullopt means never built.
  static std::optional<std::shared_ptr<const void>> FindBuilt(std::type_index type, const std::string& path);
  static void StoreBuilt(std::type_index type, const std::string& path, std::shared_ptr<const void> value);
  // True the first time a failure under this key is reported since the cache was cleared:
  // a file that cannot be loaded is logged once, not on every request.
  static bool FirstReport(const std::string& key);
};

namespace detail {
// Reads a field holding a resource path: a string or null ("" for null); throws FieldError
// for a value that is not a valid resource path.
std::string ReadResourcePathField(const nlohmann::json& v, const char* what);
}  // namespace detail

}  // namespace Platform

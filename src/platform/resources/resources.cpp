/*
 * Turns designer paths into parsed JSON, templates and raw text, keeping results and failures in
 * one process-wide cache behind one mutex. A path is first checked for shape, then mapped to a
 * file under the data root, size-checked and read, scanned for nesting depth and parsed. The
 * TryLoad calls hand back a value or a problem, and the Load calls wrap them, log a problem the
 * first time its key is seen and return nothing. JSON loaders share parsed files, so a template
 * and a plain JSON request for one file parse it once. Setting the root empties every cache
 * together and raises a generation number that dependent caches can compare.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace Platform {

namespace {

// The limit is inclusive: a file of exactly 67,108,864 bytes is still read, one byte more is
// refused.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

struct Cache {
  std::recursive_mutex mutex;
  std::filesystem::path root = "assets";
  uint64_t generation = 1;
  std::map<std::string, Loaded<nlohmann::json>> json;  // by file relative to the root
  std::map<std::string, Loaded<Template>> templates;   // by resource path
  std::map<std::string, Loaded<std::string>> texts;    // by resource path as asked
  // The type is part of the key, so one path can hold a separate built value for each type. The
  // pointer is untyped, and the type in the key is what tells a caller which cast is right.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> built;
  // Keys carry a prefix for the kind of load ("json:", "template:", "text:"), so a path that fails
  // as JSON and again as text is logged for both.
  std::set<std::string> reported;
};

// The function-local static is built on first use, in a thread-safe way, so code running during
// static initialisation can already reach the cache.
Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Removes one suffix only: "a.json" becomes "a", and "a.json.json" becomes "a.json". A bare
// ".json" has exactly five characters and stays as it is, so the result is not emptied.
std::string StripJsonExtension(std::string_view path) {
  std::string p(path);
  if (p.size() > 5 && p.ends_with(".json")) p.resize(p.size() - 5);
  return p;
}

// The file name is left empty because a refused path never gets as far as naming a file; the
// message quotes the path as the caller gave it.
DataProblem PathProblem(std::string_view path, const std::string& why) {
  return {"", "", "resource path \"" + std::string(path) + "\": " + why, false};
}

// Reads a whole file; on failure, the problem names it (relative to the root).
std::optional<std::string> ReadFile(const std::filesystem::path& root, const std::string& relative, DataProblem& problem) {
  std::filesystem::path full = root / relative;
  std::error_code ec;
  auto status = std::filesystem::status(full, ec);
  if (ec || !std::filesystem::exists(status)) {
    problem = {relative, "", "no such file (data root " + root.string() + ")", false};
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    problem = {relative, "", "not a regular file", false};
    return std::nullopt;
  }
  auto size = std::filesystem::file_size(full, ec);
  // The error code is tested along with the size because a failed query returns the largest
  // possible number, which would otherwise read as an oversized file. Checking here keeps a huge
  // file from being pulled into memory.
  if (ec || size > kMaxFileBytes) {
    problem = {relative, "", ec ? "cannot read the file size" : "file is larger than 64 MiB", false};
    return std::nullopt;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    problem = {relative, "", "cannot open the file", false};
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    problem = {relative, "", "cannot read the file", false};
    return std::nullopt;
  }
  return std::move(text).str();
}

// Where the text nests arrays and objects deeper than `limit`: the line, or 0 when it does
// not. Strings and comments are skipped; malformed text is left to the parser.
int LineNestedTooDeep(std::string_view text, int limit) {
  // Lines count from 1, which leaves 0 free to mean that the nesting is fine.
  int depth = 0, line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') {
      ++line;
    } else if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // An escape skips the character after it, so the quote in \" does not end the string and
        // brackets later in that string are not counted.
        if (text[i] == '\\') ++i;
        else if (text[i] == '\n') ++line;
      }
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      // Steps back one so that the outer loop lands on the newline itself and counts it; otherwise
      // later line numbers would be one too low.
      --i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
        if (text[i] == '\n') ++line;
      // The inner loop stops on the '*', so this moves to the '/' and the outer loop moves past
      // it. An unterminated comment runs to the end of the text and is left to the parser.
      ++i;
    } else if (c == '[' || c == '{') {
      // With a limit of 128, the 128th open bracket passes and the 129th returns its line.
      if (++depth > limit) return line;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

// Parses and caches a JSON file named relative to the root. Caller holds the lock.
Loaded<nlohmann::json> LoadJsonFile(Cache& cache, const std::string& relative) {
  auto it = cache.json.find(relative);
  if (it != cache.json.end()) return it->second;
  Loaded<nlohmann::json> result;
  DataProblem problem;
  if (std::optional<std::string> text = ReadFile(cache.root, relative, problem)) result = Resources::ParseJson(*text, relative);
  else result.problem = problem;
  // Stored whether it worked or not, so a missing or malformed file is not read again until the
  // caches are emptied, even if it is repaired on disk.
  cache.json[relative] = result;
  return result;
}

}  // namespace

Loaded<nlohmann::json> Resources::ParseJson(std::string_view text, const std::string& file) {
  Loaded<nlohmann::json> result;
  // Runs before the parser, so text nested too deeply never becomes a JSON value that recursive
  // readers could walk.
  if (int line = LineNestedTooDeep(text, kMaxJsonDepth)) {
    result.problem = DataProblem{file, "", "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                                               " levels (at line " + std::to_string(line) + ")", false};
    return result;
  }
  try {
    // Comments are allowed: designers annotate their data.
    auto parsed = nlohmann::json::parse(text, nullptr, true, true);
    result.value = std::make_shared<const nlohmann::json>(std::move(parsed));
  } catch (const nlohmann::json::exception& e) {
    // what() starts with "[json.exception.parse_error.101] "; the rest says where and why. A
    // number too large for a double ("1e400") is an out_of_range error of the same parse.
    std::string what = e.what();
    size_t cut = what.find("] ");
    result.problem = DataProblem{file, "", "malformed JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2)), false};
  } catch (const std::exception& e) {
    result.problem = DataProblem{file, "", std::string("cannot be parsed: ") + e.what(), false};
  }
  return result;
}

// The root and the caches change under one lock because cached entries are keyed by relative
// names: an entry kept from the old root would answer for a different file under the new one.
// Values already handed out stay alive through their shared pointers.
void Resources::SetRoot(std::filesystem::path root) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.root = std::move(root);
  cache.json.clear();
  cache.templates.clear();
  cache.texts.clear();
  cache.built.clear();
  cache.reported.clear();
  ++cache.generation;
}

std::filesystem::path Resources::Root() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return cache.root;
}

// Setting the same root again is enough to empty everything, and it raises the generation too.
void Resources::ClearCache() { SetRoot(Root()); }

uint64_t Resources::Generation() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return cache.generation;
}

// Looks only at the text, never at the disk. The empty check comes first because front() needs at
// least one character.
std::string Resources::CheckPath(std::string_view path) {
  if (path.empty()) return "it is empty";
  if (path.size() > 512) return "it is longer than 512 characters";
  if (path.front() == '/') return "an absolute path is not allowed";
  for (char c : path) {
    if (c == '\\') return "'\\' is not allowed; parts are separated by '/'";
    if (c == ':') return "':' is not allowed";
    // Without the cast, bytes of 0x80 and above would be negative where char is signed, and UTF-8
    // names would be refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20) return "control characters are not allowed";
  }
  // Walks the parts between slashes. For "a/" the first part is "a", then start is 2, the end of
  // the text, and the remaining part is empty, so the trailing slash is refused.
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty()) return "empty parts ('//' or a trailing '/') are not allowed";
    if (part == "..") return "'..' is not allowed";
    if (part == ".") return "'.' parts are not allowed";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return "";
}

// Only joins strings; callers check the path beforehand.
std::string Resources::FileFor(std::string_view path, std::string_view extension) {
  return "resources/" + std::string(path) + std::string(extension);
}

Loaded<nlohmann::json> Resources::TryLoadJson(std::string_view path) {
  std::string p = StripJsonExtension(path);
  if (std::string why = CheckPath(p); !why.empty()) return {nullptr, PathProblem(path, why)};
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return LoadJsonFile(cache, FileFor(p, ".json"));
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
  Loaded<nlohmann::json> loaded = TryLoadJson(path);
  // FirstReport is reached only when there is a problem, so a successful load does not use up the
  // one log line.
  if (loaded.problem && FirstReport("json:" + std::string(path))) loaded.problem->Log();
  return loaded.value;
}

Loaded<Template> Resources::TryLoad(std::string_view path) {
  std::string p = StripJsonExtension(path);
  if (std::string why = CheckPath(p); !why.empty()) return {nullptr, PathProblem(path, why)};
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  auto it = cache.templates.find(p);
  if (it != cache.templates.end()) return it->second;
  std::string file = FileFor(p, ".json");
  Loaded<nlohmann::json> json = LoadJsonFile(cache, file);
  Loaded<Template> result;
  if (!json) {
    result.problem = json.problem;
  } else if (!json.value->is_object()) {
    result.problem = DataProblem{file, "", "a template must be a JSON object, got " + JsonTypeName(*json.value), false};
  } else {
    // The template shares the cached JSON rather than copying it, and gets the path without its
    // extension, so "prefabs/coin" and "prefabs/coin.json" give the same object.
    result.value = std::make_shared<const Template>(p, file, json.value);
  }
  cache.templates[p] = result;
  return result;
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
  Loaded<Template> loaded = TryLoad(path);
  if (loaded.problem && FirstReport("template:" + std::string(path))) loaded.problem->Log();
  return loaded.value;
}

Loaded<std::string> Resources::TryLoadText(std::string_view path) {
  if (std::string why = CheckPath(path); !why.empty()) return {nullptr, PathProblem(path, why)};
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  std::string key(path);
  auto it = cache.texts.find(key);
  if (it != cache.texts.end()) return it->second;

  std::vector<std::string> candidates;
  if (key.ends_with(".json") || key.ends_with(".txt")) candidates = {FileFor(key, "")};
  else candidates = {FileFor(key, ".json"), FileFor(key, ".txt")};
  Loaded<std::string> result;
  for (const std::string& file : candidates) {
    std::error_code ec;
    // With two candidates a missing one is passed over quietly. A single named file goes straight
    // to ReadFile, which reports it as missing.
    if (candidates.size() > 1 && !std::filesystem::exists(cache.root / file, ec)) continue;
    DataProblem problem;
    if (std::optional<std::string> text = ReadFile(cache.root, file, problem))
      result.value = std::make_shared<const std::string>(std::move(*text));
    else
      result.problem = problem;
    // The first candidate that exists decides the result: if "about.json" is there but cannot be
    // read, that problem is returned and "about.txt" is not tried.
    break;
  }
  // Reached with neither set only when both candidates were missing, so one message can name the
  // two files. After this exactly one of value and problem is set, which LoadText relies on when
  // it dereferences the value.
  if (!result.value && !result.problem)
    result.problem = DataProblem{FileFor(key, ".json"), "",
                                 "no such file, nor " + FileFor(key, ".txt") + " (data root " + cache.root.string() + ")", false};
  cache.texts[key] = result;
  return result;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  Loaded<std::string> loaded = TryLoadText(path);
  if (loaded.problem) {
    if (FirstReport("text:" + std::string(path))) loaded.problem->Log();
    return std::nullopt;
  }
  return *loaded.value;
}

Loaded<nlohmann::json> Resources::TryLoadDataFile(std::string_view relativeFile) {
  if (std::string why = CheckPath(relativeFile); !why.empty()) return {nullptr, PathProblem(relativeFile, why)};
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // Nothing is added to the name, so the extension must be given. The cache is the one TryLoadJson
  // uses: "resources/a.json" here and "a" there share an entry.
  return LoadJsonFile(cache, std::string(relativeFile));
}

std::vector<std::string> Resources::ListJson(std::string_view folder) {
  std::filesystem::path base = Root() / "resources";
  std::filesystem::path start = base;
  if (!folder.empty()) {
    if (!CheckPath(folder).empty()) return {};
    start /= std::string(folder);
  }
  std::vector<std::string> paths;
  std::error_code ec;
  if (!std::filesystem::is_directory(start, ec)) return paths;
  for (auto it = std::filesystem::recursive_directory_iterator(start, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    // Taken relative to resources/ and not to the requested folder, so listing "leafs" gives
    // "leafs/x", which can be passed straight to the loaders.
    std::string relative = std::filesystem::relative(it->path(), base, ec).generic_string();
    if (ec) continue;
    paths.push_back(relative.substr(0, relative.size() - 5));
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

namespace detail {
// Null and the empty string both come back as "", meaning no resource. Other strings are checked
// for shape only; whether the file exists is not looked at here.
std::string ReadResourcePathField(const nlohmann::json& v, const char* what) {
  if (v.is_null()) return "";
  if (!v.is_string()) ThrowExpected((std::string(what) + " (a resource path string) or null").c_str(), v);
  std::string path = v.get<std::string>();
  if (path.empty()) return path;
  if (std::string why = Resources::CheckPath(path); !why.empty())
    throw FieldError("resource path \"" + path + "\": " + why);
  return path;
}
}  // namespace detail

std::optional<std::shared_ptr<const void>> Resources::FindBuilt(std::type_index type, const std::string& path) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  auto it = cache.built.find({type, path});
  if (it == cache.built.end()) return std::nullopt;
  return it->second;
}

bool Resources::FirstReport(const std::string& key) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // Testing and marking happen in one insert under the lock, so two threads failing on the same
  // key cannot both be told they are first.
  return cache.reported.insert(key).second;
}

void Resources::StoreBuilt(std::type_index type, const std::string& path, std::shared_ptr<const void> value) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // Replaces an earlier value for the same type and path; whoever still holds the old pointer
  // keeps that object alive.
  cache.built[{type, path}] = std::move(value);
}

}  // namespace Platform

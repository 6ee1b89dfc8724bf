/*
 * Keeps the process-wide registry of record types and the checks that data files go through when
 * they name templates, record types or other assets. RecordTypes maps each name to one C++ type,
 * under a mutex. CheckRecordTypeKey uses it to compare the type a file declares with the type it
 * is being read as. AssetCheckGuard tracks the assets being checked on the current thread, so that
 * references running in a circle or too deep end in a message and not in endless recursion.
 */
#include "platform/resources/record_reader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace Platform {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, RecordTypes::Entry, std::less<>> byName;
};

// A function-local static is built on first use, so Add works even when called during static
// initialisation of another source file.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

constexpr size_t kMaxAssetChain = 32;

std::string Demangled(const char* name) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if it fails, the raw
  // name is used.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? readable.get() : name;
}
// The chain of assets being checked on this thread, outermost first, without their extensions.
thread_local std::vector<std::string> checking;

}  // namespace

bool RecordTypes::Add(const char* name, std::type_index type, Checker check) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(name);
  if (it == r.byName.end()) {
    r.byName.emplace(name, Entry{name, type, check});
    return true;
  }
  if (it->second.type == type) return true;  // the same type, registered from another file
  // Two record types under one name: files naming it could not say which one they hold.
  std::fprintf(stderr, "yewfield: record type name \"%s\" is taken twice: by %s and by %s\n", name,
               Demangled(it->second.type.name()).c_str(), Demangled(type.name()).c_str());
  std::abort();
}

const RecordTypes::Entry* RecordTypes::Find(std::string_view name) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(name);
  // The pointer is used after the lock is gone. That holds because std::map does not move its
  // nodes on insertion and entries are neither changed nor erased here.
  return it == r.byName.end() ? nullptr : &it->second;
}

const RecordTypes::Entry* RecordTypes::Find(std::type_index type) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  for (auto& [name, entry] : r.byName)
    if (entry.type == type) return &entry;
  return nullptr;
}

std::vector<std::string> RecordTypes::Names() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> names;
  for (auto& [name, entry] : r.byName) names.push_back(name);
  return names;
}

// An empty path counts as no template and passes. A malformed path is reported at once, while the
// look at the disk is put off to the later checks, which an ordinary build does not run.
void CheckTemplateName(DataFieldContext& ctx, const std::string& path, const char* what) {
  if (path.empty()) return;
  std::string stripped = detail::StripJsonExtension(path);
  if (std::string why = Resources::CheckPath(stripped); !why.empty()) {
    ctx.Report(std::string(what) + " \"" + path + "\": " + why);
    return;
  }
  // Captures copies, `what` included, because the check runs after this call has returned.
  ctx.CheckLater([path, stripped, what = std::string(what)]() -> std::vector<DataProblem> {
    std::string file = Resources::FileFor(stripped, ".json");
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as missing.
    if (std::filesystem::exists(Resources::Root() / file, ec)) return {};
    return {DataProblem{"", "", what + " \"" + path + "\": " + file + " does not exist yet", true}};
  });
}

namespace detail {

bool CheckRecordTypeKey(const nlohmann::json& object, DataFieldContext& ctx, std::type_index type) {
  auto it = object.find(kRecordTypeKey);
  // The key is optional: a file without it is read as whatever type the caller expects.
  if (it == object.end()) return true;
  PointerScope at(ctx, kRecordTypeKey);
  if (!it->is_string()) {
    ctx.Report(std::string("\"") + kRecordTypeKey + "\": expected a record type name, got " + JsonTypeName(*it));
    return false;
  }
  const RecordTypes::Entry* entry = RecordTypes::Find(type);
  if (!entry) return true;  // not a registered type: nothing to compare with
  std::string named = it->get<std::string>();
  if (named == entry->name) return true;
  ctx.Report("the file holds a \"" + named + "\" record; it is read here as a " + entry->name);
  return false;
}

std::string StripJsonExtension(std::string_view path) {
  std::string p(path);
  // The size test leaves a bare ".json" as it is, so the result is not empty for it.
  if (p.size() > 5 && p.ends_with(".json")) p.resize(p.size() - 5);
  return p;
}

AssetCheckGuard::AssetCheckGuard(std::string_view path) {
  std::string p = StripJsonExtension(path);
  bool cycle = false;
  for (const std::string& c : checking) cycle = cycle || c == p;
  // If a names b and b names a, the second guard for a finds it in the list and refuses with "a ->
  // b -> a". Otherwise the 33rd nested guard is refused.
  if (cycle || checking.size() >= kMaxAssetChain) {
    std::string chain;
    for (const std::string& c : checking) chain += c + " -> ";
    _refusal = "asset \"" + p + "\": " + (cycle ? "names itself through asset references (" : "asset references nest deeper than " + std::to_string(kMaxAssetChain) + " (") + chain + p + ")";
    return;
  }
  checking.push_back(p);
  _pushed = true;
}

AssetCheckGuard::~AssetCheckGuard() {
  // A refused guard added nothing, so it must not remove its caller's entry. Guards have to end in
  // reverse order of creation, as nested scopes do.
  if (_pushed) checking.pop_back();
}

}  // namespace detail
}  // namespace Platform

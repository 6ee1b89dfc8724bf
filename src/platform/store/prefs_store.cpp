/*
 * Builds the typed getters on the virtual Get, so the file and memory stores share one rule for
 * mismatched types, and chooses which of those stores a profile folder gets. Opening tries the
 * folder first, then the SQLite file; a failure at either step leaves its reason in one string,
 * which is logged before the memory store is returned.
 */
#include "platform/store/prefs_store.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/log.h"
#include "platform/store/memory_prefs_store.h"
#include "platform/store/sqlite_prefs_store.h"

namespace Platform {

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  std::optional<PrefValue> stored = Get(key);
  // The type is compared before std::get, which would throw on a mismatch. Nothing is converted: a
  // stored float 3.0 read here gives defaultValue, not 3.
  if (stored && stored->Type() == PrefType::Int) return std::get<int>(stored->value);
  return defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  std::optional<PrefValue> stored = Get(key);
  if (stored && stored->Type() == PrefType::Float) return std::get<float>(stored->value);
  return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::optional<PrefValue> stored = Get(key);
  if (stored && stored->Type() == PrefType::String) return std::get<std::string>(std::move(stored->value));
  return std::string(defaultValue);
}

std::filesystem::path PrefsStoreFile(const std::filesystem::path& profileDir) { return profileDir / "prefs.db"; }

std::unique_ptr<PrefsStore> OpenPrefsStore(const std::filesystem::path& profileDir, bool* usable) {
  const std::filesystem::path file = PrefsStoreFile(profileDir);
  std::error_code ec;
  std::string whyNot;
  if (std::filesystem::exists(profileDir, ec) && !std::filesystem::is_directory(profileDir, ec)) {
    whyNot = "the profile path is a file, not a folder";
  } else if (std::filesystem::create_directories(profileDir, ec); ec) {
    whyNot = fmt::format("the profile folder cannot be created ({})", ec.message());
  } else if (std::unique_ptr<SqlitePrefsStore> store = SqlitePrefsStore::Open(file, &whyNot)) {
    if (usable) *usable = true;
    return store;
  }
  if (usable) *usable = false;
  Log::Error(fmt::format("Prefs store {} cannot be opened: {}. Playing on an in-memory store: progress will "
                         "not be kept this run",
                         file.string(), whyNot));
  return std::make_unique<MemoryPrefsStore>();
}

}  // namespace Platform

#include "platform/store/prefs_store.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/log.h"
#include "platform/store/memory_prefs_store.h"
#include "platform/store/sqlite_prefs_store.h"

namespace Platform {

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  std::optional<PrefValue> stored = Get(key);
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

std::unique_ptr<PrefsStore> OpenPrefsStore(const std::filesystem::path& profileDir) {
  const std::filesystem::path file = profileDir / "prefs.db";
  std::error_code ec;
  std::filesystem::create_directories(profileDir, ec);
  std::string whyNot;
  if (ec) {
    whyNot = fmt::format("the profile folder cannot be created ({})", ec.message());
  } else if (std::unique_ptr<SqlitePrefsStore> store = SqlitePrefsStore::Open(file, &whyNot)) {
    return store;
  }
  Log::Error(fmt::format("Prefs store {} cannot be opened: {}; keeping settings in memory only, "
                         "nothing will be saved this run",
                         file.string(), whyNot));
  return std::make_unique<MemoryPrefsStore>();
}

}  // namespace Platform

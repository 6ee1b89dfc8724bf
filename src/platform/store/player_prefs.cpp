/*
 * Forwards each static call to the store owned by the current engine and hands back its answer
 * unchanged, keeping no state or cache here.
 */
#include "platform/store/player_prefs.h"

#include "platform/engine.h"
#include "platform/store/prefs_store.h"

namespace Platform {
namespace {
// Looked up again on every call, so once another engine becomes current, the next call reaches
// that engine's store instead of a stale reference.
PrefsStore& Store() { return Engine::Current().prefs(); }
}  // namespace

// True does not promise a typed read: with 2.5f stored, GetInt(key, 7) still returns 7.
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
bool PlayerPrefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool PlayerPrefs::DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
bool PlayerPrefs::DeleteAll() { return Store().DeleteAll(); }

}  // namespace Platform

#pragma once
// The player's store as game code sees it: static functions on the current engine's store
// (Engine::Current().prefs()). In the running game that is the SQLite file of the profile
// folder; a test's engine starts with an in-memory store, so nothing needs setting up.
//
//   if (!PlayerPrefs::HasKey("CURRENT_LEVEL")) PlayerPrefs::SetInt("CURRENT_LEVEL", 1);
//   int level = PlayerPrefs::GetInt("CURRENT_LEVEL");
//
// A getter of another type than the stored value's returns the default, as a missing key does.
// Setters and deletes return false when the change was not stored (the store logs why).

#include <string>
#include <string_view>

namespace Platform {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
};

}  // namespace Platform

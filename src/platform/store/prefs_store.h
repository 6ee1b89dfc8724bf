#pragma once
// The persistent store: string keys mapped to an int, a float or a string, each read with a
// typed getter and a default. Reading a key with a getter of another type than the stored one
// returns the caller's default, exactly as a missing key does (HasKey still answers true).
// Stores are used from the main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

// Numbered as the file store writes them in its type column: never renumber.
enum class PrefType : int { Int = 0, Float = 1, String = 2 };

struct PrefValue {
  std::variant<int, float, std::string> value;  // alternative index == PrefType

  PrefType Type() const { return static_cast<PrefType>(value.index()); }
  bool operator==(const PrefValue&) const = default;
};

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  // True when the key holds a value of any type, even one that cannot be read back.
  virtual bool HasKey(std::string_view key) const = 0;
  // The stored value with its type, for tools; none when missing or unreadable.
  virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
  // Stores the value, replacing any value of any type. False (and logged) when it could not
  // be stored; a file store returns only once the value survives a crash or power loss.
  virtual bool Set(std::string_view key, PrefValue value) = 0;
  virtual bool DeleteKey(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  // Every stored key, sorted bytewise.
  virtual std::vector<std::string> Keys() const = 0;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool SetInt(std::string_view key, int value) { return Set(key, {value}); }
  bool SetFloat(std::string_view key, float value) { return Set(key, {value}); }
  bool SetString(std::string_view key, std::string_view value) { return Set(key, {std::string(value)}); }
};

// The player's store file in a profile folder: the game and `yewfield prefs` both use it.
std::filesystem::path PrefsStoreFile(const std::filesystem::path& profileDir);

// The game's store: `<profileDir>/prefs.db`, creating the folder if needed. When the folder
// cannot hold the file (it is a file, it cannot be written, ...) it logs one error naming the
// path and saying progress will not be kept, sets `usable` false and returns an in-memory
// store, so the game still runs. Nothing is written anywhere else.
std::unique_ptr<PrefsStore> OpenPrefsStore(const std::filesystem::path& profileDir, bool* usable = nullptr);

}  // namespace Platform

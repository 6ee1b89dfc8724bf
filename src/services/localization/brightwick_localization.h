#pragma once
// The app's fixed interface texts for the device language. One flat JSON object per language
// is a text resource named "localization_" + the language's name in lower case
// ("localization_german"), kept with the other text resources in resources/texts/; each
// member maps a key to its text. The file of the device language
// is loaded once, synchronously; when it does not exist the English file is read instead, and
// when neither exists the labels keep the texts they were designed with.
//
// A file that exists but is not a JSON object loads nothing (one error naming the file): the
// interface keeps its designed texts and Initialized stays false, so a later lookup tries
// again. A member whose value is not a string is read as its JSON text. A key written twice in
// one file keeps its last value.
//
// Class-level state, main thread only; Reset() returns it to "never loaded" for tests.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/system_language.h"

namespace Brightwick::AppSDK::Services {

class BrightwickLocalization {
 public:
  using Callback = std::function<void(const std::string& deviceLanguage)>;

  BrightwickLocalization() = delete;

  static inline bool Initialized = false;

  // Loads the device language's file unless already initialised (then the callback is not
  // called). The callback gets the device language's name as the platform spells it
  // ("German"), also when the English file was the one loaded.
  static void Initialize(Callback callback);
  // The text of the key, or none (no file loaded, an empty file, a missing key). Before
  // Initialize it warns and loads first.
  static std::optional<std::string> GetLocalizationText(std::string_view key);
  static Platform::SystemLanguage GetCurrentSystemLang();
  // "localization_" + the language's name in lower case.
  static std::string GetPathToLocalization(Platform::SystemLanguage language);
  static void LoadLocalization(const std::string& path, const Callback& callback);
  // Where the text resources live: "texts/" + path.
  static constexpr const char* TEXTS_FOLDER = "texts/";
  static std::string ResourceFor(const std::string& path);
  static void ParseContent(const Callback& callback, const std::string& content, const std::string& file = "");

  // Forgets what was loaded (tests).
  static void Reset();

 private:
  static inline std::optional<std::map<std::string, std::string, std::less<>>> _localizationDict;
};

// The format with its first "{0}" replaced by the value; a format without one is kept as it is.
inline std::string FormatOne(std::string format, std::string_view value) {
  if (size_t at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
  return format;
}
inline std::string FormatOne(std::string format, int value) { return FormatOne(std::move(format), std::to_string(value)); }

}  // namespace Brightwick::AppSDK::Services

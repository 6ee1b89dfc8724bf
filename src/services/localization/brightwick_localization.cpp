/*
 * Loads one language file into a key-to-text map and answers lookups from it. Initialize turns the
 * device language into a resource path, LoadLocalization finds that file or the English one, and
 * ParseContent fills the map and sets Initialized. A lookup made before a successful load triggers
 * the load itself, so callers need no fixed order, but a failed load is tried again at each
 * lookup.
 */
#include "services/localization/brightwick_localization.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "core/sdk_logger.h"
#include "platform/device/device.h"
#include "platform/log.h"
#include "platform/resources/resources.h"

namespace Brightwick::AppSDK::Services {

using Brightwick::Casual::SDK::SdkLogger;

void BrightwickLocalization::Initialize(Callback callback) {
  if (Initialized) return;
  LoadLocalization(GetPathToLocalization(GetCurrentSystemLang()), callback);
}

std::optional<std::string> BrightwickLocalization::GetLocalizationText(std::string_view key) {
  if (!Initialized) {
    Platform::Log::Warning("Try get text but localization not init. Start initialize");
    Initialize([](const std::string& lang) { Platform::Log::Info("Brightwick localization loaded. Device lang -> " + lang); });
  }
  if (!_localizationDict || _localizationDict->empty()) return std::nullopt;
  auto it = _localizationDict->find(key);
  if (it == _localizationDict->end()) return std::nullopt;
  return it->second;
}

Platform::SystemLanguage BrightwickLocalization::GetCurrentSystemLang() { return Platform::Device::LanguageId(); }

std::string BrightwickLocalization::GetPathToLocalization(Platform::SystemLanguage language) {
  std::string name = Platform::SystemLanguageName(language);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "localization_" + name;
}

std::string BrightwickLocalization::ResourceFor(const std::string& path) { return std::string(TEXTS_FOLDER) + path; }

void BrightwickLocalization::LoadLocalization(const std::string& path, const Callback& callback) {
  // Emptied first so that keys of an earlier language do not survive, since ParseContent adds to
  // whatever map it finds.
  _localizationDict.emplace();
  // Existence alone decides here: a device-language file that is found but malformed ends the
  // search, and English is not tried.
  if (auto text = Platform::Resources::TryLoadText(ResourceFor(path))) {
    ParseContent(callback, *text.value, Platform::Resources::FileFor(ResourceFor(path), ".json"));
    return;
  }
  SdkLogger::Info("Localization for path " + path + " dont exist. Trying read English");
  std::string english = GetPathToLocalization(Platform::SystemLanguage::English);
  if (auto text = Platform::Resources::TryLoadText(ResourceFor(english))) {
    ParseContent(callback, *text.value, Platform::Resources::FileFor(ResourceFor(english), ".json"));
    return;
  }
  SdkLogger::Warning("Critical error: Localizations dont exist");
}

void BrightwickLocalization::ParseContent(const Callback& callback, const std::string& content, const std::string& file) {
  // With exceptions off a syntax error yields a discarded value, which is not an object, so one
  // test covers bad JSON and a wrong root type.
  nlohmann::json root = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (!root.is_object()) {
    // Logged once per file: every lookup retries the load while nothing is loaded.
    std::string what = root.is_discarded() ? "is not valid JSON" : "is not a JSON object of key to text";
    if (Platform::Resources::FirstReport("localization:" + file))
      Platform::Log::Error(file + ": localization " + what + "; the interface keeps its designed texts");
    return;
  }
  if (!_localizationDict) _localizationDict.emplace();
  // Strings are copied as they are, null becomes an empty text, and other values become their JSON
  // form, such as true to "true".
  for (auto& [key, value] : root.items())
    (*_localizationDict)[key] = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
  // Set before the callback, so a lookup inside it uses the map instead of starting another load.
  Initialized = true;
  if (callback) callback(Platform::Device::Language());
}

void BrightwickLocalization::Reset() {
  Initialized = false;
  _localizationDict.reset();
}

}  // namespace Brightwick::AppSDK::Services

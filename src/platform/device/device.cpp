/*
 * Answers the game's questions about the device's language and frame rate, and decides which web
 * addresses may go to the browser. The static Device and Application calls reach their state
 * through Engine::Current, which throws when no engine exists. A language query tries the override
 * first, then a cached answer worked out from the platform's locales, or the environment's when no
 * platform is set. OpenURL puts an address through IsOpenableURL before it looks for a platform to
 * hand it to.
 */
#include "platform/device/device.h"

#include <cctype>

#include "platform/log.h"

namespace Platform {
namespace {

constexpr size_t kMaxUrlLength = 8192;

// The address as it may appear in a log line: control characters escaped, long ones cut.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 200)) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      const char* hex = "0123456789abcdef";
      out += "\\x";
      // The two halves of the byte become two hex digits: a newline, 0x0a, comes out as \x0a and
      // cannot split the log line.
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  // The cut counts input bytes before escaping, so the result can reach 803 characters: 200
  // escapes of four, plus the dots.
  if (url.size() > 200) out += "...";
  return out;
}

}  // namespace

void DeviceSystem::SetPlatform(std::shared_ptr<DevicePlatform> platform) {
  _platform = std::move(platform);
  // The cached language came from the previous platform's locales; without this reset the new ones
  // would not be read. An override stays in force.
  _resolved.reset();
}

SystemLanguage DeviceSystem::language() {
  if (_override) return *_override;
  if (!_resolved) _resolved = ResolveLanguage(_platform ? _platform->PreferredLocales() : EnvironmentLocales());
  return *_resolved;
}

bool DeviceSystem::SetLanguageOverride(std::string_view nameOrLocale) {
  if (nameOrLocale.empty()) {
    _override.reset();
    return true;
  }
  std::optional<SystemLanguage> language = LanguageFromName(nameOrLocale);
  // "Russian" is found by name; "ru_RU" is no name and falls through to the locale table.
  if (!language) language = LanguageFromLocale(nameOrLocale);
  if (!language) {
    Log::Warning("language \"" + Printable(nameOrLocale) +
                 "\" is not known (a name such as English or Russian, or a locale such as ru_RU); using the device's language");
    return false;
  }
  _override = language;
  return true;
}

std::string Device::Language() { return SystemLanguageName(LanguageId()); }
SystemLanguage Device::LanguageId() { return Engine::Current().System<DeviceSystem>().language(); }
bool Device::SetLanguageOverride(std::string_view nameOrLocale) {
  return Engine::Current().System<DeviceSystem>().SetLanguageOverride(nameOrLocale);
}

bool Device::IsOpenableURL(std::string_view url, std::string* reason) {
  auto refuse = [&](const char* why) {
    if (reason) *reason = why;
    return false;
  };
  if (url.size() > kMaxUrlLength) return refuse("the address is too long");
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return refuse("the address holds a control character");
  }
  size_t colon = url.find(':');
  // Without a colon the scheme is empty and gets refused below, so colon + 1 is computed only from
  // a real position.
  std::string scheme(url.substr(0, colon == std::string_view::npos ? 0 : colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return refuse("only http and https addresses are opened");
  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return refuse("the address has no host");
  rest.remove_prefix(2);
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return refuse("the address has no host");
  return true;
}

bool Device::OpenURL(const std::string& url) {
  std::string reason;
  if (!IsOpenableURL(url, &reason)) {
    Log::Warning("OpenURL refused \"" + Printable(url) + "\": " + reason);
    return false;
  }
  DevicePlatform* platform = Engine::Current().System<DeviceSystem>().platform();
  if (!platform) {
    Log::Warning("OpenURL \"" + Printable(url) + "\": this run has no browser to open it in");
    return false;
  }
  return platform->OpenURL(url);
}

int Application::targetFrameRate() { return Engine::Current().System<DeviceSystem>().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
  // Zero and negative rates are stored as one value, so 0 and -30 both read back as -1.
  Engine::Current().System<DeviceSystem>().targetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond;
}

}  // namespace Platform

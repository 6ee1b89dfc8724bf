#pragma once
// The device the game runs on: its language, opening a web page, the frame rate the game asks
// for. A backend supplies a DevicePlatform (SDL: the system's locales and browser; headless:
// the environment's locales and a recorder); without one the language comes from the
// environment and no page can be opened.
//
// Device and Application read the current engine's device system.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/system_language.h"
#include "platform/engine.h"

namespace Platform {

class DevicePlatform {
 public:
  virtual ~DevicePlatform() = default;
  // The user's preferred locales, most preferred first ("en_US", "ru", "pt-BR").
  virtual std::vector<std::string> PreferredLocales() = 0;
  // Opens an http or https address, already checked, in the browser. Must never go through a
  // shell. False (and logged) when it could not.
  virtual bool OpenURL(const std::string& url) = 0;
};

class DeviceSystem : public EngineSystem {
 public:
  explicit DeviceSystem(Engine&) {}
  void OnPhase(FramePhase) override {}

  void SetPlatform(std::shared_ptr<DevicePlatform> platform);
  DevicePlatform* platform() const { return _platform.get(); }

  // The language: the override if one is set, else the platform's first known locale, else
  // English. Worked out once and kept until the platform or the override changes.
  SystemLanguage language();
  // A language name ("Russian", "russian") or a locale ("ru_RU"); empty clears it. An
  // unknown value is refused with one warning naming it, and the device's language stays.
  bool SetLanguageOverride(std::string_view nameOrLocale);

  int targetFrameRate = -1;  // frames per second the frame loop keeps to; <= 0: as fast as vsync lets

 private:
  std::shared_ptr<DevicePlatform> _platform;
  std::optional<SystemLanguage> _override;
  std::optional<SystemLanguage> _resolved;
};

class Device {
 public:
  // The device language's name as the localization spells it: "English", "Russian".
  static std::string Language();
  static SystemLanguage LanguageId();
  static bool SetLanguageOverride(std::string_view nameOrLocale);
  // Opens the address in the browser when it is an http or https address with a host;
  // anything else (file:, javascript:, a bare word, control characters) is refused with one
  // warning. The address reaches the browser exactly as given, never through a shell.
  static bool OpenURL(const std::string& url);
  // Whether OpenURL would accept the address; the reason when not.
  static bool IsOpenableURL(std::string_view url, std::string* reason = nullptr);
};

class Application {
 public:
  // The frame rate a windowed run keeps to by sleeping out the rest of each frame; -1 (the
  // default) leaves the pace to vsync. Headless runs ignore it: their time is simulated.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static bool OpenURL(const std::string& url) { return Device::OpenURL(url); }
};

}  // namespace Platform

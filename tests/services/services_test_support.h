#pragma once
// Helpers shared by the services tests: a scratch data root whose resources/ the test writes
// asset files into, and the engine log lines of one level.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/resources.h"
#include "platform/sdk/remote_configuration.h"
#include "platform/store/prefs_store.h"
#include "platform/wall_clock.h"
#include "services/analytics/analytics_consent.h"
#include "services/analytics/facebook_service.h"
#include "services/analytics/game_analytics_sdk_service.h"
#include "services/analytics/tenjin_service.h"
#include "services/brightwick_ab_test_manager.h"

namespace services_test {

// A new, empty folder under the temporary directory whose name starts with `prefix`, made by
// the system (mkdtemp) so that no other folder, not even a stale one of an earlier run that
// had the same process id, can already hold that name.
inline std::filesystem::path UniqueTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
  return pattern;
}

// A data root of its own for one test; the previous root comes back when it goes.
class ScratchDataRoot {
 public:
  ScratchDataRoot() : _saved(Platform::Resources::Root()) {
    _root = UniqueTempDir("yewfield_services_");
    std::filesystem::create_directories(_root / "resources");
    Platform::Resources::SetRoot(_root);
  }
  ~ScratchDataRoot() {
    Platform::Resources::SetRoot(_saved);
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
  }
  ScratchDataRoot(const ScratchDataRoot&) = delete;
  ScratchDataRoot& operator=(const ScratchDataRoot&) = delete;

  // Writes resources/<path>.json (a new text each time: the cache is dropped).
  void Write(const std::string& path, std::string_view text) {
    std::filesystem::path file = _root / "resources" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    Platform::Resources::ClearCache();
  }
  const std::filesystem::path& root() const { return _root; }

 private:
  std::filesystem::path _saved;
  std::filesystem::path _root;
};

inline std::vector<std::string> Lines(const Platform::LogCapture& log, Platform::LogLevel level) {
  std::vector<std::string> lines;
  for (const Platform::LogEntry& e : log.Entries())
    if (e.level == level) lines.push_back(e.message);
  return lines;
}

inline std::vector<std::string> AllLines(const Platform::LogCapture& log) {
  std::vector<std::string> lines;
  for (const Platform::LogEntry& e : log.Entries()) lines.push_back(e.message);
  return lines;
}

// The class-level state of the services layer back to a fresh process.
inline void ResetServices() {
  using namespace Brightwick::AppSDK::Services;
  GameAnalytics::GameAnalyticsSDKService::ResetState();
  BrightwickAbTestManager::ResetState();
  TenjinService::ResetState();
  FacebookService::ResetState();
  AnalyticsConsent::GDPREnabled = true;
  Platform::Sdk::RemoteConfiguration::Clear();
  Platform::WallClock::UseVirtualClock();
}

// A profile folder of its own, removed with the object.
class ScratchProfile {
 public:
  ScratchProfile() {
    _dir = UniqueTempDir("yewfield_profile_");
  }
  ~ScratchProfile() {
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
  }
  ScratchProfile(const ScratchProfile&) = delete;
  ScratchProfile& operator=(const ScratchProfile&) = delete;
  const std::filesystem::path& dir() const { return _dir; }

 private:
  std::filesystem::path _dir;
};

// One launch of the game on a profile folder: a fresh process state, a new engine with the
// folder's store file.
class Launch {
 public:
  explicit Launch(const std::filesystem::path& profile) {
    ResetServices();
    engine.SetPrefs(Platform::OpenPrefsStore(profile));
    engine.SetProfileDir(profile);
  }
  ~Launch() { ResetServices(); }
  // Runs frames until `seconds` of unscaled time have passed.
  void RunSeconds(double seconds) { engine.Run(static_cast<int>(seconds * 60.0) + 1); }

  Platform::Engine engine;
};

}  // namespace services_test

#pragma once
// A whole start-up on a fresh engine, as the program runs it: a copy of the shipped designer
// data with the services settings a test chooses, the loader scene, the player's store in a
// file that outlives the engine (so several launches share it) and a profile folder for the
// outboxes. The class-level state of the services layer is reset for each launch, as a new
// process would have it.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/consent_bot.h"
#include "core/sdk_logger.h"
#include "platform/animation/animator_system.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/sdk/remote_configuration.h"
#include "platform/store/sqlite_prefs_store.h"
#include "services/ads/brightwick_ads_manager.h"
#include "services/ads/iron_source_ads_manager.h"
#include "services/analytics/analytics_consent.h"
#include "services/analytics/facebook_service.h"
#include "services/analytics/game_analytics_sdk_service.h"
#include "services/analytics/tenjin_service.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/consent/brightwick_gdpr.h"
#include "services/localization/brightwick_localization.h"
#include "services/services_initializer.h"

namespace services_test {

namespace fs = std::filesystem;

inline void ResetServicesState() {
  using namespace Brightwick::AppSDK::Services;
  Brightwick::Casual::SDK::SdkLogger::EnabledLogs = true;
  BrightwickGDPR::Reset();
  BrightwickLocalization::Reset();
  ServicesInitializer::ResetForTests();
  GameAnalytics::GameAnalyticsSDKService::ResetState();
  BrightwickAbTestManager::ResetState();
  TenjinService::ResetState();
  FacebookService::ResetState();
  Ads::BrightwickAdsManager::ResetState();
  Ads::IronSourceAdsManager::ResetState();
  AnalyticsConsent::GDPREnabled = true;
  Platform::Sdk::RemoteConfiguration::Clear();
}

class StartupWorld {
 public:
  // `settings` overrides fields of the shipped services settings.
  explicit StartupWorld(const nlohmann::json& settings = nlohmann::json::object()) : _saved(Platform::Resources::Root()) {
    static int serial = 0;
    _dir = fs::temp_directory_path() / ("yewfield_startup_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    fs::copy(YEWFIELD_ASSETS_DIR, _dir / "data", fs::copy_options::recursive);
    fs::create_directories(_dir / "profile");
    SetSettings(settings);
    // The game scene stands for itself: its own start is not what these tests look at.
    std::ofstream(_dir / "data/resources/scenes/main_scene.json") << R"({"name": "main_scene", "children": [{"name": "Game"}]})";
    Platform::Resources::SetRoot(_dir / "data");
  }
  ~StartupWorld() {
    engine.reset();
    ResetServicesState();
    Platform::Resources::SetRoot(_saved);
    std::error_code ignored;
    fs::remove_all(_dir, ignored);
  }

  void SetSettings(const nlohmann::json& overrides) {
    fs::path file = _dir / "data/resources/config/services/brightwick_settings.json";
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(YEWFIELD_ASSETS_DIR "/resources/config/services/brightwick_settings.json"));
    if (overrides.is_object()) settings.merge_patch(overrides);
    std::ofstream(file) << settings.dump(2);
    Platform::Resources::ClearCache();
  }

  // A new process: fresh class-level state, a new engine on the same store file, the loader
  // scene loaded (its start-up runs in it).
  // `remote` is the remote configuration the program would have handed the stand-in.
  void Launch(std::optional<std::map<std::string, std::string>> remote = std::nullopt) {
    engine.reset();
    ResetServicesState();
    if (remote) Platform::Sdk::RemoteConfiguration::Set(*remote);
    log = std::make_unique<Platform::LogCapture>();
    engine = std::make_unique<Platform::Engine>();
    engine->SetPrefs(Platform::SqlitePrefsStore::Open(_dir / "profile/prefs.db"));
    engine->SetProfileDir(_dir / "profile");
    engine->SetSceneBuilder(Platform::SceneBuilderFromResources());
    engine->System<Platform::AnimatorSystem>().SetResourceRoot(_dir / "data/resources");
    Platform::Device::SetLanguageOverride("English");
    engine->LoadScene("preloader");
  }

  // Runs frames of 1/60 s; with a bot, it looks at the screen before each one.
  void Run(double seconds, Yewfield::App::ConsentBot* bot = nullptr) {
    int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      if (bot) bot->BeforeFrame(*engine);
      engine->Tick(1.0 / 60);
    }
  }

  std::string Scene() const { return engine->activeScene().name(); }

  // The start-up's own lines, in order: the services' wrappers and cohort lines left out.
  std::vector<std::string> StartupLines() const {
    static const char* kStartup[] = {"BrightwickSDK Initialization",
                                     "[BWS] Brightwick localization loaded",
                                     "[BWS] Read target consent version",
                                     "[BWS] Current accepted consent version",
                                     "[BWS] Check GDPR: need show",
                                     "[BWS] Initialize Services",
                                     "[BWS] GA enabled",
                                     "[BWS] GA disabled",
                                     "[BWS] Init GA ABTesting enabled",
                                     "[BWS] Remote GA ABTesting disabled",
                                     "[BWS] [ERROR] Remote configurations not received",
                                     "[BWS] Initialize cohort",
                                     "[BWS] Initialized cohort",
                                     "[BWS] Load main scene"};
    std::vector<std::string> lines;
    for (const Platform::LogEntry& e : log->Entries())
      for (const char* start : kStartup)
        if (e.message.rfind(start, 0) == 0) {
          lines.push_back(e.message);
          break;
        }
    return lines;
  }
  int Count(const std::string& contains) const { return log->Count(Platform::LogLevel::Info, contains) + log->Count(Platform::LogLevel::Warning, contains); }

  // Every line any SDK stand-in put in its outbox, "sdk: line".
  std::vector<std::string> OutboxLines() const {
    std::vector<std::string> lines;
    fs::path folder = _dir / "profile/outboxes";
    if (!fs::exists(folder)) return lines;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(entry.path().stem().string() + ": " + line);
    }
    return lines;
  }

  int StoredInt(const std::string& key) const { return engine->prefs().GetInt(key, -1); }
  std::string StoredString(const std::string& key) const { return engine->prefs().GetString(key, "<none>"); }
  bool Stored(const std::string& key) const { return engine->prefs().HasKey(key); }

  std::unique_ptr<Platform::Engine> engine;
  std::unique_ptr<Platform::LogCapture> log;

 private:
  fs::path _saved;
  fs::path _dir;
};

}  // namespace services_test

#pragma once
// Brings up the services layer in the loader scene "preloader", in a fixed order: logging,
// frame rate, localization, consent, then (once consent is valid) the attribution and
// analytics services, the IronSource adapter and the A/B cohort, and finally the loading
// overlay that loads the game scene. Nothing of the game core runs before the cohort is known.
//
// Survives scene loads; the first instance runs the start-up once, on creation. The cohort
// step and the scene load happen at most once per process even when the remote-configuration
// listener fires again.
//
// With remote A/B testing on, the cohort waits for GameAnalytics to report its remote
// configurations, but never longer than the settings' RemoteConfigTimeoutSeconds of unscaled
// time: then the cohort step runs as with remote A/B testing off, with a warning (the stored
// cohort when one is stored, else the control cohort; nothing is stored).

#include <string>

#include "core/dont_destroy_on_load_singleton.h"
#include "platform/task.h"
#include "services/brightwick_settings.h"

namespace Brightwick::AppSDK::Services {

class ServicesInitializer : public Brightwick::Casual::SDK::DontDestroyOnLoadSingleton<ServicesInitializer> {
 public:
  static constexpr const char* LOADING_SCENE = "preloader";
  // The game scene start-up goes on to when the loading overlay is off.
  static constexpr const char* MAIN_SCENE = "main_scene";
  static constexpr const char* SCENE_LOADER_CANVAS = "SceneLoaderCanvas";
  // The app's package identifier, handed to the attribution service.
  static constexpr const char* APP_IDENTIFIER = "com.brightwick.yewfield";

  // Editor-set: the resource path of the settings asset. A path, not an asset reference, so
  // validating the loader scene does not walk every cohort's presets; the settings loader
  // names a missing or damaged asset itself and check-data checks it as a record.
  std::string _settings = BrightwickSettings::SETTINGS_ASSET_PATH;
  bool _servicesIsInitialized = false;

  void InitializeServices();
  void GDPRAccepted();
  void OnRemoteConfigsUpdatedEvent();
  static bool IsLoaderScene();

  // Forgets the class-level guards (tests: one process, many start-ups).
  static void ResetForTests();

 protected:
  void OnAwake() override;

 private:
  void InitializeCohort();
  void LoadingMainSceneAndShowCanvas();
  Platform::Task RemoteConfigTimeoutTask();

  std::shared_ptr<const BrightwickSettings> _loaded;  // the asset, read once on creation (never null after)
  static inline bool _cohortWasInit = false;
  static inline bool _mainLoaded = false;
};

}  // namespace Brightwick::AppSDK::Services

#pragma once
// BrightwickSettings: the one designer-edited asset that configures the services layer: the
// names the consent window shows, logging, frame rate, the loader scene, the A/B cohorts with
// their game configurations, and which outside services start with which keys. The start-up
// reads it; nothing writes it at run time. Fields are in declaration order with the values a
// new asset starts with. Keys and ids are per-app values: they are passed to the services and
// never logged.
//
//   auto settings = BrightwickSettings::Load();   // "config/services/brightwick_settings"
//   if (!settings->CheckingSettings()) ...       // the designers' check of the cohort list
//
// Not read here: the iOS-only fields (an iOS build's own set-up), the scene paths and ad
// network ids of the editor and build set-up, and PercentPerCohort.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/record_reader.h"
#include "services/cohort_data.h"

namespace Brightwick::AppSDK::Services {

struct BrightwickSettings {
  // Resource path of the settings asset the program runs with.
  static constexpr const char* SETTINGS_ASSET_PATH = "config/services/brightwick_settings";

  std::string ProjectName = "Base Project";                 // consent window title
  std::string CompanyName = "Bright Wick";                  // consent window text
  std::string PrivacyURL = "https://brightwick.example/privacy";  // consent window link
  bool LogsIsEnabled = false;                               // SdkLogger switch
  bool GdprEnabled = false;                                 // consent handling on or off
  std::string IosAppId;                                     // passed to AppsFlyer
  bool IosBitcodeEnabled = false;                           // iOS build only
  bool OverrideTargetFrameRateIos = true;                   // iOS build only
  int TargetFrameRateIos = 60;                              // iOS build only
  bool OverrideTargetFrameRateAndroid = false;              // frame rate at start-up
  int TargetFrameRateAndroid = 60;
  bool PreloaderSceneEnabled = false;                       // the main scene is loaded from the loader scene
  std::string PreloaderScenePath = "Assets/Content/Scenes/preloader.json";  // build set-up only
  std::string MainScenePath = "Assets/Content/Scenes/main_scene.json";      // build set-up only
  float PercentPerCohort = 0.25f;                           // not read at run time
  std::vector<CohortData> Cohorts;                          // first = the control cohort
  bool FacebookInitOnAwake = false;
  bool AppsFlyerInitOnAwake = false;
  std::string AppsFlyerDevKey;
  bool IronSourceInitOnAwake = false;
  std::string IronSourceAndroidAppId;
  std::string IronSourceIosAppId;                           // iOS build only
  bool IronSourceIsDebug = false;
  std::vector<std::string> IronSourceSKAdNetworkItems = {   // iOS build only
      "SU67R6K2V3.skadnetwork", "4PFYVQ9L8R.skadnetwork", "cstr6suwn9.skadnetwork", "4DZT52R2T5.skadnetwork"};
  bool Dev2DevEnabled = false;
  bool Dev2DevDebugLogEnabled = false;
  std::string Dev2DevIosKey;                                // iOS build only
  std::string Dev2DevIosSecret;                             // iOS build only
  std::string Dev2DevAndroidKey;
  std::string Dev2DevAndroidSecret;
  bool GameAnalyticsInitOnStart = false;                    // start GameAnalytics
  bool GameAnalyticsABTestingEnabled = false;               // the cohort waits for the remote configuration
  std::string AdMobIdAndroid;                               // build set-up only
  std::string AdMobIdIos;                                   // build set-up only
  float BannerRetryFrequency = 0;                           // seconds, passed to IronSource
  float InterstitialRetryFrequency = 0;                     // seconds, passed to IronSource
  bool FakeEditorAdsEnabled = false;                        // editor-time ad overlays
  bool AdjustInitOnAwake = false;
  std::string AdjustAppToken;
  bool TenjinInitOnAwake = false;
  std::string TenjinApiKey;
  bool Ios14Compatible = false;                             // iOS build only
  // Seconds the start-up waits for the remote configuration when remote A/B testing is on;
  // then it goes on with the control cohort, stores nothing and logs that it did.
  float RemoteConfigTimeoutSeconds = 5;

  // Validates Cohorts and writes the result to the engine log: each problem as an error,
  // then the summary. True when no error was found.
  bool CheckingSettings() const;
  // The error lines CheckingSettings would write, in order, without writing them (for the
  // data check and the loader).
  std::vector<std::string> CohortErrors() const;

  // The settings asset at `path`. A missing or damaged asset gives one error naming the file
  // and the field, and the settings of a new asset (consent off, no cohorts); a cohort list
  // that fails CheckingSettings is reported the same way. Never null.
  static std::shared_ptr<const BrightwickSettings> Load(std::string_view path = SETTINGS_ASSET_PATH);
};
YEWFIELD_RECORD(BrightwickSettings);

}  // namespace Brightwick::AppSDK::Services

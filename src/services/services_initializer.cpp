/*
 * Drives start-up as a chain in which each stage starts the next: OnAwake loads the settings and
 * settles consent, InitializeServices starts the enabled services, InitializeCohort picks the
 * cohort, and LoadingMainSceneAndShowCanvas moves on to the game scene. The chain can pause twice,
 * once for the player's consent and once for remote configurations. GDPRAccepted resumes it after
 * the first pause; the configuration callback or the timeout task, whichever comes first, resumes
 * it after the second. The static flags _cohortWasInit and _mainLoaded turn later arrivals into
 * no-ops.
 */
#include "services/services_initializer.h"

#include <fmt/format.h>

#include "core/sdk_logger.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/instantiate.h"
#include "platform/type_registry.h"
#include "services/ads/iron_source_ads_manager.h"
#include "services/analytics/adjust_service.h"
#include "services/analytics/analytics_consent.h"
#include "services/analytics/apps_flyer_service.h"
#include "services/analytics/dev_to_dev_wrapper.h"
#include "services/analytics/facebook_service.h"
#include "services/analytics/game_analytics_sdk_service.h"
#include "services/analytics/tenjin_service.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/consent/brightwick_gdpr.h"
#include "services/localization/brightwick_localization.h"
#include "services/scene_loader_canvas.h"

namespace Brightwick::AppSDK::Services {

using Brightwick::Casual::SDK::SdkLogger;

void ServicesInitializer::OnAwake() {
  Platform::Log::Info("BrightwickSDK Initialization");
  // A missing or damaged asset is named by the loader, which gives the documented fallback.
  _loaded = BrightwickSettings::Load(_settings);
  const BrightwickSettings& settings = *_loaded;
  SdkLogger::EnabledLogs = settings.LogsIsEnabled;
  if (settings.OverrideTargetFrameRateAndroid) Platform::Application::SetTargetFrameRate(settings.TargetFrameRateAndroid);

  BrightwickLocalization::Initialize(
      [](const std::string& lang) { SdkLogger::Info("Brightwick localization loaded. Device lang -> " + lang); });

  // The consent switch is kept in two classes, so both copies are set here, before any service
  // starts. The names and privacy URL are likewise handed over before the consent window can be
  // shown.
  BrightwickGDPR::GDPREnabled = settings.GdprEnabled;
  AnalyticsConsent::GDPREnabled = settings.GdprEnabled;
  BrightwickGDPR::SetupProjectName(settings.ProjectName);
  BrightwickGDPR::SetupCompanyName(settings.CompanyName);
  BrightwickGDPR::SetupPrivacyURL(settings.PrivacyURL);
  if (settings.GdprEnabled) {
    BrightwickGDPR::Initialize();
    // With consent already given, the services start in this same call. Otherwise only the window
    // is shown, and start-up stands still until GDPRAccepted is called.
    if (BrightwickGDPR::GetGDPRStatus()) InitializeServices();
    else BrightwickGDPR::ShowGDPR();
  } else {
    InitializeServices();
  }
}

void ServicesInitializer::GDPRAccepted() {
  // The check for a repeated start is made here; InitializeServices sets the flag but does not
  // test it.
  if (!_servicesIsInitialized) InitializeServices();
}

void ServicesInitializer::InitializeServices() {
  // This method can also be called by name, so it may run before OnAwake has loaded the settings;
  // it then does nothing.
  if (!_loaded) return;
  const BrightwickSettings& s = *_loaded;
  SdkLogger::Info("Initialize Services");
  _servicesIsInitialized = true;
  if (s.AppsFlyerInitOnAwake) AppsFlyerService::InitializeService(s.AppsFlyerDevKey, APP_IDENTIFIER, s.IosAppId);
  if (s.AdjustInitOnAwake) AdjustService::InitializeService(s.AdjustAppToken);
  if (s.TenjinInitOnAwake) TenjinService::InitializeService(s.TenjinApiKey);
  if (s.FacebookInitOnAwake) FacebookService::InitializeService();
  if (s.IronSourceInitOnAwake)
    Ads::IronSourceAdsManager::InitializeService(s.IronSourceAndroidAppId, s.IronSourceIsDebug, s.BannerRetryFrequency,
                                                 s.InterstitialRetryFrequency, s.PreloaderSceneEnabled);
  if (s.Dev2DevEnabled) DevToDevWrapper::Initialize(s.Dev2DevAndroidKey, s.Dev2DevAndroidSecret, s.Dev2DevDebugLogEnabled, std::nullopt);
  if (s.GameAnalyticsInitOnStart) GameAnalytics::GameAnalyticsSDKService::Initialize({});

  if (!s.GameAnalyticsInitOnStart) {
    SdkLogger::Info("GA disabled");
    InitializeCohort();
    return;
  }
  SdkLogger::Info("GA enabled");
  if (s.GameAnalyticsABTestingEnabled) {
    SdkLogger::Info("Init GA ABTesting enabled");
    // The callback holds a Ref and tests it, not a bare this, so a call that comes after the
    // component is destroyed does nothing.
    Platform::Ref<ServicesInitializer> self(this);
    GameAnalytics::GameAnalyticsSDKService::Initialize([self] {
      if (self.Alive()) self->OnRemoteConfigsUpdatedEvent();
    });
    // If the callback has already run by the time Initialize returns, the cohort is set and no
    // timeout is needed.
    if (!_cohortWasInit) StartTask(RemoteConfigTimeoutTask());
  } else {
    SdkLogger::Info("Remote GA ABTesting disabled");
    InitializeCohort();
    GameAnalytics::GameAnalyticsSDKService::Initialize({});
  }
}

Platform::Task ServicesInitializer::RemoteConfigTimeoutTask() {
  const float timeout = _loaded->RemoteConfigTimeoutSeconds;
  co_await Platform::WaitSecondsRealtime(timeout);
  // The configurations may have arrived during the wait. With a timeout of 5, a callback after 2
  // seconds sets the cohort, and the task wakes at 5 and ends here without logging a false
  // warning.
  if (_cohortWasInit) co_return;
  SdkLogger::Warning(fmt::format("Remote configurations not received in {} s. Initialize cohort without them", timeout));
  InitializeCohort();
}

void ServicesInitializer::OnRemoteConfigsUpdatedEvent() { InitializeCohort(); }

void ServicesInitializer::InitializeCohort() {
  if (_cohortWasInit || !_loaded) return;
  // Set before the work begins, so a second call made while the cohort is being chosen also
  // returns at once.
  _cohortWasInit = true;
  SdkLogger::Info("Initialize cohort");
  std::string cohort = BrightwickAbTestManager::InitializeCohorts_RemoteGenerating(_loaded->Cohorts);
  SdkLogger::Info("Initialized cohort " + cohort);
  LoadingMainSceneAndShowCanvas();
}

void ServicesInitializer::LoadingMainSceneAndShowCanvas() {
  if (_mainLoaded || !_loaded) return;
  // Set before the outcome is known, so a later call does not try again, even when the overlay
  // could not be created.
  _mainLoaded = true;
  if (!_loaded->PreloaderSceneEnabled) {
    // Without the overlay the game scene is meant to be running already. When start-up runs in
    // the loader scene all the same (the program always starts there), waiting would leave the
    // player at the loader for ever: go on to the game scene at once, without the overlay.
    if (IsLoaderScene()) {
      Platform::Log::Warning(std::string("ServicesInitializer: PreloaderSceneEnabled is off in the loader scene; loading ") +
                             MAIN_SCENE + " without the loading overlay");
      Platform::Engine::Current().LoadScene(MAIN_SCENE);
    }
    return;
  }
  SdkLogger::Info("Load main scene");
  Platform::SceneObject* overlay = Platform::Instantiate(SCENE_LOADER_CANVAS);
  SceneLoaderCanvas* canvas = overlay ? overlay->GetComponent<SceneLoaderCanvas>() : nullptr;
  if (!canvas) {
    Platform::Log::Error(std::string("ServicesInitializer: the loading overlay \"") + SCENE_LOADER_CANVAS +
                         "\" has no SceneLoaderCanvas; the game scene is not loaded");
    return;
  }
  // Creating the overlay does not load anything by itself; this call starts its delayed scene
  // switch.
  canvas->Initialize();
}

bool ServicesInitializer::IsLoaderScene() {
  // HasCurrent is tested first, so Current is not called when there is no engine.
  return Platform::Engine::HasCurrent() && Platform::Engine::Current().activeScene().name() == LOADING_SCENE;
}

void ServicesInitializer::ResetForTests() {
  // Only the static flags need clearing, because _loaded and _servicesIsInitialized belong to the
  // instance and start fresh with a new one.
  _cohortWasInit = false;
  _mainLoaded = false;
}

YEWFIELD_REGISTER_COMPONENT(ServicesInitializer) {
  type.Field("_settings", &ServicesInitializer::_settings);
  type.Method("InitializeServices", &ServicesInitializer::InitializeServices);
  type.Method("GDPRAccepted", &ServicesInitializer::GDPRAccepted);
  type.Method("OnRemoteConfigsUpdatedEvent", &ServicesInitializer::OnRemoteConfigsUpdatedEvent);
}

}  // namespace Brightwick::AppSDK::Services

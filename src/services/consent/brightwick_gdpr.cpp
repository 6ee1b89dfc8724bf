/*
 * Keeps an accepted consent version and a target version in the player's store, and treats consent
 * as given when the accepted one reaches the target. The answer is cached on the first
 * GetGDPRStatus, so Initialize and any raise of the target belong before that call. AcceptConsent
 * and WithdrawConsent update the store and the cache together, while ShowGDPR makes the window on
 * demand and reuses it.
 */
#include "services/consent/brightwick_gdpr.h"

#include <fmt/format.h>

#include "core/sdk_logger.h"
#include "platform/device/device.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"
#include "platform/store/player_prefs.h"
#include "services/ads/brightwick_ads_manager.h"
#include "services/analytics/brightwick_analytics.h"
#include "services/consent/brightwick_gdpr_canvas.h"
#include "services/services_initializer.h"

namespace Brightwick::AppSDK::Services {

using Brightwick::Casual::SDK::SdkLogger;
using Platform::PlayerPrefs;

void BrightwickGDPR::Initialize() {
  _targetGDPRVersion = PlayerPrefs::HasKey(GDPR_TARGET_KEY) ? PlayerPrefs::GetInt(GDPR_TARGET_KEY) : 1;
  SdkLogger::Info(fmt::format("Read target consent version {}", _targetGDPRVersion));
}

bool BrightwickGDPR::GetGDPRStatus() {
  if (!_gdprStatus) {
    // A player who never answered reads as 0, below the default target 1. With 1 accepted and a
    // target of 2 the status is false until AcceptConsent stores 2.
    int accepted = PlayerPrefs::GetInt(GDPR_STATUS_KEY, 0);
    _gdprStatus = accepted >= _targetGDPRVersion;
    SdkLogger::Info(fmt::format("Current accepted consent version->{} target->{} status->{}", accepted,
                                _targetGDPRVersion, *_gdprStatus ? "True" : "False"));
  }
  return *_gdprStatus;
}

void BrightwickGDPR::ShowGDPR() {
  SdkLogger::Info("Check GDPR: need show");
  // A window destroyed since the last call is no longer alive, so the template is instantiated
  // again.
  if (!_window.Alive()) {
    _window = nullptr;
    Platform::SceneObject* object = Platform::Instantiate(GDPR_CANVAS_RESOURCE);
    if (object) {
      _gdprCanvasObject = true;
      if (auto* canvas = object->GetComponent<BrightwickGDPRCanvas>()) _window = Platform::Ref<BrightwickGDPRCanvas>(canvas);
    }
    if (!_window.Alive()) {
      // The template's own problems were logged by the loader; this says what it costs.
      SdkLogger::Warning(std::string("Consent window ") + Platform::Resources::FileFor(GDPR_CANVAS_RESOURCE, ".json") +
                         " could not be shown; the services stay stopped until consent is given");
      return;
    }
  }
  _window->ShowHide(true);
}

void BrightwickGDPR::AcceptConsent() {
  BrightwickAnalytics::AcceptGDPR();
  // Storing the target rather than a plain 1 keeps this acceptance valid until the target rises
  // above it.
  PlayerPrefs::SetInt(GDPR_STATUS_KEY, _targetGDPRVersion);
  _gdprStatus = true;
  if (!ServicesInitializer::IsLoaderScene()) Ads::BrightwickAdsManager::ShowBanner();
}

void BrightwickGDPR::WithdrawConsent() {
  Ads::BrightwickAdsManager::HideBanner();
  BrightwickAnalytics::WithdrawGDPR();
  PlayerPrefs::SetInt(GDPR_STATUS_KEY, 0);
  _gdprStatus = false;
  ShowGDPR();
}

void BrightwickGDPR::SetupTargetGDPRVersion(int targetVersion) {
  SdkLogger::Info(fmt::format("Current target consent version {}. New {}", _targetGDPRVersion, targetVersion));
  // An equal target passes, so the default 1 can be written too; a lower one leaves memory and
  // store as they are.
  if (targetVersion < _targetGDPRVersion) return;
  _targetGDPRVersion = targetVersion;
  PlayerPrefs::SetInt(GDPR_TARGET_KEY, targetVersion);
}

void BrightwickGDPR::OpenPrivacyUrl() { Platform::Application::OpenURL(_privacyURL); }

BrightwickGDPRCanvas* BrightwickGDPR::Window() { return _window.Get(); }

void BrightwickGDPR::Reset() {
  GDPREnabled = false;
  CompanyName.clear();
  ProjectName.clear();
  _privacyURL.clear();
  _targetGDPRVersion = 1;
  _gdprStatus.reset();
  _gdprCanvasObject = false;
  _window = nullptr;
}

}  // namespace Brightwick::AppSDK::Services

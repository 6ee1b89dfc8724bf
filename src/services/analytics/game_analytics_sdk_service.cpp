/*
 * Passes progression, resource, ad and design events to the GameAnalytics SDK, gated by
 * _gameAnalyticsSdkIsInit. Initialize must come first: it ensures the SDK's scene object,
 * registers the remote-config callback, starts the SDK and applies the stored consent. Reports
 * made earlier are dropped, while an early SetConsent leaves a flag that Initialize picks up. An
 * ad report can yield a resource event and an ad event, which have separate conditions.
 */
#include "services/analytics/game_analytics_sdk_service.h"

#include <exception>

#include <fmt/format.h>

#include "core/sdk_logger.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "services/analytics/analytics_consent.h"
#include "services/brightwick_ab_test_manager.h"

namespace Brightwick::AppSDK::Services::GameAnalytics {

using Ads::AdsPlacement;
using Ads::AdsProvider;
using Ads::AdsType;
using Casual::SDK::SdkLogger;
using Platform::EnumName;
using Platform::Sdk::GAAdAction;
using Platform::Sdk::GAAdType;
using Platform::Sdk::GameAnalyticsSdk;
using Platform::Sdk::GAProgressionStatus;
using Platform::Sdk::GAResourceFlowType;

namespace {

GameAnalyticsSdk& Sdk() { return GameAnalyticsSdk::Current(); }

// The ad provider of the active cohort's game configuration, read anew on every call.
AdsProvider CurrentProvider() {
  auto config = BrightwickAbTestManager::ActiveCohort.MainPreset.Get();
  // A missing configuration counts as NoAds, which does not block SendNewAdEvent; MoPub is the
  // provider held back there.
  return config ? config->CurrentAdsProvider : AdsProvider::NoAds;
}

}  // namespace

void GameAnalyticsSDKService::ResetState() {
  _gameAnalyticsSdkIsInit = false;
  _needSendCustomGDPREventAfterInit = false;
}

void GameAnalyticsSDKService::Initialize(std::function<void()> remoteConfigCallback) {
  // An object already present is renamed instead of duplicated, so the SDK object carries
  // GA_OBJECT_NAME either way.
  if (auto* existing = Platform::Engine::Current().FindObjectOfType<Platform::Sdk::GameAnalytics>(true))
    existing->gameObject().SetName(GA_OBJECT_NAME);
  else
    InstantiateNew();
  // Added before the SDK starts, so an update raised during Initialize reaches it. Callbacks are
  // appended, not replaced.
  if (remoteConfigCallback) Sdk().OnRemoteConfigsUpdated.push_back(std::move(remoteConfigCallback));
  Sdk().Initialize();
  // Set after Initialize has returned: if that call throws, the senders stay gated.
  _gameAnalyticsSdkIsInit = true;
  if (AnalyticsConsent::GDPREnabled) {
    bool valid = AnalyticsConsent::GetGDPRStatus();
    Sdk().SetEnabledEventSubmission(valid);
    // Settles a consent change made before the start by what the store says now, not by the value
    // passed then. A grant followed by a stored withdrawal leaves valid false, so no event goes
    // out, and the flag is cleared in both cases.
    if (_needSendCustomGDPREventAfterInit) {
      _needSendCustomGDPREventAfterInit = false;
      if (valid) {
        Sdk().NewDesignEvent("AcceptGDPR");
        SdkLogger::Info("Send custom event after init");
      }
    }
  }
}

void GameAnalyticsSDKService::InstantiateNew() {
  Platform::SceneObject& object = Platform::SceneObject::Create(GA_OBJECT_NAME, Platform::Engine::Current().activeScene());
  object.AddComponent<Platform::Sdk::GameAnalytics>();
  object.SetActive(true);
}

std::string GameAnalyticsSDKService::GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) {
  if (!_gameAnalyticsSdkIsInit) return defaultValue;
  return Sdk().GetRemoteConfigsValueAsString(key, defaultValue);
}

void GameAnalyticsSDKService::SendStartLevel(const std::string& level) {
  if (!_gameAnalyticsSdkIsInit) return;
  ProgressionStartEvent(level);
}

void GameAnalyticsSDKService::ProgressionStartEvent(const std::string& level) {
  SdkLogger::Info("[DEVICE] GA.ProgressionStartEvent level=" + level);
  Sdk().NewProgressionEvent(GAProgressionStatus::Start, level);
}

void GameAnalyticsSDKService::SendFinishLevel(const std::string& level, int score, bool success, const std::string& reason) {
  if (!_gameAnalyticsSdkIsInit) return;
  ProgressionFinishEvent(success ? GAProgressionStatus::Complete : GAProgressionStatus::Fail, level, score, reason);
}

void GameAnalyticsSDKService::ProgressionFinishEvent(GAProgressionStatus status, const std::string& level, int score,
                                                     const std::string& reason) {
  SdkLogger::Info(fmt::format("[DEVICE] GA.ProgressionFinishWithReasonEvent progressionStatus={0} ", EnumName(status)) +
                  fmt::format("level={0} score={1} reason={2}", level, score, reason));
  if (reason.empty())
    Sdk().NewProgressionEvent(status, level, score);
  else
    Sdk().NewProgressionEvent(status, level, reason, score);
}

void GameAnalyticsSDKService::AdShow(AdsType adsType, AdsPlacement placement, const std::string& adsSdk) {
  // Rewarded and interstitial ads also count as a resource gained; other types yield at most the
  // ad event.
  if (adsType == AdsType::Rewarded || adsType == AdsType::Interstitial) SendAdsResource(adsType, placement);
  SendNewAdEvent(GAAdAction::Show, adsType, placement, adsSdk);
}

void GameAnalyticsSDKService::AdClick(AdsType adsType, AdsPlacement placement, const std::string& adsSdk) {
  if (adsType == AdsType::Rewarded || adsType == AdsType::Interstitial) SendAdsResource(adsType, placement);
  SendNewAdEvent(GAAdAction::Clicked, adsType, placement, adsSdk);
}

void GameAnalyticsSDKService::AdFailed(AdsType adsType, AdsPlacement placement, const std::string& adsSdk) {
  if (adsType == AdsType::Rewarded || adsType == AdsType::Interstitial) SendAdsResource(adsType, placement);
  SendNewAdEvent(GAAdAction::FailedShow, adsType, placement, adsSdk);
}

// Books one unit of a currency named after the ad type, with the placement as both item type and
// item id. Exceptions are caught here so that the caller still goes on to SendNewAdEvent.
void GameAnalyticsSDKService::SendAdsResource(AdsType adsType, AdsPlacement placement) {
  if (!_gameAnalyticsSdkIsInit) return;
  try {
    Sdk().NewResourceEvent(GAResourceFlowType::Source, EnumName(adsType), 1.0f, EnumName(placement), EnumName(placement));
  } catch (const std::exception& e) {
    SdkLogger::Exception("Error sending NewResourceEvent to GA", e);
  }
}

void GameAnalyticsSDKService::SendNewAdEvent(GAAdAction action, AdsType adsType, AdsPlacement placement,
                                             const std::string& adsSdk) {
  // With MoPub as the active cohort's provider no ad event is sent from here; the resource event
  // does not depend on the provider and still goes out.
  if (!_gameAnalyticsSdkIsInit || CurrentProvider() == AdsProvider::MoPub) return;
  int type = static_cast<int>(adsType);
  if (type < 0 || type > 2) {
    SdkLogger::Warning(fmt::format("Ads type name={0} undefined for sending to GA", type));
    return;
  }
  try {
    // Maps the checked range 0, 1, 2 to the SDK values 2, 4, 6; for type 1 that is 2 * 1 + 2 = 4.
    Sdk().NewAdEvent(action, static_cast<GAAdType>(2 * type + 2), adsSdk, EnumName(placement));
  } catch (const std::exception& e) {
    SdkLogger::Exception("Error sending NewAdEvent to GA", e);
  }
}

void GameAnalyticsSDKService::SendPlayerCohortToAnalytics(const std::string& cohort) {
  if (!_gameAnalyticsSdkIsInit) return;
  // The cohort goes out as a design event, whose colon separates the parts of its id, and then as
  // a custom dimension that marks later events.
  Sdk().NewDesignEvent("PlayerCohort:" + cohort);
  Sdk().SetCustomDimension01(cohort);
}

void GameAnalyticsSDKService::SetConsent(bool consent) {
  if (!AnalyticsConsent::GDPREnabled) return;
  if (!_gameAnalyticsSdkIsInit) {
    // Remembers that consent changed, not to what; Initialize reads the value from the store.
    _needSendCustomGDPREventAfterInit = true;
    SdkLogger::Info("Service not init. Setup delayed sending after was init");
    return;
  }
  if (consent) {
    Sdk().SetEnabledEventSubmission(true);
    Sdk().NewDesignEvent("AcceptGDPR");
  } else {
    // Sent while submission is still enabled, since the call below would shut this event out too.
    // A grant uses the opposite order for the same reason.
    Sdk().NewDesignEvent("WithdrawGDPR");
    Sdk().SetEnabledEventSubmission(false);
  }
}

}  // namespace Brightwick::AppSDK::Services::GameAnalytics

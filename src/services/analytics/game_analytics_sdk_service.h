#pragma once
// GameAnalyticsSDKService: the thin wrapper around the GameAnalytics SDK: progression, resource,
// ad and design events, the remote configuration, custom dimension 01 and consent. Every call
// is ignored until Initialize has started the SDK; the remote configuration then reads as the
// caller's default. A static class.

#include <functional>
#include <string>

#include "platform/sdk/game_analytics_sdk.h"
#include "services/ads/ads_placement.h"
#include "services/ads/ads_type.h"

namespace Brightwick::AppSDK::Services::GameAnalytics {

class GameAnalyticsSDKService {
 public:
  GameAnalyticsSDKService() = delete;

  static constexpr const char* GA_OBJECT_NAME = "GameAnalytics";

  // Finds or creates the SDK's object, subscribes the callback (if any) to the SDK's
  // remote-configurations-updated event, starts the SDK and applies the stored consent. May
  // be called again: it reuses the object, adds the listener and starts the SDK again.
  static void Initialize(std::function<void()> remoteConfigCallback = {});
  static std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue);

  static void SendStartLevel(const std::string& level);
  static void ProgressionStartEvent(const std::string& level);
  // `reason` empty = none.
  static void SendFinishLevel(const std::string& level, int score, bool success, const std::string& reason = "");
  static void ProgressionFinishEvent(Platform::Sdk::GAProgressionStatus status, const std::string& level, int score,
                                     const std::string& reason);

  static void AdShow(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk);
  static void AdClick(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk);
  static void AdFailed(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk);
  static void SendAdsResource(Ads::AdsType adsType, Ads::AdsPlacement placement);
  static void SendNewAdEvent(Platform::Sdk::GAAdAction action, Ads::AdsType adsType, Ads::AdsPlacement placement,
                             const std::string& adsSdk);

  static void SendPlayerCohortToAnalytics(const std::string& cohort);
  static void SetConsent(bool consent);
  static void InstantiateNew();

  static bool IsInitialized() { return _gameAnalyticsSdkIsInit; }
  // Back to the state of a fresh launch (tests).
  static void ResetState();

 private:
  static inline bool _gameAnalyticsSdkIsInit = false;
  static inline bool _needSendCustomGDPREventAfterInit = false;
};

}  // namespace Brightwick::AppSDK::Services::GameAnalytics

#pragma once
// BrightwickAnalytics: the one facade through which the game reports level starts and ends,
// ad views and the player's A/B cohort, and through which consent changes reach the analytics
// and ad services. Each wrapper behind it decides for itself whether its service was started
// and ignores calls otherwise. A static class.
//
// Store: "PLAYER_COHORT_SENDED" holds the lower-cased name of the reported cohort; written
// once, never cleared, and reported again on every later launch.

#include <optional>
#include <string>

#include "services/ads/ads_placement.h"
#include "services/ads/ads_type.h"
#include "services/level_result.h"

namespace Brightwick::AppSDK::Services {

class BrightwickAnalytics {
 public:
  BrightwickAnalytics() = delete;

  static constexpr const char* PLAYER_COHORT_SENDED = "PLAYER_COHORT_SENDED";

  // "Level {level}" to GameAnalytics and DevToDev; the number to AppMetrica.
  static void StartLevel(int level);
  // `time` in whole seconds since the level started, `progress` in percent.
  static void EndLevel(int level, int score, bool levelComplete, int time, int progress, LevelResult levelResult,
                       const std::optional<std::string>& reason = std::nullopt);
  static void AdShow(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk);
  static void SendPlayerCohortToAnalytics();
  static void SendToAnalytics(const std::string& cohort);
  // The store holds neither the saved level ("clevel") nor a reported cohort.
  static bool IsFirstLaunch();
  // Only with consent handling on: consent to GameAnalytics, MoPub, Tenjin, AppMetrica and
  // IronSource, in this order.
  static void AcceptGDPR();
  static void WithdrawGDPR();
};

}  // namespace Brightwick::AppSDK::Services

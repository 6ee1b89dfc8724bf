#pragma once
// MarigroveSauceWrapper: stands for a publisher's all-in-one SDK (ads, analytics, consent).
// Inert: every operation exists with its signature and does nothing; availability queries
// answer false and no action handed over is ever invoked. A working publisher SDK behind it
// would take the interstitial pacing once at game start, invoke ShowInterstitial's and
// ShowRewarded's actions once after a shown ad, and show and hide the banner and the cross
// promotion on request.

#include <functional>
#include <string>

namespace Brightwick::AppSDK::Services {

class MarigroveSauceWrapper {
 public:
  MarigroveSauceWrapper() = delete;

  static void OnGameStarted(const std::string&) {}
  static void OnGameFinished(bool, int, const std::string&) {}
  static void ShowCrossPromo() {}
  static void HideCrossPromo() {}
  static void WithdrawConsent() {}
  static void ShowInterstitial(const std::function<void()>&) {}
  static void ShowRewarded(const std::function<void()>&) {}
  static bool IsInterstitialAvailable() { return false; }
  static void HideBanner() {}
  static bool IsRewardedVideoAvailable() { return false; }
  static void ShowBanner() {}
  static void SetInterstitialAdsDisplayConditions(int, int, int) {}
  static void ShowGDPRBanner() {}
  static void RequestGdprApplicability(const std::function<void(bool)>&) {}
};

}  // namespace Brightwick::AppSDK::Services

/*
 * Picks an ad network for each request from the configuration in force at that moment, and decides
 * when an interstitial may be asked for. A level change enters at ShowInterstitial, passes the
 * hold, the availability check and the counter, and reaches a network, which reports back through
 * OnShowInterstitialAdsSuccess; that report is what restarts the pacing. Rewarded and banner
 * requests skip these steps and go straight to the network. The pacing state is plain static data
 * without locking, and GameStart must run before the launch delay means anything, since it sets
 * the time the delay is counted from.
 */
#include "services/ads/brightwick_ads_manager.h"

#include <fmt/format.h>

#include "core/sdk_logger.h"
#include "platform/time.h"
#include "services/analytics/brightwick_analytics.h"
#include "services/analytics/marigrove_sauce_wrapper.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/ads/iron_source_ads_manager.h"
#include "services/ads/mopub_ads_manager.h"
#include "services/ads/mopub_service.h"

namespace Brightwick::AppSDK::Services::Ads {
namespace {

using Casual::SDK::CommonGameConfig;

// Held inside a function so it is constructed on first use, even when another static initializer
// gets here first.
BrightwickAdsManager::ConfigurationSource& Source() {
  static BrightwickAdsManager::ConfigurationSource source;
  return source;
}

// The active cohort's game configuration (loaded once per data root, then cached).
std::shared_ptr<const CommonGameConfig> CohortConfiguration() {
  return BrightwickAbTestManager::ActiveCohort.MainPreset.Get();
}

float Now() { return Platform::Time::unscaledTime(); }

}  // namespace

void BrightwickAdsManager::SetConfigurationSource(ConfigurationSource source) { Source() = std::move(source); }

// The caller's hold keeps the configuration alive, so the returned reference must not outlive it
// or a later reassignment of it. The static default covers a source that yields null, without
// falling back to the cohort's configuration.
const CommonGameConfig& BrightwickAdsManager::Configuration(std::shared_ptr<const CommonGameConfig>& hold) {
  static const CommonGameConfig fresh;
  hold = Source() ? Source()() : CohortConfiguration();
  return hold ? *hold : fresh;
}

AdsProvider BrightwickAdsManager::CurrentProvider() {
  std::shared_ptr<const CommonGameConfig> hold;
  return Configuration(hold).CurrentAdsProvider;
}

void BrightwickAdsManager::ResetState() {
  _delayAfterLastInterstitialAds = 30;
  _delayAfterAppLaunch = 30;
  _lastInterstitialShowTime = 0;
  _firstInterstitialDisplayed = false;
  _launchTime = 0;
  _interstitialCounter = 0;
  _interstitialsHeld = false;
  _interstitialRequestHeld = false;
  Source() = {};
}

// The games limit goes only to the wrapper; the counter in ShowInterstitial takes its limit from
// the configuration instead.
void BrightwickAdsManager::InterstitialSetup(int delayAfterAppLaunch, int delayAfterLastAds,
                                             int maxGamesBetweenInterstitialAds) {
  _delayAfterAppLaunch = delayAfterAppLaunch;
  _delayAfterLastInterstitialAds = delayAfterLastAds;
  if (CurrentProvider() == AdsProvider::Marigrove)
    MarigroveSauceWrapper::SetInterstitialAdsDisplayConditions(delayAfterAppLaunch, delayAfterLastAds,
                                                               maxGamesBetweenInterstitialAds);
}

void BrightwickAdsManager::GameStart() {
  _launchTime = Now();
  Casual::SDK::SdkLogger::Info(fmt::format("Launch time {0}", _launchTime));
  // There is no editor-time run, so CreateFakeEditorAds is never called from here.
}

void BrightwickAdsManager::CreateFakeEditorAds() {}

bool BrightwickAdsManager::InterstitialAdsIsAvailable() {
  std::shared_ptr<const CommonGameConfig> hold;
  const CommonGameConfig& config = Configuration(hold);
  if (!config.InterstitialsEnabled) return false;
  if (config.CurrentAdsProvider == AdsProvider::Marigrove) return MarigroveSauceWrapper::IsInterstitialAvailable();
  return CheckTimeForShowInterstitialAds();
}

// With both delays at 30 and a launch at 5, the first interstitial is refused at 35, because 30 >
// 30 is false, and allowed just after. If it is reported at 100, the next is allowed at 130,
// because 30 >= 30 holds.
bool BrightwickAdsManager::CheckTimeForShowInterstitialAds() {
  const float now = Now();
  if (!_firstInterstitialDisplayed) return now - _launchTime > static_cast<float>(_delayAfterAppLaunch);
  return now - _lastInterstitialShowTime >= static_cast<float>(_delayAfterLastInterstitialAds);
}

void BrightwickAdsManager::HoldInterstitials(bool hold) {
  // The flag must drop before the call below, or ShowInterstitial would store the request again
  // instead of making it.
  _interstitialsHeld = hold;
  if (hold || !_interstitialRequestHeld) return;
  _interstitialRequestHeld = false;
  ShowInterstitial();
}

void BrightwickAdsManager::ShowInterstitial() {
  if (_interstitialsHeld) {
    // A flag rather than a count, so three level changes during one hold raise the counter at most
    // once on release.
    _interstitialRequestHeld = true;
    return;
  }
  if (!InterstitialAdsIsAvailable()) return;
  std::shared_ptr<const CommonGameConfig> hold;
  const CommonGameConfig& config = Configuration(hold);
  if (config.CurrentAdsProvider == AdsProvider::Marigrove) {  // the wrapper paces itself; no counter
    MarigroveSauceWrapper::ShowInterstitial(&OnShowInterstitialAdsSuccess);
    return;
  }
  ++_interstitialCounter;
  // With a frequency of 3, eligible calls 1 and 2 stop here and call 3 asks the network. If no
  // show is reported, the counter stays at 3 and call 4 asks again at 4.
  if (_interstitialCounter < config.InterstitialsFrequencyInLevels) return;
  switch (config.CurrentAdsProvider) {
    case AdsProvider::MoPub:
      if (MopubAdsManager::InstanceExist()) MopubAdsManager::Instance()->ShowInterstitial(&OnShowInterstitialAdsSuccess);
      break;
    case AdsProvider::IronSource: IronSourceAdsManager::ShowInterstitial(&OnShowInterstitialAdsSuccess); break;
    case AdsProvider::NoAds:
    case AdsProvider::Marigrove: break;
  }
}

void BrightwickAdsManager::OnShowInterstitialAdsSuccess() {
  _interstitialCounter = 0;
  InterstitialAdsWasShown(AdsPlacement::after_level);
}

void BrightwickAdsManager::InterstitialAdsWasShown(AdsPlacement placement) {
  _firstInterstitialDisplayed = true;
  _lastInterstitialShowTime = Now();
  // Catches and logs its own failures, so the pacing above is never held up by analytics.
  BrightwickAnalytics::AdShow(AdsType::Interstitial, placement, "undefined");
}

// Leaves the interstitial times and counter alone, so a rewarded ad does not delay the next
// interstitial.
void BrightwickAdsManager::RewardedAdsWasShown(AdsPlacement placement) {
  BrightwickAnalytics::AdShow(AdsType::Rewarded, placement, "undefined");
}

bool BrightwickAdsManager::RewardedAdsIsAvailable() {
  switch (CurrentProvider()) {
    case AdsProvider::MoPub: return MopubAdsManager::InstanceExist() && MopubAdsManager::Instance()->RewardedReady();
    case AdsProvider::Marigrove: return MarigroveSauceWrapper::IsRewardedVideoAvailable();
    case AdsProvider::IronSource:
    case AdsProvider::NoAds: return false;
  }
  return false;
}

// Readiness is not checked here. Under NoAds, or MoPub without a live manager, the action is
// dropped unrun, so callers must not wait for it.
void BrightwickAdsManager::ShowRewarded(std::function<void()> OnRewardedShown) {
  switch (CurrentProvider()) {
    case AdsProvider::MoPub:
      if (MopubAdsManager::InstanceExist()) MopubAdsManager::Instance()->ShowRewarded(std::move(OnRewardedShown));
      break;
    case AdsProvider::IronSource: IronSourceAdsManager::ShowRewarded(OnRewardedShown); break;
    case AdsProvider::Marigrove: MarigroveSauceWrapper::ShowRewarded(OnRewardedShown); break;
    case AdsProvider::NoAds: break;
  }
}

// The callback runs only under NoAds, immediately; the other branches do not pass it on.
void BrightwickAdsManager::ShowBanner(std::function<void()> callback) {
  switch (CurrentProvider()) {
    case AdsProvider::MoPub: MoPubService::ShowBanner(); break;
    case AdsProvider::IronSource: IronSourceAdsManager::StopStartBanner(false); break;
    case AdsProvider::NoAds:
      if (callback) callback();
      break;
    case AdsProvider::Marigrove: MarigroveSauceWrapper::ShowBanner(); break;
  }
}

void BrightwickAdsManager::HideBanner() {
  switch (CurrentProvider()) {
    case AdsProvider::MoPub: MoPubService::HideBanner(); break;
    case AdsProvider::IronSource: IronSourceAdsManager::StopStartBanner(true); break;
    case AdsProvider::Marigrove: MarigroveSauceWrapper::HideBanner(); break;
    case AdsProvider::NoAds: break;
  }
}

// Cross-promotion belongs to the Marigrove wrapper alone.
void BrightwickAdsManager::ShowCrossPromo() {
  if (CurrentProvider() == AdsProvider::Marigrove) MarigroveSauceWrapper::ShowCrossPromo();
}

void BrightwickAdsManager::HideCrossPromo() {
  if (CurrentProvider() == AdsProvider::Marigrove) MarigroveSauceWrapper::HideCrossPromo();
}

void BrightwickAdsManager::OnApplicationPause(bool pauseStatus) {
  if (IronSourceAdsManager::Initialized) IronSourceAdsManager::ApplicationOnPaused(pauseStatus);
}

}  // namespace Brightwick::AppSDK::Services::Ads

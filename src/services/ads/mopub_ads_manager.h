#pragma once
// MopubAdsManager: the working ad provider adapter, a scene singleton. On its first frame it
// starts the ad SDK (the local ad network, platform/sdk/local_ad_network.h) with the
// configuration of the SDK's own scene object; once the SDK reports it started, it keeps one
// rewarded video and one interstitial loaded (and the banner, when ShowBanner is set),
// re-requests a failed load after the kind's retry frequency (game time), shows an ad on
// request and turns the SDK's rewarded-closed and interstitial-dismissed events into the
// caller's action.
//
// Per ad kind: not loaded -> requested -> loaded (ready) -> shown -> closed or dismissed ->
// requested again. A failed load retries for ever; an SDK call that throws sets the kind's
// plugin-failed flag, which stops that kind for the rest of the run.
//
// The reward is granted when the player closes the rewarded video, early or not; the SDK's
// reward event is not consulted. A rewarded request while one is on screen is refused and its
// action never runs.
//
// A banner taken down by StopStartBanner(true) is not brought back by a retry that was already
// waiting; only StopStartBanner(false) asks for it again.
//
// Lines marked (debug) go to the engine log only with DebugEnabled; failure lines always.

#include <functional>
#include <string>
#include <vector>

#include "core/generic_mb_singletone.h"
#include "platform/event.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/task.h"

namespace Brightwick::AppSDK::Services::Ads {

class MopubAdsManager : public Casual::SDK::GenericMBSingletone<MopubAdsManager> {
 public:
  bool DebugEnabled = false;
  bool ShowBanner = false;  // request the banner at SDK start and again after a failed load
  Platform::Sdk::AdPosition BannerPosition = Platform::Sdk::AdPosition::BottomCenter;
  std::vector<std::string> InterstitialAdUnitsAndroid;  // only the first is used
  std::vector<std::string> RewardedAdUnitsAndroid;      // only the first is used
  std::string BannerAdUnitAndroid;
  std::vector<std::string> InterstitialAdUnitsIos;      // iOS build only
  std::vector<std::string> RewardedAdUnitsIos;
  std::string BannerAdUnitIos;
  float InterstitialRetryFrequency = 5;  // seconds before re-requesting after a failed load
  float RewardedRetryFrequency = 5;
  float BannerRetryFrequency = 5;
  float InterstitialRetryTimer = 0;  // not used
  float RewardedRetryTimer = 0;      // not used
  float BannerRetryTimer = 0;        // not used
  bool InterstitialReady() const { return _interstitialReady; }
  bool RewardedReady() const { return _rewardedReady; }
  bool WaitingForRewardedShown = false;  // a rewarded video is on screen
  Platform::Event<> OnRewardedShownCallback;      // listeners waiting for the rewarded video to close
  Platform::Event<> OnInterstitialShownCallback;  // listeners waiting for the interstitial's dismissal
  bool InterstitialPluginFailed = false;
  bool RewardedPluginFailed = false;
  bool BannerPluginFailed = false;

  // Subscribes OnSdkInitialized and starts the SDK.
  void Start() override;
  void OnDestroy() override;

  void OnSdkInitialized(const std::string& message);
  void ShowInterstitial(std::function<void()> OnInterstitialShown);
  void ShowRewarded(std::function<void()> OnRewardedShown);
  // Destroys (stop) or requests the banner; nothing once the banner plugin failed.
  void StopStartBanner(bool stop);

  const std::vector<std::string>& GetIntestitialAdUnits() const { return InterstitialAdUnitsAndroid; }
  const std::vector<std::string>& GetRewardedAdUnits() const { return RewardedAdUnitsAndroid; }
  const std::string& GetBannerAdUnit() const { return BannerAdUnitAndroid; }
  bool NeedPreloadAds() const { return true; }

  // SDK event handlers.
  void OnInterstitialLoaded(const std::string& message);
  void OnRewardedLoaded(const std::string& message);
  void OnBannerLoaded(const std::string& message, float size);
  void OnInterstitialFailed(const std::string& param1, const std::string& param2);
  void OnRewardedFailed(const std::string& param1, const std::string& param2);
  void OnBannerFailed(const std::string& param1, const std::string& param2);
  void OnInterstitialShown(const std::string& message);  // the interstitial was dismissed
  void OnRewardedShown(const std::string& message);      // the rewarded video was closed

 private:
  Platform::Task InterstitialRetry();
  Platform::Task RewardedRetry();
  Platform::Task BannerRetry();
  void Debug(const std::string& line) const;
  Platform::Sdk::LocalAdNetwork& Sdk() const;
  template <class... A, class F>
  void Subscribe(Platform::Event<A...>& event, F handler);

  bool _interstitialReady = false;
  bool _rewardedReady = false;
  bool _bannerWanted = true;  // false from StopStartBanner(true) until StopStartBanner(false)
  bool _bannerAskedBeforeStart = false;  // StopStartBanner(false) came before the SDK started
  std::vector<std::function<void()>> _unsubscribe;  // drops this adapter's SDK listeners
};

}  // namespace Brightwick::AppSDK::Services::Ads

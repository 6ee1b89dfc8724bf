/*
 * Drives rewarded videos, interstitials and the banner through SDK events rather than return
 * values. Start wires the start event and launches the SDK; OnSdkInitialized subscribes the
 * handlers of each kind and issues the first requests. From then on those events set ready flags,
 * start delayed retries or request the next ad. The show methods use up a ready flag and park the
 * caller's action until the closing event runs it. An exception from a load or show request
 * latches that kind's failure flag, which the retry coroutines read before they ask again.
 */
#include "services/ads/mopub_ads_manager.h"

#include <fmt/format.h>

#include "platform/log.h"
#include "platform/sdk/local_ad_network_manager.h"
#include "platform/type_registry.h"
#include "services/ads/mopub_service.h"
#include "services/analytics/analytics_consent.h"

namespace Brightwick::AppSDK::Services::Ads {
namespace {

using Platform::Sdk::BannerSize;
constexpr double kNoLocation = 99999;

// The fixed failure line, then what the SDK said.
void Failure(const char* line, const std::exception& e) {
  Platform::Log::Error(line);
  Platform::Log::Exception(e);
}

}  // namespace

Platform::Sdk::LocalAdNetwork& MopubAdsManager::Sdk() const { return Platform::Sdk::LocalAdNetwork::Of(engine()); }

void MopubAdsManager::Debug(const std::string& line) const {
  // The flag gates the output alone: callers have already built the string, so a formatted message
  // is composed even with DebugEnabled off.
  if (DebugEnabled) Platform::Log::Info(line);
}

// Registers a handler and records how to drop it, so that events with different argument types can
// be undone through one list of plain functions. The recorded closure holds the event by reference
// and may therefore run only while the network that owns the event exists.
template <class... A, class F>
void MopubAdsManager::Subscribe(Platform::Event<A...>& event, F handler) {
  Platform::ListenerToken token = event.AddListener(std::move(handler));
  _unsubscribe.push_back([&event, token] { event.RemoveListener(token); });
}

void MopubAdsManager::Start() {
  // Subscribed before InitializeSdk, so a start event raised within that call is caught too.
  Subscribe(Sdk().OnSdkInitializedEvent, [this](const std::string& message) { OnSdkInitialized(message); });
  Platform::Sdk::SdkConfiguration configuration;
  // Without the SDK's scene object the default-constructed configuration is used.
  if (auto* manager = Platform::Sdk::LocalAdNetworkManager::Find(engine())) configuration = manager->Configuration;
  try {
    // An adapter of a reloaded scene finds the SDK started already: no event comes again, so it
    // takes the start as done and loads its ads now.
    if (Sdk().IsSdkInitialized()) OnSdkInitialized(configuration.AdUnitId);
    else Sdk().InitializeSdk(configuration);
  } catch (const std::exception& e) {
    Failure("Mopub initialization failed", e);
  }
}

// Drops the SDK listeners. Their lambdas capture this, so one left behind would call into a
// destroyed adapter.
void MopubAdsManager::OnDestroy() {
  // The network is an engine system: it outlives every scene object of its engine.
  if (engine().FindSystem<Platform::Sdk::LocalAdNetwork>())
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
  // Cleared even when the network is gone: the closures refer to its events and must not be run
  // then.
  _unsubscribe.clear();
}

// Reached from the SDK's start event, or directly from Start when the SDK is already running; the
// message is ignored on both paths. The ad kinds are set up in separate try blocks, so an
// exception in one latches that kind's flag and the next kind still gets its turn.
void MopubAdsManager::OnSdkInitialized(const std::string&) {
  Debug("MoPub initialization success");
  Platform::Sdk::LocalAdNetwork& sdk = Sdk();
  const auto& rewarded = GetRewardedAdUnits();
  try {
    if (!rewarded.empty()) sdk.LoadRewardedVideoPluginsForAdUnits(rewarded);
    // The loaded and failed handlers go in before the request, so an outcome raised during the
    // request is not missed. An empty unit list still subscribes them but requests nothing.
    Subscribe(sdk.OnRewardedVideoLoadedEvent, [this](const std::string& unit) { OnRewardedLoaded(unit); });
    Subscribe(sdk.OnRewardedVideoFailedEvent,
              [this](const std::string& unit, const std::string& error) { OnRewardedFailed(unit, error); });
    Debug("MoPub requesting rewarded");
    if (!rewarded.empty()) sdk.RequestRewardedVideo(rewarded.front(), kNoLocation, kNoLocation);
    Subscribe(sdk.OnRewardedVideoClosedEvent, [this](const std::string& unit) { OnRewardedShown(unit); });
  } catch (const std::exception& e) {
    RewardedPluginFailed = true;
    Failure("Mopub initialization failed on load rewarded plugin", e);
  }

  const auto& interstitial = GetIntestitialAdUnits();
  try {
    if (!interstitial.empty()) sdk.LoadInterstitialPluginsForAdUnits(interstitial);
    Subscribe(sdk.OnInterstitialLoadedEvent, [this](const std::string& unit) { OnInterstitialLoaded(unit); });
    Subscribe(sdk.OnInterstitialFailedEvent,
              [this](const std::string& unit, const std::string& error) { OnInterstitialFailed(unit, error); });
    Debug("MoPub requesting interstitial");
    if (!interstitial.empty()) sdk.RequestInterstitialAd(interstitial.front(), "");
    Subscribe(sdk.OnInterstitialDismissedEvent, [this](const std::string& unit) { OnInterstitialShown(unit); });
  } catch (const std::exception& e) {
    InterstitialPluginFailed = true;
    Failure("Mopub initialization failed on load interstitial plugin", e);
  }

  // ShowBanner asks for the banner by itself; otherwise an early StopStartBanner(false) must still
  // stand. Example with ShowBanner off: a call with false and then one with true, both before the
  // start, leave _bannerAskedBeforeStart true but _bannerWanted false, so nothing is requested.
  if (ShowBanner || (_bannerAskedBeforeStart && _bannerWanted)) {
    _bannerAskedBeforeStart = false;
    try {
      const std::string& unit = GetBannerAdUnit();
      if (!unit.empty()) {
        sdk.LoadBannerPluginsForAdUnits({unit});
        Subscribe(sdk.OnAdLoadedEvent, [this](const std::string& u, float height) { OnBannerLoaded(u, height); });
        Subscribe(sdk.OnAdFailedEvent, [this](const std::string& u, const std::string& error) { OnBannerFailed(u, error); });
        Debug("MoPub requesting banner");
        sdk.RequestBanner(unit, BannerPosition, BannerSize::Width320Height50);
      }
    } catch (const std::exception& e) {
      BannerPluginFailed = true;
      Failure("Mopub initialization failed on load banner plugin", e);
    }
  }
  // Pushes the stored status at every SDK start, which covers consent given in an earlier run, for
  // which no change call comes in this one.
  if (AnalyticsConsent::GDPREnabled) MoPubService::SetConsent(AnalyticsConsent::GetGDPRStatus());
}

// Shows the loaded interstitial and holds the action until the dismissal event. When no ad is
// ready it returns before the action is stored, so that action does not run. The parameter hides
// the event handler of the same name inside this body.
void MopubAdsManager::ShowInterstitial(std::function<void()> OnInterstitialShown) {
  if (!_interstitialReady) {
    Debug("MoPub showing interstitial failed: ad not ready");
    return;
  }
  // Lowered before the SDK call, so one loaded ad cannot be shown twice; the next loaded event
  // raises it again.
  _interstitialReady = false;
  if (OnInterstitialShown) OnInterstitialShownCallback.AddListener(std::move(OnInterstitialShown));
  Debug("MoPub showing interstitial");
  try {
    // at(0) throws on an empty list, so a missing ad unit ends in the catch below and latches the
    // failure flag just as an SDK error does.
    Sdk().ShowInterstitialAd(GetIntestitialAdUnits().at(0));
  } catch (const std::exception& e) {
    InterstitialPluginFailed = true;
    Failure("Interstitial show failed, aborting any interstitial", e);
  }
}

void MopubAdsManager::ShowRewarded(std::function<void()> OnRewardedShown) {
  if (!_rewardedReady) {
    Debug("MoPub showing rewarded failed: ad not ready");
    return;
  }
  // A second call usually stops at the ready test above, since showing lowers that flag. This test
  // covers the case where another video has loaded before the first one closed.
  if (WaitingForRewardedShown) {
    Debug("MoPub prevented from showing rewarded multiple times");
    return;
  }
  // Set before the SDK call, as is the listener, so a close or failure event raised during that
  // call finds both in place and can reset them.
  WaitingForRewardedShown = true;
  if (OnRewardedShown) OnRewardedShownCallback.AddListener(std::move(OnRewardedShown));
  _rewardedReady = false;
  Debug("MoPub showing rewarded");
  try {
    Sdk().ShowRewardedVideo(GetRewardedAdUnits().at(0), "");
  } catch (const std::exception& e) {
    RewardedPluginFailed = true;
    Failure("Rewarded show failed, aborting any rewarded", e);
  }
}

void MopubAdsManager::StopStartBanner(bool stop) {
  if (BannerPluginFailed) return;
  // Recorded before the SDK's state is looked at, because OnSdkInitialized and BannerRetry both
  // consult it later.
  _bannerWanted = !stop;
  if (stop) {
    try {
      // An exception here leaves BannerPluginFailed alone, so a later StopStartBanner(false) can
      // still bring the banner up.
      Sdk().DestroyBanner(GetBannerAdUnit());
    } catch (const std::exception&) {
      Debug("Destroying banner failed - may be banner was missing");
    }
    return;
  }
  // The game asks for its banner on its first frame, which may come before the SDK has
  // started: the request is kept and made when the SDK reports its start, instead of failing
  // and taking banners down for the whole run.
  if (!Sdk().IsSdkInitialized()) {
    _bannerAskedBeforeStart = true;
    Debug("MoPub banner asked for before the SDK started: requested when it starts");
    return;
  }
  try {
    Sdk().RequestBanner(GetBannerAdUnit(), BannerPosition, BannerSize::Width320Height50);
  } catch (const std::exception& e) {
    BannerPluginFailed = true;
    Failure("Mopub failed on request banner, aborting any banners", e);
  }
}

// --- SDK events ------------------------------------------------------------------------------

void MopubAdsManager::OnInterstitialLoaded(const std::string&) {
  Debug("MoPub interstitial loaded");
  // The one place where this flag turns true: ShowInterstitial refuses until the SDK has raised
  // this event.
  _interstitialReady = true;
}

void MopubAdsManager::OnRewardedLoaded(const std::string&) {
  Debug("MoPub rewarded loaded");
  _rewardedReady = true;
}

void MopubAdsManager::OnBannerLoaded(const std::string& message, float size) {
  Debug(fmt::format("MoPub banner loaded: {0} - {1}", message, size));
}

void MopubAdsManager::OnInterstitialFailed(const std::string& param1, const std::string& param2) {
  Debug(fmt::format("MoPub interstitial failed {0} : {1}. Retrying interstitial request in {2} sec", param1, param2,
                    InterstitialRetryFrequency));
  // Nothing is requested while an interstitial is on screen, so a failure now means the one
  // being shown could not play: its action must not run at a later dismissal.
  OnInterstitialShownCallback.RemoveAllListeners();
  // A retry that fails comes back through this handler and starts the next wait, which makes the
  // loop endless without a counter. With no ad unit there is nothing to request, so the loop does
  // not begin.
  if (!GetIntestitialAdUnits().empty()) StartTask(InterstitialRetry());
}

void MopubAdsManager::OnRewardedFailed(const std::string& param1, const std::string& param2) {
  Debug(fmt::format("MoPub rewarded failed {0} : {1}. Retrying rewarded request in {2} sec", param1, param2,
                    RewardedRetryFrequency));
  // The same for a rewarded video that could not play: no reward, and the next request may go.
  if (WaitingForRewardedShown) {
    // Without this reset the next ShowRewarded would be refused as a repeat.
    WaitingForRewardedShown = false;
    OnRewardedShownCallback.RemoveAllListeners();
  }
  if (!GetRewardedAdUnits().empty()) StartTask(RewardedRetry());
}

void MopubAdsManager::OnBannerFailed(const std::string& param1, const std::string& param2) {
  Debug(fmt::format("MoPub banner failed {0} : {1}. Retrying banner request in {2} sec", param1, param2,
                    BannerRetryFrequency));
  // With ShowBanner off a failed load is not repeated by itself; the banner then waits for another
  // StopStartBanner(false).
  if (ShowBanner && !GetBannerAdUnit().empty()) StartTask(BannerRetry());
}

void MopubAdsManager::OnInterstitialShown(const std::string&) {
  Debug("MoPub interstitial shown");
  OnInterstitialShownCallback.Invoke();
  // Makes the actions one-shot: a listener left in place would run again at the next dismissal.
  OnInterstitialShownCallback.RemoveAllListeners();
  Debug("MoPub requesting interstitial");
  try {
    Sdk().RequestInterstitialAd(GetIntestitialAdUnits().at(0), "");
  } catch (const std::exception& e) {
    InterstitialPluginFailed = true;
    Failure("Interstitial request failed, aborting any interstitial", e);
  }
}

void MopubAdsManager::OnRewardedShown(const std::string&) {
  Debug("MoPub rewarded shown");
  OnRewardedShownCallback.Invoke();
  // Lowered after the actions have run, so a ShowRewarded call made from inside one is refused.
  // Its listener is therefore not added, and the removal below cannot discard it unrun.
  WaitingForRewardedShown = false;
  OnRewardedShownCallback.RemoveAllListeners();
  Debug("MoPub requesting rewarded");
  try {
    Sdk().RequestRewardedVideo(GetRewardedAdUnits().at(0), kNoLocation, kNoLocation);
  } catch (const std::exception& e) {
    RewardedPluginFailed = true;
    Failure("Rewarded request failed, aborting any rewarded", e);
  }
}

// --- Retries ---------------------------------------------------------------------------------

Platform::Task MopubAdsManager::InterstitialRetry() {
  co_await Platform::WaitSeconds(InterstitialRetryFrequency);
  // Checked after the wait, because another request or a show may have thrown in the meantime.
  if (InterstitialPluginFailed) co_return;
  try {
    // The outcome arrives as an event: loaded raises the ready flag, failed starts the next retry.
    Sdk().RequestInterstitialAd(GetIntestitialAdUnits().at(0), "");
  } catch (const std::exception& e) {
    InterstitialPluginFailed = true;
    Failure("Interstitial request failed, aborting any interstitial", e);
  }
}

Platform::Task MopubAdsManager::RewardedRetry() {
  co_await Platform::WaitSeconds(RewardedRetryFrequency);
  if (RewardedPluginFailed) co_return;
  try {
    // As with the interstitial, an empty unit list makes at(0) throw and so stops further retries.
    Sdk().RequestRewardedVideo(GetRewardedAdUnits().at(0), kNoLocation, kNoLocation);
  } catch (const std::exception& e) {
    RewardedPluginFailed = true;
    Failure("Rewarded request failed, aborting any rewarded", e);
  }
}

Platform::Task MopubAdsManager::BannerRetry() {
  co_await Platform::WaitSeconds(BannerRetryFrequency);
  // A banner taken down meanwhile (consent withdrawn) stays down.
  if (BannerPluginFailed || !_bannerWanted) co_return;
  try {
    Sdk().RequestBanner(GetBannerAdUnit(), BannerPosition, BannerSize::Width320Height50);
  } catch (const std::exception& e) {
    BannerPluginFailed = true;
    Failure("Mopub failed on request banner, aborting any banners", e);
  }
}

// Registers the configuration fields by name. The ready, waiting and failure flags are run-time
// state and are not registered, nor are the retry timers.
YEWFIELD_REGISTER_COMPONENT(MopubAdsManager) {
  using M = MopubAdsManager;
  type.Field("DebugEnabled", &M::DebugEnabled);
  type.Field("ShowBanner", &M::ShowBanner);
  type.Field("BannerPosition", &M::BannerPosition);
  type.Field("InterstitialAdUnitsAndroid", &M::InterstitialAdUnitsAndroid);
  type.Field("RewardedAdUnitsAndroid", &M::RewardedAdUnitsAndroid);
  type.Field("BannerAdUnitAndroid", &M::BannerAdUnitAndroid);
  type.Field("InterstitialAdUnitsIos", &M::InterstitialAdUnitsIos);
  type.Field("RewardedAdUnitsIos", &M::RewardedAdUnitsIos);
  type.Field("BannerAdUnitIos", &M::BannerAdUnitIos);
  type.Field("InterstitialRetryFrequency", &M::InterstitialRetryFrequency);
  type.Field("RewardedRetryFrequency", &M::RewardedRetryFrequency);
  type.Field("BannerRetryFrequency", &M::BannerRetryFrequency);
}

}  // namespace Brightwick::AppSDK::Services::Ads

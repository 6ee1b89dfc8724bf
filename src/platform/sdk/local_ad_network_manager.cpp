/*
 * Runs one ad unit in a loop driven by the network's events. Start subscribes and starts the SDK,
 * OnInitialized loads the unit's plugins and makes the first Request, and after that a loaded
 * event leads to a show and a closed or failed event to another Request. OnDestroy undoes the
 * subscriptions with the tokens gathered in Start, because the listeners hold a pointer to this
 * component.
 */
#include "platform/sdk/local_ad_network_manager.h"

#include "platform/log.h"
#include "platform/type_registry.h"

namespace Platform::Sdk {

LocalAdNetworkManager* LocalAdNetworkManager::Find(Engine& engine) { return engine.FindObjectOfType<LocalAdNetworkManager>(); }

YEWFIELD_REGISTER_COMPONENT(LocalAdNetworkManager) { type.Field("Configuration", &LocalAdNetworkManager::Configuration); }

void LocalAdPreview::Start() {
  LocalAdNetwork& network = LocalAdNetwork::Of(engine());
  // Listeners go in before InitializeSdk below, so an event raised during that call is not missed.
  // The number stored with each token names its event and must match the case in OnDestroy.
  _tokens.push_back({0, network.OnSdkInitializedEvent.AddListener([this](const std::string&) { OnInitialized(); })});
  auto show = [this](const std::string& unit) {
    // The events carry the ads of all units, so each listener drops those of other units.
    if (unit != AdUnitId) return;
    LocalAdNetwork& n = LocalAdNetwork::Of(engine());
    if (Kind == AdKind::Interstitial) n.ShowInterstitialAd(unit);
    if (Kind == AdKind::Rewarded) n.ShowRewardedVideo(unit);
  };
  // The second string is ignored; its default lets the same lambda be called with the unit alone.
  auto again = [this](const std::string& unit, const std::string& = {}) {
    if (unit == AdUnitId) Request();
  };
  _tokens.push_back({1, network.OnInterstitialLoadedEvent.AddListener(show)});
  _tokens.push_back({2, network.OnRewardedVideoLoadedEvent.AddListener(show)});
  _tokens.push_back({3, network.OnInterstitialDismissedEvent.AddListener([again](const std::string& u) { again(u); })});
  _tokens.push_back({4, network.OnRewardedVideoClosedEvent.AddListener([again](const std::string& u) { again(u); })});
  _tokens.push_back({5, network.OnInterstitialFailedEvent.AddListener(again)});
  _tokens.push_back({6, network.OnRewardedVideoFailedEvent.AddListener(again)});
  _tokens.push_back({7, network.OnAdFailedEvent.AddListener(again)});
  SdkConfiguration configuration;
  if (LocalAdNetworkManager* manager = LocalAdNetworkManager::Find(engine())) configuration = manager->Configuration;
  // The manager's own unit id wins. This changes a local copy, so the manager's Configuration
  // stays as set.
  if (configuration.AdUnitId.empty()) configuration.AdUnitId = AdUnitId;
  network.InitializeSdk(configuration);
  if (network.IsSdkInitialized()) OnInitialized();  // started before: no event comes
}

void LocalAdPreview::OnInitialized() {
  LocalAdNetwork& n = LocalAdNetwork::Of(engine());
  if (Kind == AdKind::Interstitial) n.LoadInterstitialPluginsForAdUnits({AdUnitId});
  if (Kind == AdKind::Rewarded) n.LoadRewardedVideoPluginsForAdUnits({AdUnitId});
  if (Kind == AdKind::Banner) n.LoadBannerPluginsForAdUnits({AdUnitId});
  Request();
}

void LocalAdPreview::Request() {
  LocalAdNetwork& n = LocalAdNetwork::Of(engine());
  try {
    if (Kind == AdKind::Interstitial) n.RequestInterstitialAd(AdUnitId);
    if (Kind == AdKind::Rewarded) n.RequestRewardedVideo(AdUnitId);
    if (Kind == AdKind::Banner) n.RequestBanner(AdUnitId, BannerPosition, BannerSize::Width320Height50);
  } catch (const AdNetworkError& e) {
    // The error ends this attempt only; the subscriptions stay, so a later closed or failed event
    // for the unit requests again.
    Log::Error(std::string("LocalAdPreview: ") + e.what());
  }
}

void LocalAdPreview::OnDestroy() {
  LocalAdNetwork* n = engine().FindSystem<LocalAdNetwork>();
  // Without a network there is nothing left to unsubscribe from.
  if (!n) return;
  for (auto [which, token] : _tokens) {
    switch (which) {
      case 0: n->OnSdkInitializedEvent.RemoveListener(token); break;
      case 1: n->OnInterstitialLoadedEvent.RemoveListener(token); break;
      case 2: n->OnRewardedVideoLoadedEvent.RemoveListener(token); break;
      case 3: n->OnInterstitialDismissedEvent.RemoveListener(token); break;
      case 4: n->OnRewardedVideoClosedEvent.RemoveListener(token); break;
      case 5: n->OnInterstitialFailedEvent.RemoveListener(token); break;
      case 6: n->OnRewardedVideoFailedEvent.RemoveListener(token); break;
      case 7: n->OnAdFailedEvent.RemoveListener(token); break;
    }
  }
  _tokens.clear();
}

YEWFIELD_REGISTER_COMPONENT(LocalAdPreview) {
  type.Field("Kind", &LocalAdPreview::Kind);
  type.Field("AdUnitId", &LocalAdPreview::AdUnitId);
  type.Field("BannerPosition", &LocalAdPreview::BannerPosition);
}

}  // namespace Platform::Sdk

#pragma once
// LocalAdNetwork: the ad network the MoPub adapter talks to, played on this machine. It has
// the calls and events of a mobile ad SDK: start it, load the plugins of ad units, request an
// interstitial, a rewarded video or a banner, show the full-screen ones, destroy a banner; and
// it answers with loaded, failed, shown, closed (rewarded) and dismissed (interstitial)
// events. Nothing leaves the machine.
//
//   auto& network = LocalAdNetwork::Of(engine);
//   network.OnSdkInitializedEvent.AddListener([&](const std::string&) { ... });
//   network.InitializeSdk({"unit"});
//   network.LoadInterstitialPluginsForAdUnits({"unit"});
//   network.RequestInterstitialAd("unit");           // loaded or failed after the latency
//   network.ShowInterstitialAd("unit");              // an overlay; dismissed when it closes
//
// Behaviour comes from LocalAdNetworkSettings (config/services/local_ad_network): a request
// answers after LoadLatencySeconds of unscaled time; it fills with the kind's fill rate, drawn
// from the engine's seeded Random, so a headless run repeats exactly; a failed request names one
// of FailureTexts. A shown full-screen ad is an overlay of UI objects on a top-most canvas (a
// dark full-screen panel, the "Ad" title, a countdown text and a close button) that survives
// scene loads. The close button closes it at any time; a rewarded video earns its reward only
// when its countdown has run out before it is closed. With auto-close on (headless runs, the
// default) the overlay also closes itself once its countdown ends. A banner is a strip at the
// bottom (or top) of the screen holding the creative of the requested size.
//
// Calls that an SDK refuses by throwing throw AdNetworkError: any call before InitializeSdk, a
// request or show for an ad unit whose plugins were not loaded, showing an ad that is not
// loaded, destroying a banner that neither exists nor is on its way (one on its way is called
// off). Showing a full-screen ad while another is
// on screen is refused with that kind's failed event ("Another ad is already on screen"); the
// loaded ad is used up. Events are raised on the main thread from the network's frame phase
// (after sequenced tasks), never inside the call that caused them.
//
// Sizes are density-independent points (160 per inch): a point is Engine::screenDpi() / 160
// screen pixels, as in the mobile SDKs, whatever the game's canvas scaling.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/field_codec.h"
#include "platform/object.h"
#include "platform/sdk/local_ad_network_settings.h"

namespace Platform {
class SceneObject;
}

namespace Platform::Sdk {

// Where a banner sits on the screen.
enum class AdPosition : int32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  BottomLeft = 4,
  BottomCenter = 5,
  BottomRight = 6,
};

// Banner creative sizes, in points.
enum class BannerSize : int32_t {
  Width300Height50 = 0,
  Width300Height250 = 1,
  Width320Height50 = 2,
  Width336Height280 = 3,
  Width468Height60 = 4,
  Width728Height90 = 5,
};
glm::vec2 BannerPoints(BannerSize size);

enum class AdKind : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };
const char* AdKindName(AdKind kind);

class AdNetworkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What InitializeSdk is started with (the SDK's own scene object holds it, editor-set).
struct SdkConfiguration {
  std::string AdUnitId;                                   // any one ad unit of the app
  std::string SettingsPath = "config/services/local_ad_network";
};
YEWFIELD_RECORD(SdkConfiguration);

// One request the network received, for tests and for looking into a run.
struct AdRequestRecord {
  AdKind kind = AdKind::Interstitial;
  std::string adUnitId;
  double time = 0;   // unscaled time of the request
  bool filled = false;
  std::string error; // the failure text when not filled
};

class LocalAdNetwork : public EngineSystem {
 public:
  static constexpr const char* kSettingsPath = "config/services/local_ad_network";
  static constexpr int kOverlaySortOrder = 32000;  // above every game canvas
  static constexpr int kBannerSortOrder = 31000;   // above the game, below a full-screen ad

  explicit LocalAdNetwork(Engine& engine);
  ~LocalAdNetwork() override;
  // The network of that engine (created on first use).
  static LocalAdNetwork& Of(Engine& engine) { return engine.System<LocalAdNetwork>(); }
  static LocalAdNetwork& Current() { return Of(Engine::Current()); }

  void OnPhase(FramePhase phase) override;

  // --- SDK calls ---------------------------------------------------------------------------
  // Reads the settings (unless SetSettings gave them) and raises OnSdkInitializedEvent with the
  // configuration's ad unit id after InitializeLatencySeconds. A second call does nothing.
  void InitializeSdk(const SdkConfiguration& configuration);
  bool IsSdkInitialized() const { return _initialized; }
  void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnitIds);
  void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnitIds);
  void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnitIds);
  // A request while the same unit's request is pending is dropped; one for a unit that has an
  // ad loaded answers loaded again.
  void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords = "");
  void RequestRewardedVideo(const std::string& adUnitId, double latitude = 99999, double longitude = 99999);
  void RequestBanner(const std::string& adUnitId, AdPosition position, BannerSize size);
  void ShowInterstitialAd(const std::string& adUnitId);
  void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData = "");
  void DestroyBanner(const std::string& adUnitId);
  bool IsInterstitialReady(const std::string& adUnitId) const;
  bool IsRewardedVideoReady(const std::string& adUnitId) const;
  // Partner consent to personal data processing; false until granted.
  void GrantConsent();
  void RevokeConsent();
  bool CanCollectPersonalInfo() const { return _consent; }

  // --- SDK events --------------------------------------------------------------------------
  Event<const std::string&> OnSdkInitializedEvent;                        // ad unit id
  Event<const std::string&> OnInterstitialLoadedEvent;                    // ad unit id
  Event<const std::string&, const std::string&> OnInterstitialFailedEvent;  // ad unit id, error
  Event<const std::string&> OnInterstitialShownEvent;
  Event<const std::string&> OnInterstitialDismissedEvent;
  Event<const std::string&> OnRewardedVideoLoadedEvent;
  Event<const std::string&, const std::string&> OnRewardedVideoFailedEvent;
  Event<const std::string&> OnRewardedVideoShownEvent;
  Event<const std::string&, const std::string&, float> OnRewardedVideoReceivedRewardEvent;  // unit, label, amount
  Event<const std::string&> OnRewardedVideoClosedEvent;
  Event<const std::string&, float> OnAdLoadedEvent;                       // banner: ad unit id, height (points)
  Event<const std::string&, const std::string&> OnAdFailedEvent;          // banner: ad unit id, error

  // --- The stand-in's own controls -----------------------------------------------------------
  // Uses these settings instead of reading the file (tests; tools). Sanitised like the file.
  void SetSettings(const LocalAdNetworkSettings& settings);
  const LocalAdNetworkSettings& settings() const { return _settings; }
  // Headless runs: a shown full-screen ad closes itself when its countdown ends.
  void SetAutoClose(bool autoClose) { _autoClose = autoClose; }
  bool autoClose() const { return _autoClose; }

  // The overlay of the full-screen ad on screen (root object "LocalAdOverlay"), or null.
  SceneObject* overlay() const { return _shown ? _shown->overlay.Get() : nullptr; }
  bool fullScreenAdShown() const { return overlay() != nullptr; }
  // The banner strip of a unit (root object "LocalAdBanner"), or null.
  SceneObject* banner(const std::string& adUnitId) const;
  // Where a player touches to close the shown full-screen ad: the centre of its close button in
  // screen pixels (the bot reads it as it reads any button), or nullopt when none is shown.
  std::optional<glm::vec2> CloseButtonPoint() const;
  // Closes the shown full-screen ad as its close button does (tools); false when none is shown.
  bool CloseFullScreenAd();
  const std::deque<AdRequestRecord>& requests() const { return _requests; }

 private:
  struct Pending {
    AdKind kind;
    std::string adUnitId;
    double due;
    bool filled;
    std::string error;
    AdPosition position = AdPosition::BottomCenter;
    BannerSize size = BannerSize::Width320Height50;
  };
  struct ShownAd {
    AdKind kind;
    std::string adUnitId;
    double shownAt;
    float countdown;
    bool closeRequested = false;
    Ref<SceneObject> overlay;
  };
  struct QueuedEvent {
    std::function<void()> raise;
  };

  void RequireInitialized(const char* call) const;
  void RequirePlugin(AdKind kind, const std::string& adUnitId, const char* call) const;
  void Request(AdKind kind, const std::string& adUnitId, AdPosition position, BannerSize size);
  void ShowFullScreen(AdKind kind, const std::string& adUnitId);
  void Answer(const Pending& pending);
  void UpdateShown(double now);
  void Close();
  void Queue(std::function<void()> raise) { _queue.push_back({std::move(raise)}); }
  double Now() const;
  float FillRate(AdKind kind) const;
  SceneObject& BuildOverlay(AdKind kind);
  SceneObject& BuildBanner(const std::string& adUnitId, AdPosition position, BannerSize size);
  void UpdateCountdownText(double now);

  Engine& _engine;
  LocalAdNetworkSettings _settings;
  bool _settingsGiven = false;
  bool _initialized = false;
  bool _initializing = false;
  double _initializedAt = 0;
  std::string _initUnit;
  bool _consent = false;
  bool _autoClose = true;
  std::map<AdKind, std::set<std::string>> _plugins;
  std::map<AdKind, std::set<std::string>> _loaded;  // full-screen ads ready to show
  std::vector<Pending> _pending;
  std::unique_ptr<ShownAd> _shown;
  std::map<std::string, Ref<SceneObject>> _banners;
  std::vector<QueuedEvent> _queue;
  std::deque<AdRequestRecord> _requests;
};

}  // namespace Platform::Sdk

YEWFIELD_ENUM_NAMES(Platform::Sdk::AdPosition, {{Platform::Sdk::AdPosition::TopLeft, "TopLeft"},
                                                {Platform::Sdk::AdPosition::TopCenter, "TopCenter"},
                                                {Platform::Sdk::AdPosition::TopRight, "TopRight"},
                                                {Platform::Sdk::AdPosition::Centered, "Centered"},
                                                {Platform::Sdk::AdPosition::BottomLeft, "BottomLeft"},
                                                {Platform::Sdk::AdPosition::BottomCenter, "BottomCenter"},
                                                {Platform::Sdk::AdPosition::BottomRight, "BottomRight"}});
YEWFIELD_ENUM_NAMES(Platform::Sdk::AdKind, {{Platform::Sdk::AdKind::Interstitial, "Interstitial"},
                                            {Platform::Sdk::AdKind::Rewarded, "Rewarded"},
                                            {Platform::Sdk::AdKind::Banner, "Banner"}});

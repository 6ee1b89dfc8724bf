#pragma once
// GameAnalyticsSdk: the GameAnalytics SDK, played on this machine. It has the SDK's calls
// (start, progression, resource, ad and design events, custom dimension 01, the event
// submission switch, remote configuration values and their "updated" event) and appends every
// event it accepts to its outbox "gameanalytics" (outbox.h). Nothing leaves the machine.
//
//   auto& ga = GameAnalyticsSdk::Current();
//   ga.OnRemoteConfigsUpdated.push_back([] { ... });
//   ga.Initialize();
//   ga.NewProgressionEvent(GAProgressionStatus::Start, "Level 7");
//
// Rules: events before Initialize, and every event while submission is disabled, are dropped
// (submission is enabled when the SDK starts, as the SDK's default). Initialize may be called
// again: the SDK stays started. The remote configuration (RemoteConfiguration) is delivered
// once per engine, DeliveryDelaySeconds of unscaled time after the first Initialize, from the
// network's frame phase: the values become readable and every OnRemoteConfigsUpdated listener
// runs. Without a remote configuration nothing is delivered and the values read as defaults.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/sdk/outbox.h"

namespace Platform::Sdk {

// The SDK's own vocabulary and numbers.
enum class GAProgressionStatus : int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class GAResourceFlowType : int32_t { Undefined = 0, Source = 1, Sink = 2 };
enum class GAAdAction : int32_t { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4 };
enum class GAAdType : int32_t {
  Undefined = 0,
  Video = 1,
  RewardedVideo = 2,
  Playable = 3,
  Interstitial = 4,
  OfferWall = 5,
  Banner = 6,
};

class GameAnalyticsSdk : public EngineSystem {
 public:
  static constexpr const char* kOutboxName = "gameanalytics";

  explicit GameAnalyticsSdk(Engine& engine);
  static GameAnalyticsSdk& Of(Engine& engine) { return engine.System<GameAnalyticsSdk>(); }
  static GameAnalyticsSdk& Current() { return Of(Engine::Current()); }

  void OnPhase(FramePhase phase) override;

  void Initialize();
  bool IsInitialized() const { return _initialized; }

  void SetEnabledEventSubmission(bool enabled);
  bool EventSubmissionEnabled() const { return _submission; }

  void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01);
  void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01, int score);
  void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                           const std::string& progression02, int score);
  void NewResourceEvent(GAResourceFlowType flow, const std::string& currency, float amount,
                        const std::string& itemType, const std::string& itemId);
  void NewAdEvent(GAAdAction action, GAAdType adType, const std::string& adSdkName, const std::string& adPlacement);
  void NewDesignEvent(const std::string& eventName);
  void SetCustomDimension01(const std::string& dimension);

  // The delivered value of the key, else the default.
  std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const;
  bool IsRemoteConfigsReady() const { return _delivered.has_value(); }
  std::vector<std::function<void()>> OnRemoteConfigsUpdated;

  Outbox& outbox() { return _outbox; }

 private:
  // True when an event may go out now.
  bool Accepts() const { return _initialized && _submission; }

  Engine& _engine;
  Outbox _outbox;
  bool _initialized = false;
  bool _submission = true;
  std::optional<double> _deliveryDue;  // unscaled time the remote configuration arrives
  std::optional<std::map<std::string, std::string>> _delivered;
};

// The SDK's scene component: the object the SDK lives on. It survives scene loads.
class GameAnalytics : public Component {
 public:
  void Awake() override;
};

}  // namespace Platform::Sdk

YEWFIELD_ENUM_NAMES(Platform::Sdk::GAProgressionStatus, {{Platform::Sdk::GAProgressionStatus::Undefined, "Undefined"},
                                                          {Platform::Sdk::GAProgressionStatus::Start, "Start"},
                                                          {Platform::Sdk::GAProgressionStatus::Complete, "Complete"},
                                                          {Platform::Sdk::GAProgressionStatus::Fail, "Fail"}});
YEWFIELD_ENUM_NAMES(Platform::Sdk::GAResourceFlowType, {{Platform::Sdk::GAResourceFlowType::Undefined, "Undefined"},
                                                         {Platform::Sdk::GAResourceFlowType::Source, "Source"},
                                                         {Platform::Sdk::GAResourceFlowType::Sink, "Sink"}});
YEWFIELD_ENUM_NAMES(Platform::Sdk::GAAdAction, {{Platform::Sdk::GAAdAction::Undefined, "Undefined"},
                                                 {Platform::Sdk::GAAdAction::Clicked, "Clicked"},
                                                 {Platform::Sdk::GAAdAction::Show, "Show"},
                                                 {Platform::Sdk::GAAdAction::FailedShow, "FailedShow"},
                                                 {Platform::Sdk::GAAdAction::RewardReceived, "RewardReceived"}});
YEWFIELD_ENUM_NAMES(Platform::Sdk::GAAdType, {{Platform::Sdk::GAAdType::Undefined, "Undefined"},
                                               {Platform::Sdk::GAAdType::Video, "Video"},
                                               {Platform::Sdk::GAAdType::RewardedVideo, "RewardedVideo"},
                                               {Platform::Sdk::GAAdType::Playable, "Playable"},
                                               {Platform::Sdk::GAAdType::Interstitial, "Interstitial"},
                                               {Platform::Sdk::GAAdType::OfferWall, "OfferWall"},
                                               {Platform::Sdk::GAAdType::Banner, "Banner"}});

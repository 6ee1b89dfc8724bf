/*
 * Appends event calls to an outbox as named records with ordered parameters, and delivers remote
 * configuration values after a delay. Initialize sets the due time, and OnPhase takes the values
 * at the end of the first frame that reaches it and then runs the listeners. The event methods ask
 * Accepts() first and write nothing when it refuses.
 */
#include "platform/sdk/game_analytics_sdk.h"

#include "platform/scene_object.h"
#include "platform/sdk/remote_configuration.h"
#include "platform/type_registry.h"

namespace Platform::Sdk {

using Params = nlohmann::ordered_json;

GameAnalyticsSdk::GameAnalyticsSdk(Engine& engine) : _engine(engine), _outbox(engine, kOutboxName) {}

void GameAnalyticsSdk::Initialize() {
  // A repeated call must not push the due time back.
  if (_initialized) return;
  _initialized = true;
  // Without values no due time is set here. Otherwise, at unscaled time 10 with a delay of 2,
  // delivery is due at 12.
  if (RemoteConfiguration::Values())
    _deliveryDue = _engine.clock().unscaledTime + RemoteConfiguration::DeliveryDelaySeconds();
}

void GameAnalyticsSdk::OnPhase(FramePhase phase) {
  // The test for a due time comes before it is dereferenced.
  if (phase != FramePhase::EndOfFrame || !_deliveryDue || _engine.clock().unscaledTime < *_deliveryDue) return;
  // Cleared so that later frames do not deliver again.
  _deliveryDue.reset();
  // Values are read afresh at delivery. If there are none by now, an empty map still counts as
  // delivered and lookups fall back to their defaults. This is set before the listeners run, so
  // they can already read the new values.
  _delivered = RemoteConfiguration::Values().value_or(std::map<std::string, std::string>{});
  // A listener may add listeners; run the ones present at delivery.
  std::vector<std::function<void()>> listeners = OnRemoteConfigsUpdated;
  for (auto& listener : listeners)
    if (listener) listener();
}

void GameAnalyticsSdk::SetEnabledEventSubmission(bool enabled) { _submission = enabled; }

// The overloads share one event name and differ only in the parameters they write; this one leaves
// score out rather than writing 0.
void GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01) {
  if (!Accepts()) return;
  _outbox.Append("NewProgressionEvent", Params{{"progressionStatus", EnumName(status)}, {"progression01", progression01}});
}

void GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01, int score) {
  if (!Accepts()) return;
  _outbox.Append("NewProgressionEvent",
                 Params{{"progressionStatus", EnumName(status)}, {"progression01", progression01}, {"score", score}});
}

void GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                           const std::string& progression02, int score) {
  if (!Accepts()) return;
  _outbox.Append("NewProgressionEvent", Params{{"progressionStatus", EnumName(status)},
                                               {"progression01", progression01},
                                               {"progression02", progression02},
                                               {"score", score}});
}

void GameAnalyticsSdk::NewResourceEvent(GAResourceFlowType flow, const std::string& currency, float amount,
                                        const std::string& itemType, const std::string& itemId) {
  if (!Accepts()) return;
  _outbox.Append("NewResourceEvent", Params{{"flowType", EnumName(flow)},
                                            {"currency", currency},
                                            {"amount", amount},
                                            {"itemType", itemType},
                                            {"itemId", itemId}});
}

void GameAnalyticsSdk::NewAdEvent(GAAdAction action, GAAdType adType, const std::string& adSdkName,
                                  const std::string& adPlacement) {
  if (!Accepts()) return;
  _outbox.Append("NewAdEvent", Params{{"adAction", EnumName(action)},
                                      {"adType", EnumName(adType)},
                                      {"adSdkName", adSdkName},
                                      {"adPlacement", adPlacement}});
}

void GameAnalyticsSdk::NewDesignEvent(const std::string& eventName) {
  if (!Accepts()) return;
  _outbox.Append("NewDesignEvent", Params{{"eventId", eventName}});
}

// Written as a record of its own; the event methods above do not add the dimension to theirs.
void GameAnalyticsSdk::SetCustomDimension01(const std::string& dimension) {
  if (!Accepts()) return;
  _outbox.Append("SetCustomDimension01", Params{{"customDimension", dimension}});
}

std::string GameAnalyticsSdk::GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const {
  // The default covers both cases: nothing delivered yet, and a delivered set without this key.
  if (!_delivered) return defaultValue;
  auto it = _delivered->find(key);
  return it == _delivered->end() ? defaultValue : it->second;
}

void GameAnalytics::Awake() {
  // Only a root object is marked to survive scene loads; under a parent it is left as it is.
  if (gameObject().parent() == nullptr) Engine::Current().DontDestroyOnLoad(gameObject());
}

YEWFIELD_REGISTER_COMPONENT(GameAnalytics) {}

}  // namespace Platform::Sdk

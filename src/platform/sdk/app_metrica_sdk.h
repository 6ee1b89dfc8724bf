#pragma once
// AppMetricaSdk: the AppMetrica plugin, played on this machine. It is activated by its own
// scene component (AppMetrica, below, placed in a scene by the designers); once activated it
// takes reported events with their parameters and appends them to its outbox "appmetrica" on
// the next flush of its event buffer (SendEventsBuffer). Events reported before activation are
// dropped. Statistics sending is a switch (on by default, as the plugin's is): while it is off,
// reported events are dropped and a flush sends nothing.
//
//   auto& metrica = AppMetricaSdk::Current();
//   metrica.ReportEvent("level_start", {{"level", 7}});
//   metrica.SendEventsBuffer();

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/sdk/outbox.h"

namespace Platform::Sdk {

class AppMetricaSdk : public EngineSystem {
 public:
  static constexpr const char* kOutboxName = "appmetrica";

  explicit AppMetricaSdk(Engine& engine) : _outbox(engine, kOutboxName) {}
  static AppMetricaSdk& Of(Engine& engine) { return engine.System<AppMetricaSdk>(); }
  static AppMetricaSdk& Current() { return Of(Engine::Current()); }
  void OnPhase(FramePhase) override {}

  void Activate(bool statisticsSending);
  bool IsActivated() const { return _activated; }
  void SetStatisticsSending(bool enabled);
  bool StatisticsSending() const { return _statisticsSending; }

  // Buffers the event; the parameters keep their order.
  void ReportEvent(const std::string& name, const nlohmann::ordered_json& parameters);
  void ReportError(const std::string& message, const std::string& stackTrace);
  // Sends the buffered events: appends them to the outbox.
  void SendEventsBuffer();

  Outbox& outbox() { return _outbox; }

 private:
  Outbox _outbox;
  bool _activated = false;
  bool _statisticsSending = true;
  std::vector<std::pair<std::string, nlohmann::ordered_json>> _buffer;
};

// The plugin's scene component: activates AppMetrica when it wakes.
class AppMetrica : public Component {
 public:
  bool StatisticsSending = true;  // statistics sending at activation

  void Awake() override;
};

}  // namespace Platform::Sdk

/*
 * Collects events in memory and moves them to the outbox only when SendEventsBuffer is called.
 * Reporting and flushing both need activation and the sending switch.
 */
#include "platform/sdk/app_metrica_sdk.h"

#include "platform/type_registry.h"

namespace Platform::Sdk {

void AppMetricaSdk::Activate(bool statisticsSending) {
  // The first activation wins: a second component waking later does not change the switch. The
  // first one does replace whatever SetStatisticsSending set before it.
  if (_activated) return;
  _activated = true;
  _statisticsSending = statisticsSending;
}

void AppMetricaSdk::SetStatisticsSending(bool enabled) {
  _statisticsSending = enabled;
  if (!enabled) _buffer.clear();  // what was not sent yet is not sent later either
}

void AppMetricaSdk::ReportEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
  if (!_activated || !_statisticsSending) return;
  _buffer.emplace_back(name, parameters);
}

void AppMetricaSdk::ReportError(const std::string& message, const std::string& stackTrace) {
  if (!_activated || !_statisticsSending) return;
  _buffer.emplace_back("error", nlohmann::ordered_json{{"message", message}, {"stackTrace", stackTrace}});
}

void AppMetricaSdk::SendEventsBuffer() {
  if (!_activated || !_statisticsSending) return;
  // Appended in the order reported, then cleared so that the next flush does not repeat them.
  for (auto& [name, parameters] : _buffer) _outbox.Append(name, parameters);
  _buffer.clear();
}

void AppMetrica::Awake() { AppMetricaSdk::Current().Activate(StatisticsSending); }

YEWFIELD_REGISTER_COMPONENT(AppMetrica) { type.Field("StatisticsSending", &AppMetrica::StatisticsSending); }

}  // namespace Platform::Sdk

#pragma once
// YandexAppMetricaService: level events with parameters to AppMetrica, and consent. It keeps no
// state: every call asks the AppMetrica plugin whether it is activated (its own scene
// component activates it) and does nothing otherwise. A static class.

#include <exception>

#include "services/level_result.h"

namespace Brightwick::AppSDK::Services {

class YandexAppMetricaService {
 public:
  YandexAppMetricaService() = delete;

  // "level_start" {"level"}, then a flush of the event buffer.
  static void SendStartLevel(int level);
  // "level_finish" {"level", "result", "time", "progress"} in this order, then a flush.
  static void SendFinishLevel(int level, LevelResult levelResult, int time, int progress);
  // Statistics sending on or off, when consent handling is enabled.
  static void SetConsent(bool value);
  static void LogException(const std::exception& exception);
};

}  // namespace Brightwick::AppSDK::Services

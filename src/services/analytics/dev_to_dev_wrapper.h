#pragma once
// DevToDevWrapper: the DevToDev analytics wrapper. Inert: its operations exist with the
// signatures the start-up and the analytics facade call and do nothing; nothing is sent.

#include <optional>
#include <string>

namespace Brightwick::AppSDK::Services {

class DevToDevWrapper {
 public:
  DevToDevWrapper() = delete;

  static constexpr const char* COHORT_ANALYTICS_KEY = "cohort";

  static void Initialize(const std::string&, const std::string&, bool, const std::optional<std::string>& = std::nullopt) {}
  static void StartLevel(const std::string&) {}
  static void StartLevel_Device(const std::string&) {}
  static void EndLevel(const std::string&, bool) {}
  static void EndLevel_Device(const std::string&, bool) {}
  static void SendPlayerCohortToAnalytics(const std::string&) {}
  static void SendPlayerCohortToAnalytics_Device(const std::string&) {}
  static bool IsInitialized() { return _isInitialized; }

 private:
  static inline bool _isInitialized = false;
};

}  // namespace Brightwick::AppSDK::Services

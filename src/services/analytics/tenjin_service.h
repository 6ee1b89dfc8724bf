#pragma once
// TenjinService: the Tenjin attribution wrapper. It only logs at start (with the cohort when
// the player already has one); the key is not used and nothing is sent. A static class.

#include <string>

namespace Brightwick::AppSDK::Services {

class TenjinService {
 public:
  TenjinService() = delete;

  static void InitializeService(const std::string& apiKey);
  static void Connect() {}
  static void SetConsent(bool) {}
  static void OnApplicationResume() {}

  static bool IsInitialized() { return _isInitialized; }
  static void ResetState() { _isInitialized = false; }

 private:
  static inline bool _isInitialized = false;
};

}  // namespace Brightwick::AppSDK::Services

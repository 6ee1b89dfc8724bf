#pragma once
// AppsFlyerService: the AppsFlyer attribution wrapper. Inert: its operation exists with the
// signature the start-up calls and does nothing; no SDK is contacted and nothing is sent.

#include <string>

namespace Brightwick::AppSDK::Services {

class AppsFlyerService {
 public:
  AppsFlyerService() = delete;

  static inline bool IsDebug = false;

  static void InitializeService(const std::string&, const std::string&, const std::string&) {}
  static bool IsInitialized() { return _isInitialized; }

 private:
  static inline bool _isInitialized = false;
};

}  // namespace Brightwick::AppSDK::Services

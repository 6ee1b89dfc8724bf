#pragma once
// FacebookService: starts the Facebook SDK and tells it that the app was activated. A static
// class; started once the SDK reports its initialisation (possibly a frame later).

namespace Brightwick::AppSDK::Services {

class FacebookService {
 public:
  FacebookService() = delete;

  static void InitializeService();
  static void InitCallback();

  static bool IsInitialized() { return _isInitialized; }
  static void ResetState() { _isInitialized = false; }

 private:
  static inline bool _isInitialized = false;
};

}  // namespace Brightwick::AppSDK::Services

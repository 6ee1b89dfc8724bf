#pragma once
// AdjustService: the Adjust attribution wrapper. Inert: its operation exists with the signature
// the start-up calls and does nothing; no SDK is contacted and nothing is sent.

#include <string>

namespace Brightwick::AppSDK::Services {

class AdjustService {
 public:
  AdjustService() = delete;

  static void InitializeService(const std::string&) {}
  static bool IsInitialized() { return _isInitialized; }

 private:
  static inline bool _isInitialized = false;
};

}  // namespace Brightwick::AppSDK::Services

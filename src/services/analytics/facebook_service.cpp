/*
 * Signals app activation to the Facebook SDK, at once if it is already running, otherwise from
 * InitCallback, which is handed to Init. Both paths set _isInitialized after ActivateApp has
 * returned, so an exception there leaves the flag as it was.
 */
#include "services/analytics/facebook_service.h"

#include <exception>

#include "core/sdk_logger.h"
#include "platform/sdk/facebook_sdk.h"

namespace Brightwick::AppSDK::Services {

using Casual::SDK::SdkLogger;
using Platform::Sdk::FacebookSdk;

void FacebookService::InitializeService() {
  try {
    SdkLogger::Info("Call init the FacebookService");
    FacebookSdk& sdk = FacebookSdk::Current();
    if (sdk.IsInitialized()) {
      sdk.ActivateApp();
      _isInitialized = true;
      SdkLogger::Info("Activate app the Facebook SDK");
    } else {
      sdk.Init(&FacebookService::InitCallback);
      SdkLogger::Info("Initialize the Facebook SDK");
    }
  } catch (const std::exception& e) {
    SdkLogger::Exception("FacebookService error", e);
  }
}

void FacebookService::InitCallback() {
  FacebookSdk& sdk = FacebookSdk::Current();
  // Being called back does not prove success, so the SDK's state is checked before activation.
  if (!sdk.IsInitialized()) {
    SdkLogger::Info("Failed to Initialize the Facebook SDK");
    return;
  }
  sdk.ActivateApp();
  _isInitialized = true;
  SdkLogger::Info("Activate app the Facebook SDK");
}

}  // namespace Brightwick::AppSDK::Services

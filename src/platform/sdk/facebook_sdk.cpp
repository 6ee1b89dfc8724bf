/*
 * Delays the end of initialisation to an EndOfFrame phase, so Init returns before its callback
 * runs.
 */
#include "platform/sdk/facebook_sdk.h"

namespace Platform::Sdk {

void FacebookSdk::Init(std::function<void()> onInitComplete) {
  if (_initialized || _initializing) return;
  _initializing = true;
  _onInitComplete = std::move(onInitComplete);
}

void FacebookSdk::OnPhase(FramePhase phase) {
  if (phase != FramePhase::EndOfFrame || !_initializing) return;
  _initializing = false;
  _initialized = true;
  // Both flags are already updated, so the callback can call ActivateApp; an empty callback is
  // skipped.
  if (auto callback = std::move(_onInitComplete)) callback();
}

void FacebookSdk::ActivateApp() {
  if (!_initialized) return;
  _outbox.Append("fb_mobile_activate_app");
}

}  // namespace Platform::Sdk

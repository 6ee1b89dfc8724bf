#pragma once
// FacebookSdk: the Facebook SDK, played on this machine. Init starts an initialisation that
// completes on the next frame (the SDK's own initialisation is asynchronous) and then calls
// its callback on the main thread; ActivateApp, once initialised, appends the SDK's
// app-activation event "fb_mobile_activate_app" to the outbox "facebook".

#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/sdk/outbox.h"

namespace Platform::Sdk {

class FacebookSdk : public EngineSystem {
 public:
  static constexpr const char* kOutboxName = "facebook";

  explicit FacebookSdk(Engine& engine) : _outbox(engine, kOutboxName) {}
  static FacebookSdk& Of(Engine& engine) { return engine.System<FacebookSdk>(); }
  static FacebookSdk& Current() { return Of(Engine::Current()); }
  void OnPhase(FramePhase phase) override;

  bool IsInitialized() const { return _initialized; }
  void Init(std::function<void()> onInitComplete);
  void ActivateApp();

  Outbox& outbox() { return _outbox; }

 private:
  Outbox _outbox;
  bool _initialized = false;
  bool _initializing = false;
  std::function<void()> _onInitComplete;
};

}  // namespace Platform::Sdk

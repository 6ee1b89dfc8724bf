#include "platform/audio/audio_system.h"
#include "platform/backend.h"
#include "platform/device/device.h"
#include "platform/device/haptics.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/null/null_services.h"

namespace Platform {
namespace {

class NullBackend : public Backend {
 public:
  const char* Name() const override { return "null"; }
  bool Init(const BackendConfig& config, Engine& engine) override {
    _size = config.windowSize;
    engine.SetScreenSize(_size);
    // Sound, vibration and web pages are recorded instead of played, shaken and opened.
    _engine = &engine;
    _audio = std::make_shared<NullAudioOutput>();
    _haptics = std::make_shared<NullHapticDevice>();
    _device = std::make_shared<NullDevicePlatform>(engine);
    engine.System<AudioSystem>().SetOutput(_audio);
    engine.System<HapticsSystem>().SetDevice(_haptics);
    engine.System<DeviceSystem>().SetPlatform(_device);
    return true;
  }
  bool PumpEvents(Engine&) override { return true; }
  bool Present(Engine&, const std::filesystem::path* screenshot) override {
    ++_frames;
    if (!screenshot) return true;
    Log::Error("screenshot " + screenshot->string() + ": the headless backend draws nothing; run with a window (under Xvfb)");
    return false;
  }
  void Shutdown() override {
    if (!_engine) return;
    // Only what is still ours: something else may have been installed since.
    if (auto* audio = _engine->FindSystem<AudioSystem>(); audio && audio->output() == _audio.get()) audio->SetOutput(nullptr);
    if (auto* haptics = _engine->FindSystem<HapticsSystem>(); haptics && haptics->device() == _haptics.get()) haptics->SetDevice(nullptr);
    if (auto* device = _engine->FindSystem<DeviceSystem>(); device && device->platform() == _device.get()) device->SetPlatform(nullptr);
    _engine = nullptr;
  }
  glm::ivec2 drawableSize() const override { return _size; }

 private:
  glm::ivec2 _size{540, 960};
  long _frames = 0;
  Engine* _engine = nullptr;  // whose services are ours, from Init to Shutdown
  std::shared_ptr<NullAudioOutput> _audio;
  std::shared_ptr<NullHapticDevice> _haptics;
  std::shared_ptr<NullDevicePlatform> _device;
};

}  // namespace

std::unique_ptr<Backend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace Platform

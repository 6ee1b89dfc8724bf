/*
 * Runs the engine without a window by installing recording services and turning presented frames
 * into records. Init hands the recorders to the audio, haptics and device systems, Present
 * collects and records, and Shutdown takes the recorders out again, which needs the engine still
 * alive.
 */
#include "platform/null/null_backend.h"

#include "platform/audio/audio_system.h"
#include "platform/device/device.h"
#include "platform/device/haptics.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/ui_system.h"

namespace Platform {

bool NullBackend::Init(const BackendConfig& config, Engine& engine) {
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

bool NullBackend::Present(Engine& engine, const std::filesystem::path* screenshot) {
  // Counted before anything else, so frames with recording off or a refused screenshot count too.
  ++_frames;
  if (recordFrames) {
    // Must run before RecordFrame, which reads what the collector gathered. Without a UI system
    // the frame is recorded with a null draw list.
    _collector.Collect(engine);
    UI::UISystem* ui = engine.FindSystem<UI::UISystem>();
    _lastFrame = RecordFrame(engine, _collector, ui ? &ui->lastFrameDrawList() : nullptr);
  }
  if (!screenshot) return true;
  Log::Error("screenshot " + screenshot->string() + ": the headless backend draws nothing; run with a window (under Xvfb)");
  // The frame is already counted and recorded here; false reports only the refused screenshot.
  return false;
}

void NullBackend::Shutdown() {
  // Makes a second Shutdown, or one without Init, do nothing.
  if (!_engine) return;
  // Only what is still ours: something else may have been installed since.
  if (auto* audio = _engine->FindSystem<AudioSystem>(); audio && audio->output() == _audio.get()) audio->SetOutput(nullptr);
  if (auto* haptics = _engine->FindSystem<HapticsSystem>(); haptics && haptics->device() == _haptics.get()) haptics->SetDevice(nullptr);
  if (auto* device = _engine->FindSystem<DeviceSystem>(); device && device->platform() == _device.get()) device->SetPlatform(nullptr);
  _engine = nullptr;
}

std::unique_ptr<Backend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace Platform

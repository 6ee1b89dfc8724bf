#pragma once
// The headless backend: no window, no GL. Sound, vibration and web pages go to the recorders
// of null_services.h; every presented frame is recorded as a FrameRecord (what the window's
// renderer would draw, from the same collection code), and screenshots are refused.
//
//   NullBackend backend;            // or CreateNullBackend()
//   backend.Init(config, engine);
//   engine.Tick(dt); backend.Present(engine);
//   backend.lastFrame().FindUiText("15");

#include <filesystem>
#include <memory>

#include "platform/backend.h"
#include "platform/null/null_services.h"
#include "platform/render/frame_collector.h"
#include "platform/render/frame_record.h"

namespace Platform {

class NullBackend : public Backend {
 public:
  const char* Name() const override { return "null"; }
  bool Init(const BackendConfig& config, Engine& engine) override;
  bool PumpEvents(Engine&) override { return true; }
  // Records the frame (when recordFrames), then refuses a screenshot with a log line.
  bool Present(Engine& engine, const std::filesystem::path* screenshot = nullptr) override;
  void Shutdown() override;
  glm::ivec2 drawableSize() const override { return _size; }

  bool recordFrames = true;  // off: Present only counts (a long bot run that reads no frame)
  // What the last presented frame showed; empty before the first.
  const FrameRecord& lastFrame() const { return _lastFrame; }
  long framesPresented() const { return _frames; }

 private:
  glm::ivec2 _size{540, 960};
  long _frames = 0;
  Engine* _engine = nullptr;  // whose services are ours, from Init to Shutdown
  std::shared_ptr<NullAudioOutput> _audio;
  std::shared_ptr<NullHapticDevice> _haptics;
  std::shared_ptr<NullDevicePlatform> _device;
  FrameCollector _collector;
  FrameRecord _lastFrame;
};

}  // namespace Platform

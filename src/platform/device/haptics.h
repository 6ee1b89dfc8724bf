#pragma once
// Vibration. The game names its feedbacks; the platform plays a pattern: pulses of a length
// and a strength, one after another (a pulse of strength 0 is a pause). The SDL backend turns
// a pattern into controller rumble where a rumble device exists, otherwise nothing happens;
// the headless backend records every call.
//
// Haptics::Play goes to the current engine's haptics system, which hands it to its device.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace Platform {

struct HapticPulse {
  int durationMs = 0;   // 0..5000
  float strength = 0;   // 0..1; 0 is a pause
  bool operator==(const HapticPulse&) const = default;
};

struct HapticPattern {
  std::vector<HapticPulse> pulses;
  int DurationMs() const;
  bool operator==(const HapticPattern&) const = default;
};

// Something that can vibrate: a rumble device, a recorder.
class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  // Starts the pattern, replacing one that still plays. `time` is the engine's unscaled time.
  virtual void Play(const HapticPattern& pattern, const std::string& name, double time) = 0;
};

class HapticsSystem : public EngineSystem {
 public:
  explicit HapticsSystem(Engine& engine) : _engine(engine) {}
  void OnPhase(FramePhase) override {}

  // The device; null: vibration goes nowhere.
  void SetDevice(std::shared_ptr<HapticDevice> device) { _device = std::move(device); }
  HapticDevice* device() const { return _device.get(); }
  // Clamps the pattern into range and hands it to the device.
  void Play(const HapticPattern& pattern, const std::string& name);

 private:
  Engine& _engine;
  std::shared_ptr<HapticDevice> _device;
};

class Haptics {
 public:
  // Plays the pattern once on the current engine's device; `name` says which feedback it is.
  static void Play(const HapticPattern& pattern, const std::string& name);
};

}  // namespace Platform

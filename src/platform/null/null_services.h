#pragma once
// The headless backend's stand-ins for the audio device, the rumble device and the device's
// browser. Each records what would have happened, with the engine's time, for tests and for
// looking into a headless run. Records are capped (the oldest go first) so a long bot run
// stays small.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/device/device.h"
#include "platform/device/haptics.h"

namespace Platform {

constexpr size_t kNullRecordCap = 4096;

// Consumes sound at the frame's pace; keeps the mixed samples only when asked.
class NullAudioOutput : public AudioOutput {
 public:
  int FramesWanted(double unscaledDeltaSeconds) override { return _clock.Advance(unscaledDeltaSeconds); }
  bool WantsSamples() const override { return keepSamples; }
  void Write(const float* stereo, int frames) override;
  void Played(const AudioPlayRecord& record) override;

  bool keepSamples = false;       // keep what was mixed in `samples` (interleaved stereo)
  std::vector<float> samples;
  uint64_t framesWritten = 0;     // every frame mixed, kept or not
  std::deque<AudioPlayRecord> plays;

 private:
  AudioFrameClock _clock;
};

struct HapticRecord {
  std::string name;
  HapticPattern pattern;
  double time = 0;
};

class NullHapticDevice : public HapticDevice {
 public:
  void Play(const HapticPattern& pattern, const std::string& name, double time) override;
  std::deque<HapticRecord> plays;
};

struct UrlRecord {
  std::string url;
  double time = 0;
};

// Locales from the environment unless set; URLs recorded, never opened.
class NullDevicePlatform : public DevicePlatform {
 public:
  explicit NullDevicePlatform(Engine& engine) : _engine(engine) {}
  std::vector<std::string> PreferredLocales() override;
  bool OpenURL(const std::string& url) override;

  std::vector<std::string> locales;  // when not empty, reported instead of the environment's
  std::deque<UrlRecord> openedUrls;

 private:
  Engine& _engine;
};

}  // namespace Platform

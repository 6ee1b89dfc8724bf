#pragma once
// Vibration as SDL rumble: every connected game controller rumbles, or, without one, the
// first other rumble device. With neither, patterns are dropped. A pattern's pulses are sent
// one after another as the frames pass (Update), each for its own length.

#include <SDL.h>

#include <vector>

#include "platform/device/haptics.h"

namespace Platform {

class SdlHaptics : public HapticDevice {
 public:
  ~SdlHaptics() override;
  // Opens a rumble device that is not a controller, if there is one. Controllers arrive as
  // events (SDL also announces those already plugged in).
  void Start();
  void Stop();
  // Controllers plugged in or out.
  void HandleEvent(const SDL_Event& event);
  // Sends the pulses that are due; once a frame.
  void Update();
  void Play(const HapticPattern& pattern, const std::string& name, double time) override;
  bool hasDevice() const { return !_controllers.empty() || _haptic; }

 private:
  void Rumble(float strength, int durationMs);

  std::vector<SDL_GameController*> _controllers;
  SDL_Haptic* _haptic = nullptr;
  HapticPattern _pattern;
  size_t _next = 0;      // the next pulse to send
  Uint64 _nextAt = 0;    // SDL ticks at which it is due
};

}  // namespace Platform

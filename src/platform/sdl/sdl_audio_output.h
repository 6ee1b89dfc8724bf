#pragma once
// Plays the engine's mix on the default SDL audio device: 44100 Hz float stereo, a small
// device buffer, and a lock-free ring between the main thread (which mixes a little ahead)
// and SDL's audio thread (whose callback drains the ring and plays silence on a shortfall).

#include <SDL.h>

#include <atomic>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_ring.h"

namespace Platform {

class SdlAudioOutput : public AudioOutput {
 public:
  static constexpr int kDeviceFrames = 512;   // per callback: about 12 ms
  static constexpr int kAheadFrames = 2048;   // mixed ahead of the device: about 46 ms

  SdlAudioOutput();
  ~SdlAudioOutput() override;
  // Opens and starts the default device; false with the reason. The audio subsystem must be up.
  bool Open(std::string* error);
  // Stops the device thread; afterwards the output paces by frame time and drops the sound.
  void Close();
  bool isOpen() const { return _device != 0; }

  int FramesWanted(double unscaledDeltaSeconds) override;
  void Write(const float* stereo, int frames) override;
  uint64_t shortfalls() const { return _shortfalls.load(std::memory_order_relaxed); }

 private:
  static void SDLCALL Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID _device = 0;
  AudioRing _ring;
  AudioFrameClock _clock;                  // used while closed
  std::atomic<uint64_t> _shortfalls{0};    // callbacks that found the ring short
};

}  // namespace Platform

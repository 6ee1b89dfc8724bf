#include "platform/sdl/sdl_audio_output.h"

#include <algorithm>
#include <cstring>

namespace Platform {

SdlAudioOutput::SdlAudioOutput() : _ring(4 * kAheadFrames * 2) {}

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(std::string* error) {
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants, the callback always
  // sees the format above.
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (_device == 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(_device, 0);
  return true;
}

void SdlAudioOutput::Close() {
  if (_device == 0) return;
  SDL_CloseAudioDevice(_device);  // waits for a running callback to return
  _device = 0;
}

int SdlAudioOutput::FramesWanted(double unscaledDeltaSeconds) {
  if (_device == 0) return _clock.Advance(unscaledDeltaSeconds);
  // Top the ring up to the lead; the device thread drains it at the real sample rate.
  int queued = static_cast<int>(_ring.Available() / 2);
  return std::max(0, kAheadFrames - queued);
}

void SdlAudioOutput::Write(const float* stereo, int frames) {
  if (_device == 0) return;
  _ring.Write(stereo, static_cast<size_t>(frames) * 2);
}

// On SDL's audio thread: never locks, never allocates, never logs.
void SDLCALL SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  size_t wanted = static_cast<size_t>(bytes) / sizeof(float);
  float* samples = reinterpret_cast<float*>(stream);
  size_t got = out->_ring.Read(samples, wanted);
  if (got < wanted) {
    std::memset(samples + got, 0, (wanted - got) * sizeof(float));
    out->_shortfalls.fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace Platform

#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/scene_object.h"

namespace Platform {

AudioSystem::AudioSystem(Engine& engine) : _engine(engine) {}

AudioSystem::~AudioSystem() {
  // Sources outliving the system (never in an engine's own teardown) must not call back.
  for (AudioSource* s : _sources) s->_system = nullptr;
}

void AudioSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::EndOfFrame) return;
  double dt = _engine.clock().unscaledDeltaTime;
  int frames = _output ? _output->FramesWanted(dt) : _clock.Advance(dt);
  if (frames <= 0) return;
  if (_engine.applicationPaused()) {
    // In the background the sound holds where it was and the device hears silence, so it
    // resumes from the same sample when the player comes back.
    _buffer.assign(static_cast<size_t>(frames) * kChannels, 0.0f);
    if (_output) _output->Write(_buffer.data(), frames);
    return;
  }
  bool render = _output && _output->WantsSamples();
  Mix(frames, _buffer, render);
  if (_output) _output->Write(_buffer.data(), frames);
}

void AudioSystem::SetMasterVolume(float volume) { _masterVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::Mix(int frames, std::vector<float>& out, bool render) {
  out.assign(static_cast<size_t>(std::max(0, frames)) * kChannels, 0.0f);
  if (frames <= 0) return;
  // Sources add up at their own volumes; the master volume scales the sum, and the clamp
  // keeps it in the range a device accepts.
  for (AudioSource* s : _sources) s->MixInto(out.data(), frames, 1.0f, render);
  if (!render) return;
  for (float& v : out) v = std::clamp(v * _masterVolume, -1.0f, 1.0f);
}

int AudioSystem::playingSourceCount() const {
  return static_cast<int>(std::count_if(_sources.begin(), _sources.end(), [](AudioSource* s) { return s->isPlaying(); }));
}

void AudioSystem::Register(AudioSource& source) {
  if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  _sources.erase(std::remove(_sources.begin(), _sources.end(), &source), _sources.end());
}

void AudioSystem::Played(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot) {
  if (!_output) return;
  AudioPlayRecord record;
  record.clip = clip.name();
  record.source = source.gameObject().Path();
  record.volume = volume;
  record.oneShot = oneShot;
  record.muted = source.mute;
  record.time = _engine.clock().unscaledTime;
  record.frame = _engine.clock().frameCount;
  _output->Played(record);
}

}  // namespace Platform

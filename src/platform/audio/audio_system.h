#pragma once
// The engine's mixer. At the end of every frame it asks its output how many frames to mix,
// sums every playing source into interleaved stereo, applies the master volume, clamps to
// [-1, 1] and hands the result on. Without an output, time still moves the sources on (at the
// frame's real time), so clips still finish. Everything here runs on the main thread; an
// output that feeds a device thread does its own hand-off.

#include <memory>
#include <vector>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_output.h"
#include "platform/engine.h"

namespace Platform {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kChannels = 2;

  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  void OnPhase(FramePhase phase) override;

  AudioClipLibrary& clips() { return _clips; }
  // The output; null sends the sound nowhere.
  void SetOutput(std::shared_ptr<AudioOutput> output) { _output = std::move(output); }
  AudioOutput* output() const { return _output.get(); }

  float masterVolume() const { return _masterVolume; }
  void SetMasterVolume(float volume);

  // Mixes `frames` frames of every playing source into `out` (resized to frames × 2) and
  // advances the sources; with `render` false only advances them. The frame calls it.
  void Mix(int frames, std::vector<float>& out, bool render = true);
  // Sources currently playing (muted ones included).
  int playingSourceCount() const;

 private:
  friend class AudioSource;
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Played(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot);

  Engine& _engine;
  AudioClipLibrary _clips;
  std::shared_ptr<AudioOutput> _output;
  AudioFrameClock _clock;  // paces mixing when there is no output
  std::vector<AudioSource*> _sources;  // in registration order: the mix order is fixed
  std::vector<float> _buffer;
  float _masterVolume = 1;
};

}  // namespace Platform

#pragma once
// Where the mixed sound of an engine goes: an audio device (the SDL backend), a recorder (the
// headless backend) or nowhere. The engine's audio system asks the output each frame how much
// to mix and hands it interleaved stereo at 44100 Hz.

#include <cstdint>
#include <string>

namespace Platform {

// A source started a clip: what a recorder keeps of it.
struct AudioPlayRecord {
  std::string clip;     // the clip's name
  std::string source;   // path of the source's scene object
  float volume = 1;     // the source's volume times the one-shot scale (before mute)
  bool oneShot = false; // PlayOneShot rather than Play
  bool muted = false;   // the source was muted: it plays, silently
  double time = 0;      // unscaled time of the frame
  uint64_t frame = 0;   // frame count of the frame
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // How many stereo frames to mix now; `unscaledDeltaSeconds` is the real time of the frame.
  virtual int FramesWanted(double unscaledDeltaSeconds) = 0;
  // False when the samples are not used: the mixer then only advances the sources.
  virtual bool WantsSamples() const { return true; }
  // Takes `frames` interleaved stereo frames, each sample in [-1, 1].
  virtual void Write(const float* stereo, int frames) = 0;
  // A source started a clip. Devices ignore it; recorders keep it.
  virtual void Played(const AudioPlayRecord&) {}
};

// Paces mixing by frame time: a second of frames makes exactly 44100 audio frames over time,
// the fractions carried from frame to frame.
class AudioFrameClock {
 public:
  int Advance(double seconds);

 private:
  double _carry = 0;
};

}  // namespace Platform

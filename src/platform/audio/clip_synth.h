#pragma once
// Procedural sounds made at start-up, so the game has a voice without shipping recordings:
// one short sound for each interface sound kind, two tool loops and a quiet music loop. Every
// clip is the same on every run (noise comes from a fixed-seed generator of its own, never
// the game's), peaks below 1 and, for loops, ends where it begins so it repeats without a
// click.
//
// The first nine sounds are numbered like the game's sound kinds, so the game may convert
// its kind to a SynthSound by value.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace Platform {

enum class SynthSound : int {
  CoinCollected = 0,    // two-note rising blip
  Finish = 1,           // four-note success arpeggio
  Tap = 2,              // short click
  Deceleration = 3,     // falling whoosh
  SkinSelect = 4,       // bright tick
  SkinSelectFinish = 5, // sparkling chord
  Water = 6,            // rushing water with bubbles
  Impact = 7,           // low thud
  Beep = 8,             // plain 880 Hz beep
  VacuumHum = 9,        // loop: motor hum with airflow
  GrinderBuzz = 10,     // loop: rough buzzing grinder
  Music = 11,           // loop: four bars of soft chords (C, Am, F, G) at 90 beats a minute, stereo
};

struct SynthSoundInfo {
  SynthSound sound;
  const char* name;  // the clip is named "synth/" + name
  double seconds;    // the clip's length
  bool loops;        // made to be played with loop on
};

class ClipSynth {
 public:
  // Every sound, in enumeration order.
  static const std::vector<SynthSoundInfo>& Sounds();
  static const SynthSoundInfo& Info(SynthSound sound);
  // Synthesises the clip (a few milliseconds; the music takes the longest).
  static AudioClipPtr Make(SynthSound sound);
  static std::string ClipName(SynthSound sound);
  // The sound a clip name such as "synth/Tap" stands for.
  static std::optional<SynthSound> FromClipName(std::string_view clipName);
};

}  // namespace Platform

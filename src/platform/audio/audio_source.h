#pragma once
// A sound player on a scene object. It plays one clip at a time (Play restarts it, Stop ends
// it) and layers any number of one-shot clips over it (PlayOneShot). Sound is 2D: position
// does not matter.
//
// A muted source keeps playing in silence: its clips advance and it reports isPlaying as an
// audible one would, so muting and unmuting never changes what the game sees.
// Deactivating the object stops the source; enabling it with playOnAwake starts the clip.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/component.h"

namespace Platform {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;       // what Play plays
  float volume = 1;        // 0..1
  float pitch = 1;         // playback speed, 0..3 (0 holds the clip still)
  bool loop = false;       // the clip starts over when it ends, until Stop
  bool mute = false;       // plays silently
  bool playOnAwake = true; // Play when the object becomes active

  ~AudioSource() override;

  // Starts `clip` from its beginning, cutting the clip playing now (not the one-shots).
  void Play();
  // Plays a clip once over whatever plays now, at volume × volumeScale; never loops.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  // Ends the clip and every one-shot.
  void Stop();
  // The clip or a one-shot is still sounding (or would be, when muted).
  bool isPlaying() const { return _main.clip || !_oneShots.empty(); }
  // Position in the clip, in seconds; 0 when it does not play.
  float time() const;
  void SetTime(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct Voice {
    AudioClipPtr clip;      // null = idle
    double position = 0;    // in clip frames; fractional under pitch
    float volumeScale = 1;
  };
  // Adds this source's voices into `out` (stereo) for `frames` frames, scaled by `gain`, and
  // advances them; with `render` false they only advance.
  void MixInto(float* out, int frames, float gain, bool render);
  static bool MixVoice(Voice& voice, bool looping, double step, float gain, float* out, int frames, bool render);
  bool CanPlay(const char* what) const;

  Voice _main;
  std::vector<Voice> _oneShots;
  AudioSystem* _system = nullptr;  // where it is registered for mixing (from Awake to OnDestroy)
};

}  // namespace Platform

#pragma once
// AudioManager: the game's sounds and music, a scene singleton. One-shot interface sounds
// play through EffectsSource (a new sound cuts the one before), the music through
// MusicSource. The player's switches are GameManager::SoundsMuted and MusicMuted.
//
// PlaySound(kind) takes the clip of the first occurrence of the kind in the configuration's
// AudioClipsTypes (AudioConfig::ClipFor); a kind without a clip, or whose clip cannot be
// loaded, writes "Sount {kind} not found" through SdkLogger::Warning and plays nothing.
// While sounds are muted nothing is looked up or played. A scene without an effects source
// logs one error naming the object and plays nothing.
//
// SoundEffects is raised when the sound switch changes (MuteSounds, or the game manager's
// sound toggle); every AudioSourceController re-applies the switch to its source.
//
// The music source's clip is scene data (its "clip" field); it should not play on awake, so
// a muted player never hears the first frames of it: MuteMusic starts or stops it.
//
// Template fields: "MusicSource", "EffectsSource" (references), "SoundEffects" (event).
// Methods by name: "MuteMusic", "MuteSounds", "PlaySound" (an AudioClipsEnum name or number).

#include "core/audio_config.h"
#include "core/generic_mb_singletone.h"
#include "effects/audio_clips_enum.h"
#include "platform/audio/audio_source.h"
#include "platform/event.h"

namespace Brightwick::Casual::SDK {

class AudioManager : public GenericMBSingletone<AudioManager> {
 public:
  Platform::Event<> SoundEffects;                    // the sound switch changed
  Platform::Ref<Platform::AudioSource> MusicSource;    // plays the music loop
  Platform::Ref<Platform::AudioSource> EffectsSource;  // plays the one-shot sounds

  // Stores the configuration and applies the music switch (MuteMusic).
  void InitializeAudio(AudioConfig audioConfig);
  // The music plays exactly while the music switch is off: a stopped source is started, a
  // playing one is left to play on (it is not restarted).
  void MuteMusic();
  // Raises SoundEffects.
  void MuteSounds();
  // Plays the clip of `soundType` on the effects source, unless sounds are muted.
  void PlaySound(AudioClipsEnum soundType);

  const AudioConfig& audioConfig() const { return _audioConfig; }

 private:
  AudioConfig _audioConfig;
  bool _reportedNoEffectsSource = false;  // scene data at fault: logged once
};

}  // namespace Brightwick::Casual::SDK

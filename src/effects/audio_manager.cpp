/*
 * Turns the feedback switches and the clip configuration into calls on two scene audio sources.
 * InitializeAudio supplies the configuration in which PlaySound looks up its clips. The switches
 * are read again on each call rather than cached here.
 */
#include "effects/audio_manager.h"

#include <fmt/format.h>

#include "core/sdk_logger.h"
#include "effects/feedback_switches.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void AudioManager::InitializeAudio(AudioConfig audioConfig) {
  _audioConfig = std::move(audioConfig);
  MuteMusic();
}

void AudioManager::MuteMusic() {
  Platform::AudioSource* music = MusicSource.Get();
  if (!music) return;
  if (FeedbackSwitches::MusicMuted())
    music->Stop();
  else if (!music->isPlaying())
    music->Play();
}

// The event carries no state: listeners read the switch themselves, so it must already have its
// new value when this is called.
void AudioManager::MuteSounds() { SoundEffects.Invoke(); }

void AudioManager::PlaySound(AudioClipsEnum soundType) {
  if (FeedbackSwitches::SoundsMuted()) return;
  Platform::AudioClipPtr clip;
  if (std::optional<std::string> name = _audioConfig.ClipFor(soundType))
    clip = engine().System<Platform::AudioSystem>().clips().Load(*name);
  // Covers both failures at once: a kind with no configured name leaves the pointer null, and so
  // does a load that yields no clip.
  if (!clip) {
    SdkLogger::Warning(fmt::format("Sount {0} not found", Platform::EnumName(soundType)));
    return;
  }
  // Looked up after the clip, so a missing clip is still reported in a scene that has no effects
  // source.
  Platform::AudioSource* effects = EffectsSource.Get();
  if (!effects) {
    if (!_reportedNoEffectsSource)
      Platform::Log::Error("AudioManager on " + gameObject().Path() + ": no EffectsSource set; no sound plays");
    _reportedNoEffectsSource = true;
    return;
  }
  effects->clip = std::move(clip);
  effects->Play();
}

YEWFIELD_REGISTER_COMPONENT(AudioManager) {
  using A = AudioManager;
  type.Field("SoundEffects", &A::SoundEffects);
  type.Field("MusicSource", &A::MusicSource);
  type.Field("EffectsSource", &A::EffectsSource);
  type.Method("MuteMusic", &A::MuteMusic);
  type.Method("MuteSounds", &A::MuteSounds);
  type.Method("PlaySound", &A::PlaySound);
}

}  // namespace Brightwick::Casual::SDK

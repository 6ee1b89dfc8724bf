/*
 * Mirrors the sound switch onto one audio source's mute flag. Start takes the source and
 * subscribes to the manager's event, each raise runs UpdateAudioSource again, and OnDestroy undoes
 * the subscription.
 */
#include "effects/audio_source_controller.h"

#include "effects/audio_manager.h"
#include "effects/feedback_switches.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void AudioSourceController::Start() {
  Source = GetComponent<Platform::AudioSource>();
  // Applied before the manager check, so the source gets the current switch even when there is
  // nothing to listen to.
  UpdateAudioSource();
  if (!AudioManager::InstanceExist()) {
    Platform::Log::Warning("AudioSourceController on " + gameObject().Path() +
                           ": no AudioManager in the scene; the sound switch does not reach this source");
    return;
  }
  _token = AudioManager::Instance()->SoundEffects.AddListener(*this, [this] { UpdateAudioSource(); });
  _listening = true;
}

void AudioSourceController::OnDestroy() {
  // _listening covers a component that never subscribed and so holds no real token; the instance
  // check covers a manager that went first.
  if (_listening && AudioManager::InstanceExist()) AudioManager::Instance()->SoundEffects.RemoveListener(_token);
  _listening = false;
}

void AudioSourceController::UpdateAudioSource() {
  if (Platform::AudioSource* source = Source.Get()) source->mute = FeedbackSwitches::SoundsMuted();
}

YEWFIELD_REGISTER_COMPONENT(AudioSourceController) {
  type.Method("UpdateAudioSource", &AudioSourceController::UpdateAudioSource);
}

}  // namespace Brightwick::Casual::SDK

#pragma once
// AudioSourceController: keeps an audio source of the scene (not the audio manager's own)
// silent while the player's sounds are off. On its first frame it takes its object's audio
// source, applies the switch and listens to AudioManager::SoundEffects, re-applying the
// switch each time it is raised; the listener goes with the component.
//
// A scene without an AudioManager leaves the source as it is (nothing to listen to); one
// warning names the object.

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/event.h"

namespace Brightwick::Casual::SDK {

class AudioSourceController : public Platform::Component {
 public:
  Platform::Ref<Platform::AudioSource> Source;  // its object's source, taken on the first frame

  // The source is muted exactly when GameManager::SoundsMuted.
  void UpdateAudioSource();

  void Start() override;
  void OnDestroy() override;

 private:
  Platform::ListenerToken _token = 0;
  bool _listening = false;
};

}  // namespace Brightwick::Casual::SDK

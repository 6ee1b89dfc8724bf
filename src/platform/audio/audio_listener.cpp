/*
 * Forwards the static volume to the current engine's AudioSystem, which clamps it to 0..1, so the
 * listener stores no volume.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/type_registry.h"

namespace Platform {

float AudioListener::volume() { return Engine::Current().System<AudioSystem>().masterVolume(); }
void AudioListener::SetVolume(float volume) { Engine::Current().System<AudioSystem>().SetMasterVolume(volume); }

YEWFIELD_REGISTER_COMPONENT(AudioListener) {}

}  // namespace Platform

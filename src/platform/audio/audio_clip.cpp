/*
 * Builds clips that hold whole frames, and converts clip fields to and from names through the
 * current engine's clip library.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_system.h"

namespace Platform {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : _name(std::move(name)), _channels(channels == 2 ? 2 : 1), _data(std::move(samples)) {
  // Integer division drops an incomplete last frame: 7 stereo samples give 3 frames, and the
  // resize keeps 6. A channel count other than 2 has already become 1.
  _frames = _data.size() / static_cast<size_t>(_channels);
  _data.resize(_frames * static_cast<size_t>(_channels));
}

void FieldCodec<AudioClipPtr>::Read(const nlohmann::json& v, FieldContext&, AudioClipPtr& out) {
  if (v.is_null()) {
    out = nullptr;
    return;
  }
  if (!v.is_string()) detail::ThrowExpected("an audio clip name or null", v);
  if (!Engine::HasCurrent()) throw FieldError("audio clip \"" + v.get<std::string>() + "\" needs an engine to load it");
  std::string error;
  AudioClipPtr clip = Engine::Current().System<AudioSystem>().clips().Find(v.get<std::string>(), &error);
  if (!clip) throw FieldError(error);
  // Assigned after the lookup succeeds, so a failed one leaves `out` as it was.
  out = std::move(clip);
}

nlohmann::json FieldCodec<AudioClipPtr>::Write(const AudioClipPtr& v) {
  if (!v) return nullptr;
  return v->name();
}

}  // namespace Platform

/*
 * Turns play requests into voices and resamples them into the mix. Awake registers the source with
 * the AudioSystem, whose Mix then calls MixInto; Play and PlayOneShot only set up a voice at frame
 * 0, so sound starts at the next mix. MixVoice advances a voice and reports when it has ended, and
 * MixInto then drops it, which is what lets isPlaying turn false.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {
namespace {
constexpr size_t kMaxOneShots = 32;  // beyond this the oldest one-shot is dropped
constexpr float kMaxPitch = 3;
}  // namespace

AudioSource::~AudioSource() {
  // Null once OnDestroy has run or the AudioSystem has gone, so this catches a source that is
  // still registered.
  if (_system) _system->Unregister(*this);
}

// Must run before OnEnable: without _system, CanPlay refuses and playOnAwake starts nothing.
void AudioSource::Awake() {
  _system = &engine().System<AudioSystem>();
  _system->Register(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (_system) _system->Unregister(*this);
  _system = nullptr;
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled() && _system) return true;
  Log::Warning(std::string("AudioSource on ") + gameObject().Path() + ": " + what + " on a disabled source plays nothing");
  return false;
}

void AudioSource::Play() {
  if (!clip || !CanPlay("Play")) return;
  // The voice holds its own clip pointer, so reassigning the field changes nothing until the next
  // Play.
  _main = Voice{clip, 0, 1};
  _system->Played(*this, *clip, volume, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on " + gameObject().Path() + ": PlayOneShot without a clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  if (_oneShots.size() >= kMaxOneShots) _oneShots.erase(_oneShots.begin());
  _oneShots.push_back(Voice{oneShot, 0, std::max(0.0f, volumeScale)});
  _system->Played(*this, *oneShot, volume * volumeScale, true);
}

void AudioSource::Stop() {
  _main = Voice{};
  _oneShots.clear();
}

float AudioSource::time() const {
  return _main.clip ? static_cast<float>(_main.position / AudioClip::kSampleRate) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (!_main.clip) return;
  double frames = static_cast<double>(_main.clip->frameCount());
  // Stops at the last frame, so seeking past the end does not count as finished. The inner max
  // keeps the upper bound from going below 0 for an empty clip.
  _main.position = std::clamp(static_cast<double>(seconds) * AudioClip::kSampleRate, 0.0, std::max(0.0, frames - 1));
}

void AudioSource::MixInto(float* out, int frames, float gain, bool render) {
  double step = std::clamp(static_cast<double>(pitch), 0.0, static_cast<double>(kMaxPitch));
  float sourceGain = mute ? 0.0f : gain * std::clamp(volume, 0.0f, 1.0f);
  if (_main.clip && !MixVoice(_main, loop, step, sourceGain, out, frames, render)) _main = Voice{};
  // The index moves on only when the voice survives, because erase shifts the next voice into slot
  // i.
  for (size_t i = 0; i < _oneShots.size();) {
    Voice& v = _oneShots[i];
    if (MixVoice(v, false, step, sourceGain * v.volumeScale, out, frames, render)) ++i;
    else _oneShots.erase(_oneShots.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Returns false once a voice that does not loop has played its last frame.
bool AudioSource::MixVoice(Voice& v, bool looping, double step, float gain, float* out, int frames, bool render) {
  const AudioClip& c = *v.clip;
  const size_t n = c.frameCount();
  const double length = static_cast<double>(n);
  if (n == 0) return false;
  if (!render || gain == 0.0f) {
    // Silent: only the position moves, exactly as far as an audible voice would.
    v.position += step * frames;
    if (v.position < length) return true;
    if (!looping) return false;
    // Keeps the overshoot: a 1000-frame loop at 990 advanced by 20 frames at step 1.5 reaches 1020
    // and wraps to 20.
    v.position = std::fmod(v.position, length);
    return true;
  }
  for (int i = 0; i < frames; ++i) {
    if (v.position >= length) {
      if (!looping) return false;
      v.position = std::fmod(v.position, length);
    }
    size_t i0 = static_cast<size_t>(v.position);
    // At the last frame a loop blends towards frame 0, while a one-time voice holds its final
    // value instead of reading past the end.
    size_t i1 = i0 + 1 < n ? i0 + 1 : (looping ? 0 : i0);
    float t = static_cast<float>(v.position - static_cast<double>(i0));
    for (int ch = 0; ch < 2; ++ch) {
      float a = c.Sample(i0, ch), b = c.Sample(i1, ch);
      out[2 * i + ch] += gain * (a + (b - a) * t);
    }
    v.position += step;
  }
  // Ends the voice in the same mix as the silent branch would, so isPlaying does not depend on
  // mute. A loop left past its end wraps on the next call.
  return looping || v.position < length;
}

YEWFIELD_REGISTER_COMPONENT(AudioSource) {
  type.Field("clip", &AudioSource::clip);
  type.Field("volume", &AudioSource::volume);
  type.Field("pitch", &AudioSource::pitch);
  type.Field("loop", &AudioSource::loop);
  type.Field("mute", &AudioSource::mute);
  type.Field("playOnAwake", &AudioSource::playOnAwake);
  type.Method("Play", &AudioSource::Play);
  type.Method("Stop", &AudioSource::Stop);
}

}  // namespace Platform

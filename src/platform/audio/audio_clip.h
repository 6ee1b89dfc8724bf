#pragma once
// A sound: float samples in [-1, 1] at 44100 Hz, one or two channels, interleaved (L, R, L,
// R, ... for stereo). Clips are immutable once built and shared between the sources that play
// them, so a template field or a configuration list holds an AudioClipPtr.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/field_codec.h"

namespace Platform {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // `samples` is interleaved by `channels` (1 or 2); a trailing partial frame is dropped.
  AudioClip(std::string name, int channels, std::vector<float> samples);

  const std::string& name() const { return _name; }
  int channels() const { return _channels; }
  int frequency() const { return kSampleRate; }
  size_t frameCount() const { return _frames; }     // samples per channel
  double length() const { return static_cast<double>(_frames) / kSampleRate;  }  // seconds
  const std::vector<float>& data() const { return _data; }
  // The sample of one channel at one frame; a mono clip answers the same for both channels.
  float Sample(size_t frame, int channel) const {
    return _data[frame * static_cast<size_t>(_channels) + (_channels == 2 ? static_cast<size_t>(channel) : 0)];
  }

 private:
  std::string _name;
  int _channels;
  size_t _frames;
  std::vector<float> _data;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A clip field in a template or an asset: the clip's name as the current engine's clip
// library knows it ("synth/Tap", "audio/door" for resources/audio/door.wav), or null.
template <>
struct FieldCodec<AudioClipPtr> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, AudioClipPtr& out);
  static nlohmann::json Write(const AudioClipPtr& v);
};

}  // namespace Platform

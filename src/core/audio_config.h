#pragma once
// AudioConfig: the clips of the interface sounds, as two parallel lists. The clip of a kind is
// the AudioClips entry at the position where the kind first occurs in AudioClipsTypes. Reading
// warns when the lists differ in length; a data check also looks at every clip (a malformed
// name or a broken WAV is an error, a clip file not there yet a warning). The audio player
// warns about a kind it cannot find a clip for.

#include <optional>
#include <string>
#include <vector>

#include "effects/audio_clips_enum.h"
#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct AudioConfig {
  std::vector<AudioClipsEnum> AudioClipsTypes;
  std::vector<std::string> AudioClips;  // clip resource paths; "" is no clip

  // The clip of `kind`: none when the kind is not listed, or its position has no clip (the
  // list is shorter, or the entry is empty).
  std::optional<std::string> ClipFor(AudioClipsEnum kind) const;
};
YEWFIELD_RECORD(AudioConfig);

}  // namespace Brightwick::Casual::SDK

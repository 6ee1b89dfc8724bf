/*
 * Finds a kind's clip by linear search and hands back a copy of the string, or nullopt.
 */
#include "core/audio_config.h"

#include <algorithm>

namespace Brightwick::Casual::SDK {

std::optional<std::string> AudioConfig::ClipFor(AudioClipsEnum kind) const {
  auto it = std::find(AudioClipsTypes.begin(), AudioClipsTypes.end(), kind);
  if (it == AudioClipsTypes.end()) return std::nullopt;
  size_t index = static_cast<size_t>(it - AudioClipsTypes.begin());
  // The size test comes first: with three kinds and two clips, index 2 would read past the end.
  if (index >= AudioClips.size() || AudioClips[index].empty()) return std::nullopt;
  return AudioClips[index];
}

}  // namespace Brightwick::Casual::SDK

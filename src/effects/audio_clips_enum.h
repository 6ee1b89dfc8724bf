/*
 * Defines the sound kinds as fixed numbers and pairs each one with the text name registered for
 * it.
 */
#pragma once
// The one-shot interface sounds the audio manager can play, by kind. An AudioConfig maps each
// kind to its clip.

#include <cstdint>

#include "platform/field_codec.h"

namespace Brightwick::Casual::SDK {

// The values are written out so that a kind inserted in the middle does not renumber those after
// it.
enum class AudioClipsEnum : int32_t {
  CoinCollected = 0,
  Finish = 1,
  Tap = 2,
  Deceleration = 3,
  SkinSelect = 4,
  SkinSelectFinish = 5,
  Water = 6,
  Impact = 7,
  Beep = 8,
};

}  // namespace Brightwick::Casual::SDK

// This table is not derived from the enum, so a new kind needs its own pair here. It stands
// outside the namespace, hence the fully qualified names.
YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::AudioClipsEnum,
                    {{Brightwick::Casual::SDK::AudioClipsEnum::CoinCollected, "CoinCollected"},
                     {Brightwick::Casual::SDK::AudioClipsEnum::Finish, "Finish"},
                     {Brightwick::Casual::SDK::AudioClipsEnum::Tap, "Tap"},
                     {Brightwick::Casual::SDK::AudioClipsEnum::Deceleration, "Deceleration"},
                     {Brightwick::Casual::SDK::AudioClipsEnum::SkinSelect, "SkinSelect"},
                     {Brightwick::Casual::SDK::AudioClipsEnum::SkinSelectFinish, "SkinSelectFinish"},
                     {Brightwick::Casual::SDK::AudioClipsEnum::Water, "Water"},
                     {Brightwick::Casual::SDK::AudioClipsEnum::Impact, "Impact"},
                     {Brightwick::Casual::SDK::AudioClipsEnum::Beep, "Beep"}});

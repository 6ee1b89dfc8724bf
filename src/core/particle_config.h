#pragma once
// ParticleConfig: the effect templates the particle controller spawns for pickups, as template
// resource paths ("" is no template). A malformed path is an error; a data check warns about
// a named template that does not exist yet.

#include <string>

#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct ParticleConfig {
  std::string CoinsParticleSmallPrefab;  // small coin pickup
  std::string CoinsParticleBigPrefab;    // big coin pickup
  std::string KeysPrefab;                // key pickup
  std::string SkinUnlockedPrefab;        // skin unlocked
  std::string SimpleCollectibleScore;    // score pickup label
};
YEWFIELD_RECORD(ParticleConfig);

}  // namespace Brightwick::Casual::SDK

#pragma once
// ParticleConfig: the effect templates the particle controller spawns for pickups, as template
// resource paths ("" is no template).

#include <string>

namespace Brightwick::Casual::SDK {

struct ParticleConfig {
  std::string CoinsParticleSmallPrefab;  // small coin pickup
  std::string CoinsParticleBigPrefab;    // big coin pickup
  std::string KeysPrefab;                // key pickup
  std::string SkinUnlockedPrefab;        // skin unlocked
  std::string SimpleCollectibleScore;    // score pickup label

  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit&& visit) {
    visit("CoinsParticleSmallPrefab", self.CoinsParticleSmallPrefab);
    visit("CoinsParticleBigPrefab", self.CoinsParticleBigPrefab);
    visit("KeysPrefab", self.KeysPrefab);
    visit("SkinUnlockedPrefab", self.SkinUnlockedPrefab);
    visit("SimpleCollectibleScore", self.SimpleCollectibleScore);
  }
};

}  // namespace Brightwick::Casual::SDK

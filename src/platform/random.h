#pragma once
// The one seeded random generator of the game. Its sequence depends only on the seed (a
// 64-bit generator mapped to ranges by our own arithmetic, not by the standard library's
// distributions, whose output differs between library versions), so a bot run or a replay
// draws the same numbers every time.

#include <cstdint>

namespace Platform {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t NextU64();
  // [0, 1)
  double NextDouble();
  // [min, max) for integers; min when max <= min.
  int Range(int min, int maxExclusive);
  // [min, max] for floats.
  float Range(float min, float max);
  uint64_t seed() const { return _seed; }

 private:
  uint64_t _seed = 0;
  uint64_t _state[4] = {};
};

// Reads the current engine's generator.
class Random {
 public:
  static int Range(int min, int maxExclusive);
  static float Range(float min, float max);
  static float value();  // [0, 1]
  static void InitState(uint64_t seed);
  static RandomGenerator& generator();
};

}  // namespace Platform

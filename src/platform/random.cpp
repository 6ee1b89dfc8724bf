/*
 * Expands one seed into four state words, advances them on each draw and maps the raw bits to
 * ranges. The static functions share the current engine's generator, so one extra draw shifts the
 * results of all later callers.
 */
#include "platform/random.h"

#include "platform/engine.h"

namespace Platform {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  _seed = seed;
  uint64_t x = seed;
  // SplitMix maps distinct inputs to distinct words, so even seed 0 cannot give the all-zero
  // state, on which xoshiro stays stuck.
  for (auto& s : _state) s = SplitMix(x);
}

// xoshiro256**
uint64_t RandomGenerator::NextU64() {
  const uint64_t result = Rotl(_state[1] * 5, 7) * 9;
  const uint64_t t = _state[1] << 17;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = Rotl(_state[3], 45);
  return result;
}

double RandomGenerator::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

int RandomGenerator::Range(int min, int maxExclusive) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Multiply-shift keeps the mapping exact enough and independent of the library.
  unsigned __int128 product = static_cast<unsigned __int128>(NextU64()) * span;
  // The high 64 bits lie in 0 to span - 1: span 6 and a draw of 2^63 give 3.
  return static_cast<int>(min + static_cast<int64_t>(product >> 64));
}

float RandomGenerator::Range(float min, float max) {
  double t = static_cast<double>(NextU64() >> 40) / static_cast<double>((1u << 24) - 1);  // [0, 1]
  return static_cast<float>(min + (max - min) * t);
}

int Random::Range(int min, int maxExclusive) { return generator().Range(min, maxExclusive); }
float Random::Range(float min, float max) { return generator().Range(min, max); }
float Random::value() { return generator().Range(0.0f, 1.0f); }
void Random::InitState(uint64_t seed) { generator().Seed(seed); }
RandomGenerator& Random::generator() { return Engine::Current().random(); }

}  // namespace Platform

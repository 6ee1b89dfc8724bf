/*
 * Builds smooth 2D noise by blending gradient values from the four corners of the unit cell around
 * a point. A lookup table, shuffled on first use, turns each corner's integer coordinates into one
 * of eight directions. The dot products with those directions are mixed along x, then along y, and
 * mapped to [0, 1].
 */
#include "platform/math/perlin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Platform {
namespace {

// A shuffled 0..255, doubled so lookups of i + 1 never wrap. Built once from a fixed seed.
const std::array<uint8_t, 512>& Permutation() {
  static const std::array<uint8_t, 512> table = [] {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint64_t state = 0x59E1F1E1Dull;
    auto next = [&state] {
      uint64_t z = (state += 0x9E3779B97F4A7C15ull);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      return z ^ (z >> 31);
    };
    // Fisher-Yates shuffle: each entry swaps with one at or below it, so p stays a permutation of
    // 0..255.
    for (int i = 255; i > 0; --i) std::swap(p[static_cast<size_t>(i)], p[next() % static_cast<uint64_t>(i + 1)]);
    std::array<uint8_t, 512> doubled{};
    for (size_t i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
  }();
  return table;
}

// Rises from 0 to 1 with zero slope at both ends, so neighbouring cells join without a crease;
// Fade(0.5) is 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset with one of eight gradient directions.
float Gradient(uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float PerlinNoise(float x, float y) {
  const auto& p = Permutation();
  float fx = std::floor(x), fy = std::floor(y);
  // The mask also wraps negative cells into 0..255: x = -0.25 has floor -1, giving xi 255 and dx
  // 0.75. The pattern therefore repeats every 256 units.
  int xi = static_cast<int>(static_cast<int64_t>(fx) & 255);
  int yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
  float dx = x - fx, dy = y - fy;
  float u = Fade(dx), v = Fade(dy);
  // The largest index is 255 + 255 + 1 = 511, the last entry of the doubled table.
  auto at = [&](int i, int j) { return p[static_cast<size_t>(p[static_cast<size_t>(xi + i)] + yi + j)]; };
  float n00 = Gradient(at(0, 0), dx, dy);
  float n10 = Gradient(at(1, 0), dx - 1.0f, dy);
  float n01 = Gradient(at(0, 1), dx, dy - 1.0f);
  float n11 = Gradient(at(1, 1), dx - 1.0f, dy - 1.0f);
  float nx0 = n00 + u * (n10 - n00);
  float nx1 = n01 + u * (n11 - n01);
  float n = nx0 + v * (nx1 - nx0);  // within about [-1, 1]
  return std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f);
}

}  // namespace Platform

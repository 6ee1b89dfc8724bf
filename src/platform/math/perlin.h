#pragma once
// Two-dimensional gradient (Perlin) noise for shakes and camera noise. The lattice is fixed,
// so a coordinate always gives the same value on every run and machine.

namespace Platform {

// Smooth noise with values in [0, 1], 0.5 at every lattice point; reading along x with a
// fixed y gives a one-dimensional signal, and different integer rows y are unrelated.
float PerlinNoise(float x, float y);

// The same field centred on zero: values in [-0.5, 0.5].
inline float SignedPerlinNoise(float x, float y) { return PerlinNoise(x, y) - 0.5f; }

}  // namespace Platform

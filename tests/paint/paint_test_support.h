/*
 * Compares a snapshot with the surface as it is now, texel by texel and without tolerance.
 */
#pragma once
// Helpers shared by the painting tests: snapshots and texel diffs.

#include <vector>

#include "platform/paint/paint_surface.h"

namespace Platform::PaintTest {

struct TexelChange {
  int x, y;
};

// Loops over the size of `after`, so `before` must be at least as large. The list runs row by row
// and is empty when nothing changed.
inline std::vector<TexelChange> ChangedTexels(const RgbaImage& before, const PaintSurface& after) {
  std::vector<TexelChange> out;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (!(before.pixels[static_cast<size_t>(y) * before.width + x] == after.At(x, y))) out.push_back({x, y});
  return out;
}

// Checks no bounds: x and y must lie inside both.
inline bool SameTexel(const RgbaImage& image, const PaintSurface& surface, int x, int y) {
  return image.pixels[static_cast<size_t>(y) * image.width + x] == surface.At(x, y);
}

}  // namespace Platform::PaintTest

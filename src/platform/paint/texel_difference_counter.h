#pragma once
// How many texels of a surface differ from a reference (one colour or a reference image), kept
// up to date incrementally: after a change only the changed rectangle is looked at again.
//
// The counter remembers, per texel, whether it is counted (inside the region) and whether it
// differed when last examined. Update(rect) re-examines the counted texels of the rectangle,
// compares each one's new "differs" with the remembered one and adjusts the count, so a stamp
// costs the stamp's area and never a pass over the whole texture. Reset is the one full pass.
//
// A texel differs when any channel is further from the reference than that channel's
// tolerance (0..1 of the byte range, so 1 ignores the channel). Settings take effect at the
// next Reset.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/paint/paint_stencil.h"
#include "platform/paint/paint_surface.h"

namespace Platform {

class TexelDifferenceCounter {
 public:
  void SetReferenceColor(Rgba8 colour);
  // A reference image; resampled (nearest texel) to the surface's size at Reset when it differs.
  void SetReferenceImage(RgbaImage image);
  void SetTolerance(glm::vec4 tolerance);
  // Only texels whose centres lie in this UV rectangle (x, y, width, height) are counted.
  void SetRegion(glm::vec4 uvRect);
  // Only texels where this mask (over the whole surface, sampled) reads 0.5 or more are counted.
  void SetRegionMask(std::shared_ptr<const MaskImage> mask);

  // Builds the per-texel state from the surface: the one full pass.
  void Reset(const PaintSurface& surface);
  // Re-examines the rectangle after it changed. A surface of another size than the one the
  // state was built for is taken as a reset.
  void Update(const PaintSurface& surface, const IntRect& changed);

  // Counted texels that differ now.
  int Count() const { return _count; }
  // Counted texels.
  int Total() const { return _total; }
  // Count / Total, 0 when nothing is counted.
  float Ratio() const { return _total > 0 ? static_cast<float>(_count) / static_cast<float>(_total) : 0.0f; }

  // Brute force from scratch, for verification: the same answer Count() must give, found
  // without the kept state. Recount also replaces the state with what it finds.
  int CountFromScratch(const PaintSurface& surface) const;
  int Recount(const PaintSurface& surface);

  bool Differs(Rgba8 texel, Rgba8 reference) const {
    return Off(texel.r, reference.r, _tol[0]) || Off(texel.g, reference.g, _tol[1]) ||
           Off(texel.b, reference.b, _tol[2]) || Off(texel.a, reference.a, _tol[3]);
  }

 private:
  static bool Off(uint8_t a, uint8_t b, int tol) { return (a > b ? a - b : b - a) > tol; }
  // The reference image sized to the surface, or none when the reference is one colour.
  const Rgba8* ReferenceFor(int width, int height);
  bool Counted(int x, int y, int width, int height) const;
  IntRect RegionRect(int width, int height) const;

  static constexpr uint8_t kCounted = 1;
  static constexpr uint8_t kDiffers = 2;

  Rgba8 _referenceColour{0, 0, 0, 0};
  RgbaImage _referenceImage;   // as given
  RgbaImage _referenceSized;   // at the surface's size
  bool _useImage = false;
  int _tol[4] = {0, 0, 0, 0};
  glm::vec4 _region{0.0f, 0.0f, 1.0f, 1.0f};
  std::shared_ptr<const MaskImage> _regionMask;

  int _width = 0, _height = 0;
  IntRect _regionRect;          // texels that may be counted
  std::vector<uint8_t> _state;  // kCounted | kDiffers per texel
  int _count = 0;
  int _total = 0;
};

}  // namespace Platform

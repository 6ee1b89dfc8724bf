/*
 * Checks that a texel difference count kept up to date change by change agrees with a full count.
 * The tests configure a counter, hand it the surface through Reset, change texels, then pass the
 * touched rectangle to Update. Update is told just that rectangle, so one that misses a changed
 * texel shows up as a wrong count, just as a miscount inside it would. Oracle supplies the
 * independent number for the random stamps; the other tests use a full recount or numbers worked
 * out by hand. The seeds are constants, so a failing combination can be run again.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/paint/paint_brush.h"
#include "platform/paint/texel_difference_counter.h"
#include "platform/random.h"

namespace Platform {
namespace {

// The count a change counter must report, found the slow, obvious way: every texel, every time.
struct Oracle {
  // Largest difference per channel, on a 0 to 1 scale, that still passes as a match.
  glm::vec4 tolerance{0.0f};
  // Corner in x and y, size in z and w, all in UV; the default takes in the whole surface.
  glm::vec4 region{0, 0, 1, 1};
  const MaskImage* regionMask = nullptr;
  const RgbaImage* referenceImage = nullptr;  // same size as the surface
  Rgba8 referenceColour{};

  // Starts from zero on each call, so no error can carry over from one stamp to the next. `total`,
  // when given, receives the number of texels inside both region and mask, whether they differ or
  // not.
  int Count(const PaintSurface& s, int* total = nullptr) const {
    int count = 0, counted = 0;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) {
        // A texel belongs to the region when its centre does, and the far edges are exclusive. On
        // 80 columns a region from 0.13 to 0.73 takes columns 10 (centre 0.131) to 57 (centre
        // 0.719).
        glm::vec2 uv((x + 0.5f) / static_cast<float>(s.width()), (y + 0.5f) / static_cast<float>(s.height()));
        if (uv.x < region.x || uv.x >= region.x + region.z || uv.y < region.y || uv.y >= region.y + region.w) continue;
        if (regionMask && regionMask->Sample(uv) < 0.5f) continue;
        ++counted;
        Rgba8 p = s.At(x, y);
        Rgba8 r = referenceImage ? referenceImage->pixels[static_cast<size_t>(y) * s.width() + x] : referenceColour;
        const int pc[4] = {p.r, p.g, p.b, p.a}, rc[4] = {r.r, r.g, r.b, r.a};
        // One channel beyond its tolerance is enough. The tolerance is rounded to whole steps of
        // 255 and a difference equal to it still matches: 0.1 gives 25.5, rounded to 26, so 26
        // steps match and 27 differ.
        bool differs = false;
        for (int c = 0; c < 4; ++c)
          if (std::abs(pc[c] - rc[c]) > static_cast<int>(std::lround(tolerance[c] * 255.0f))) differs = true;
        count += differs ? 1 : 0;
      }
    if (total) *total = counted;
    return count;
  }
};

struct Tolerance {
  const char* name;
  glm::vec4 value;
};
struct Region {
  const char* name;
  glm::vec4 rect;
  bool mask;
};

// Colours drawn so that stamps keep making texels match the reference and differ from it again.
const glm::vec4 kPalette[] = {{0.2f, 0.4f, 0.6f, 1.0f}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0.2f, 0.4f, 0.6f, 0.0f},
                              {0.21f, 0.41f, 0.62f, 1.0f}, {0.5f, 0.5f, 0.5f, 0.5f}};
// The fifth palette colour lies within 0.02 of this one in each channel, so it matches under the
// loose tolerance and differs under the exact one. The fourth differs from it in alpha alone.
const Rgba8 kReference = ToRgba8(kPalette[0]);

RgbaImage NoiseImage(int w, int h, uint64_t seed) {
  RandomGenerator random(seed);
  RgbaImage image(w, h);
  for (Rgba8& p : image.pixels) {
    // Half the texels start as the reference colour so both directions of change happen.
    p = random.Range(0, 2) == 0 ? kReference : ToRgba8(kPalette[random.Range(0, 6)]);
  }
  return image;
}

// After many random stamps of every kind the incremental count is exactly the brute-force one,
// for every blend, tolerance and region, against a colour and against a reference picture.
TEST(ChangeCounterCountTest, IncrementalCountEqualsBruteForceAfterRandomStamps) {
  const PaintBlend blends[] = {PaintBlend::AlphaBlend, PaintBlend::Replace, PaintBlend::Multiply, PaintBlend::Erase};
  // A tolerance of 1 becomes 255 steps, which no 8-bit difference can exceed, so "alpha only"
  // ignores red, green and blue and allows 13 steps of alpha (12.75 rounded).
  const Tolerance tolerances[] = {
      {"exact", {0, 0, 0, 0}}, {"loose", {0.1f, 0.1f, 0.1f, 0.1f}}, {"alpha only", {1, 1, 1, 0.05f}}};
  // On the 80 x 64 surface the rectangle holds columns 10 to 57 and rows 13 to 44, 48 * 32 = 1536
  // texels, and its edges fall between texel borders.
  const Region regions[] = {{"whole", {0, 0, 1, 1}, false},
                            {"rectangle", {0.13f, 0.21f, 0.6f, 0.5f}, false},
                            {"mask", {0, 0, 1, 1}, true}};
  auto regionMask = std::make_shared<MaskImage>(9, 7, 0);  // another size than the surface
  auto stencilMask = std::make_shared<MaskImage>(5, 5, 255);
  stencilMask->FillRect({0.0f, 0.0f}, {0.4f, 1.0f}, 90);
  regionMask->FillRect({0.2f, 0.1f}, {0.9f, 0.6f}, 255);
  // A lone corner texel apart from the filled block. It reads 200 / 255 = 0.78 at its centre,
  // above the 0.5 cut, and fades below the cut towards its closed neighbours.
  regionMask->Set(0, 6, 200);

  const int w = 80, h = 64;
  uint64_t seed = 1;
  for (PaintBlend blend : blends)
    for (const Tolerance& tol : tolerances)
      for (const Region& region : regions)
        for (bool useImage : {false, true}) {
          SCOPED_TRACE(std::string(EnumName(blend)) + ", " + tol.name + ", " + region.name +
                       (useImage ? ", reference picture" : ", reference colour"));
          // The seed moves on for each of the 72 combinations. The first uses 2 for the stamps, 14
          // for the surface and 26 for the reference picture, so surface and reference are
          // different noise.
          RandomGenerator random(++seed);
          PaintSurface surface(w, h);
          surface.SetPixels(NoiseImage(w, h, seed * 7));
          RgbaImage referenceImage = NoiseImage(w, h, seed * 13);

          TexelDifferenceCounter counter;
          counter.SetTolerance(tol.value);
          counter.SetRegion(region.rect);
          if (region.mask) counter.SetRegionMask(regionMask);
          if (useImage) counter.SetReferenceImage(referenceImage);
          else counter.SetReferenceColor(kReference);
          // Comes after the setters, because the first count is taken with the tolerance, region
          // and reference in force here.
          counter.Reset(surface);

          Oracle oracle{tol.value, region.rect, region.mask ? regionMask.get() : nullptr,
                        useImage ? &referenceImage : nullptr, kReference};
          int total = 0;
          ASSERT_EQ(counter.Count(), oracle.Count(surface, &total));
          ASSERT_EQ(counter.Total(), total);
          // Without this, a region that selected nothing would pass each comparison below as 0 ==
          // 0.
          ASSERT_GT(total, 0);

          for (int i = 0; i < 120; ++i) {
            StampShape shape{{random.Range(-10.0f, w + 10.0f), random.Range(-10.0f, h + 10.0f)},
                             glm::vec2(random.Range(0.4f, 24.0f)), random.Range(0.0f, 0.7f)};
            BrushSettings brush{kPalette[random.Range(0, 6)], random.Range(0.0f, 1.0f), blend,
                                random.Range(0, 3) == 0 ? 1.0f : random.Range(0.05f, 1.0f)};
            // Hard and fully soft brushes, and stencils, take their own paths through the stamp.
            if (i % 5 == 1) brush.hardness = 1.0f;
            if (i % 5 == 2) brush.hardness = 0.0f;
            std::vector<PaintStencil> stencils;
            // Every fourth stamp gets a stencil and every second one of those is inverted. As 4
            // and 5 share no factor, stencils also meet the special brushes: stamp 7 is fully soft
            // with an inverted stencil, stamp 11 hard with a plain one.
            if (i % 4 == 3)
              stencils.push_back(PaintStencil::Placed(stencilMask, {random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)},
                                                      {0.5f, 0.4f}, random.Range(0.0f, 90.0f), i % 8 == 7));
            // Centres reach 10 texels past the border, so the rectangle may be cut off by an edge
            // or cover nothing; the count has to hold in both cases.
            IntRect changed = StampBrush(surface, shape, brush, stencils);
            counter.Update(surface, changed);
            ASSERT_EQ(counter.Count(), oracle.Count(surface)) << "after stamp " << i;
          }
          EXPECT_EQ(counter.Total(), total) << "painting never changes what is counted";
          EXPECT_EQ(counter.CountFromScratch(surface), counter.Count());
        }
}

// A stroke as a finger draws it: 32-texel stamps a few texels apart across a large texture.
// After every stamp the kept count equals a full recount.
TEST(ChangeCounterCountTest, RecordedStrokeKeepsTheCountEqualToARecountAfterEveryStamp) {
  const int size = 1024;
  PaintSurface surface(size, size, {90, 90, 90, 255});
  TexelDifferenceCounter counter;
  counter.SetReferenceColor({90, 90, 90, 255});
  counter.SetTolerance({0.02f, 0.02f, 0.02f, 0.02f});
  counter.Reset(surface);
  ASSERT_EQ(counter.Count(), 0);

  // Has the same settings but is never told about a stamp, so its number owes nothing to the
  // rectangles passed to Update.
  TexelDifferenceCounter recount;
  recount.SetReferenceColor({90, 90, 90, 255});
  recount.SetTolerance({0.02f, 0.02f, 0.02f, 0.02f});

  int previous = 0;
  for (int i = 0; i < 160; ++i) {
    float t = static_cast<float>(i) / 159.0f;
    // Centres move about 5.7 texels in x per stamp, so neighbours overlap heavily and the same
    // texel is recounted many times. With x from 60 to 960 and y within 212 to 812, a radius of 32
    // stays on the surface.
    StampShape shape{{60.0f + t * 900.0f, 512.0f + 300.0f * std::sin(t * 9.0f)}, {32.0f, 32.0f}, 0.0f};
    // Switches every 40 stamps: 0 to 39 paint, 40 to 79 erase, then both once more.
    PaintBlend blend = (i / 40) % 2 == 0 ? PaintBlend::AlphaBlend : PaintBlend::Erase;
    IntRect changed = StampBrush(surface, shape, {{0.9f, 0.2f, 0.1f, 0.8f}, 0.4f, blend, 0.7f});
    counter.Update(surface, changed);
    ASSERT_EQ(counter.Count(), recount.Recount(surface)) << "after stamp " << i;
    previous = counter.Count();
  }
  EXPECT_GT(previous, 0);
  EXPECT_LT(counter.Ratio(), 1.0f);
}

// Count must follow changes made without a brush, and go down as well as up: clearing makes all 20
// * 10 = 200 texels differ, and putting one back leaves 199.
TEST(ChangeCounterCountTest, ClearAndNewPixelsAreCountedThroughTheirRectangle) {
  PaintSurface surface(20, 10, {0, 0, 0, 255});
  TexelDifferenceCounter counter;
  counter.SetReferenceColor({0, 0, 0, 255});
  counter.Reset(surface);
  EXPECT_EQ(counter.Ratio(), 0.0f);
  surface.Clear({255, 0, 0, 255});
  counter.Update(surface, surface.bounds());
  EXPECT_EQ(counter.Count(), 200);
  EXPECT_EQ(counter.Ratio(), 1.0f);
  surface.SetTexel(3, 4, {0, 0, 0, 255});
  counter.Update(surface, {3, 4, 4, 5});
  EXPECT_EQ(counter.Count(), 199);
}

// The region starts at UV 2, past the surface, so no texel centre falls inside. Ratio then has to
// be 0 and not the NaN of 0 / 0, and a later Update must not bring in texels from outside the
// region.
TEST(ChangeCounterCountTest, EmptyRegionCountsNothingAndReadsZero) {
  PaintSurface surface(16, 16, {1, 2, 3, 4});
  TexelDifferenceCounter counter;
  counter.SetRegion({2.0f, 2.0f, 1.0f, 1.0f});
  counter.Reset(surface);
  EXPECT_EQ(counter.Total(), 0);
  EXPECT_EQ(counter.Ratio(), 0.0f);
  counter.Update(surface, surface.bounds());
  EXPECT_EQ(counter.Count(), 0);
}

TEST(ChangeCounterCountTest, ReferencePictureOfAnotherSizeIsResampled) {
  RgbaImage reference(2, 1);
  reference.pixels = {{255, 0, 0, 255}, {0, 0, 255, 255}};
  PaintSurface surface(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) surface.SetTexel(x, y, x < 4 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255});
  TexelDifferenceCounter counter;
  counter.SetReferenceImage(reference);
  counter.Reset(surface);
  // Zero means each reference texel was stretched over a 4 x 4 block: columns 0 to 3 compare with
  // red and 4 to 7 with blue.
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_EQ(counter.Total(), 32);
}

}  // namespace
}  // namespace Platform

/*
 * Exercises PaintSurface, a texel grid with a version counter and a dirty rectangle, and
 * StampBrush, which blends an elliptical brush stamp into it. Tests build a surface, stamp it, and
 * compare the texels, the returned rectangle, the version and the dirty rectangle with the state
 * before. A new surface starts out wholly dirty, so a test that watches for dirt must call
 * TakeDirtyRect before its first stamp. Two tests draw random input from fixed seeds, so a failure
 * can be repeated; one of them also recomputes every texel in float as a reference for the
 * fixed-point result.
 */
#include <cmath>
#include <string>
#include <limits>

#include <gtest/gtest.h>

#include "paint/paint_test_support.h"
#include "platform/log.h"
#include "platform/paint/paint_brush.h"
#include "platform/random.h"

namespace Platform {
namespace {

using PaintTest::ChangedTexels;

// NaN compares false with everything, so a range check such as radius <= 0 does not catch it; the
// cases below make sure that it is rejected all the same.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(PaintSurfaceTest, ZeroSizeTextureClampsToOneTexelWithOneWarning) {
  LogCapture log;
  // Width 0 and height -3 are both raised to 1. The counts below ask for one warning in total,
  // carrying this label, and not one per bad axis.
  PaintSurface surface(0, -3, Rgba8{1, 2, 3, 4}, "PaintableTexture 'Plate'");
  EXPECT_EQ(surface.width(), 1);
  EXPECT_EQ(surface.height(), 1);
  EXPECT_EQ(surface.At(0, 0), (Rgba8{1, 2, 3, 4}));
  EXPECT_EQ(log.Count(LogLevel::Warning, "PaintableTexture 'Plate'"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);

  // A usable 1 x 1 surface: painting it works.
  BrushSettings brush{{1, 0, 0, 1}, 1, PaintBlend::Replace, 1};
  // A shape is centre, radius and depth; a brush is colour, hardness, blend and strength. (0.5,
  // 0.5) is the middle of texel (0, 0), since texel centres lie at half coordinates.
  EXPECT_FALSE(StampBrush(surface, {{0.5f, 0.5f}, {1, 1}, 0}, brush).Empty());
  EXPECT_EQ(surface.At(0, 0), (Rgba8{255, 0, 0, 255}));
}

TEST(PaintSurfaceTest, NewSurfaceIsDirtyWholeUntilTaken) {
  PaintSurface surface(8, 4);
  // Returns the rectangle and resets it in one step, so the check on the next line finds it empty.
  EXPECT_EQ(surface.TakeDirtyRect(), (IntRect{0, 0, 8, 4}));
  EXPECT_TRUE(surface.dirtyRect().Empty());
  uint64_t v = surface.version();
  surface.SetTexel(3, 2, {9, 9, 9, 9});
  EXPECT_EQ(surface.version(), v + 1);
  // Rectangles are half open: the minimum is included and the maximum is not, so the single texel
  // (3, 2) becomes {3, 2, 4, 3}.
  EXPECT_EQ(surface.TakeDirtyRect(), (IntRect{3, 2, 4, 3}));
}

// Stamps that cannot land: nothing changes, no version bump, no dirty texel, no crash.
TEST(BrushStampTest, StampsThatCannotLandChangeNothing) {
  struct Case {
    const char* name;
    StampShape shape;
    float strength;
  };
  // The touching case reaches exactly x = 0, but the nearest texel centre, at 0.5, is 8.5 away
  // from a radius of 8. A centre of 1e30 does not fit in an int, so it has to be dealt with before
  // any conversion to texel indices. Depth 1 puts the sphere's centre a full radius from the
  // surface, which leaves no disc to paint.
  const Case cases[] = {
      {"left of the surface", {{-20, 16}, {8, 8}, 0}, 1},
      {"above the surface", {{16, 60}, {8, 8}, 0}, 1},
      {"just touching the edge from outside", {{-8, 16}, {8, 8}, 0}, 1},
      {"far away", {{1e30f, -1e30f}, {8, 8}, 0}, 1},
      {"zero radius", {{16, 16}, {0, 0}, 0}, 1},
      {"negative radius", {{16, 16}, {-5, -5}, 0}, 1},
      {"one axis zero", {{16, 16}, {5, 0}, 0}, 1},
      {"NaN centre", {{kNaN, 16}, {8, 8}, 0}, 1},
      {"NaN radius", {{16, 16}, {kNaN, 8}, 0}, 1},
      {"infinite centre", {{kInf, 16}, {8, 8}, 0}, 1},
      {"infinite radius", {{16, 16}, {kInf, kInf}, 0}, 1},
      {"sphere above the plane", {{16, 16}, {8, 8}, 1.0f}, 1},
      {"NaN depth", {{16, 16}, {8, 8}, kNaN}, 1},
      {"zero strength", {{16, 16}, {8, 8}, 0}, 0},
      {"NaN strength", {{16, 16}, {8, 8}, 0}, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintSurface surface(32, 32, {10, 20, 30, 255});
    // Without this the surface would still be dirty from its creation, and the check for an empty
    // rectangle would fail.
    surface.TakeDirtyRect();
    RgbaImage before = surface.Snapshot();
    uint64_t version = surface.version();
    BrushSettings brush{{1, 1, 1, 1}, 1, PaintBlend::Replace, c.strength};
    EXPECT_TRUE(StampBrush(surface, c.shape, brush).Empty());
    EXPECT_EQ(surface.version(), version);
    EXPECT_TRUE(surface.dirtyRect().Empty());
    EXPECT_TRUE(ChangedTexels(before, surface).empty());
  }
}

TEST(BrushStampTest, BlendModesCombineAsDocumented) {
  struct Case {
    const char* name;
    PaintBlend blend;
    glm::vec4 colour;
    Rgba8 start, expected;
  };
  // With hardness and strength 1 the weight at the centre is the paint's alpha, or 1 for Replace.
  // Half white over zero gives 255 * 0.5 = 127.5, rounded to 128; Replace writes its alpha as 0.2
  // * 255 = 51; half erase leaves 255 - 127.5, again 128.
  const Case cases[] = {
      {"alpha blend, opaque paint", PaintBlend::AlphaBlend, {1, 0, 0, 1}, {0, 0, 200, 100}, {255, 0, 0, 255}},
      {"alpha blend, half paint", PaintBlend::AlphaBlend, {1, 1, 1, 0.5f}, {0, 0, 0, 0}, {128, 128, 128, 128}},
      {"replace writes alpha too", PaintBlend::Replace, {0, 1, 0, 0.2f}, {9, 9, 9, 255}, {0, 255, 0, 51}},
      {"multiply darkens, keeps alpha", PaintBlend::Multiply, {0.5f, 1, 0, 1}, {200, 100, 50, 77}, {100, 100, 0, 77}},
      {"erase clears alpha, keeps colour", PaintBlend::Erase, {0, 0, 0, 1}, {10, 20, 30, 255}, {10, 20, 30, 0}},
      {"half erase", PaintBlend::Erase, {0, 0, 0, 0.5f}, {10, 20, 30, 255}, {10, 20, 30, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintSurface surface(16, 16, c.start);
    BrushSettings brush{c.colour, 1, c.blend, 1};
    StampBrush(surface, {{8, 8}, {4, 4}, 0}, brush);
    EXPECT_EQ(surface.At(8, 8), c.expected);
    EXPECT_EQ(surface.At(0, 0), c.start) << "outside the stamp";
  }
}

TEST(BrushStampTest, SoftBrushFadesTowardItsEdgeAndHardBrushDoesNot) {
  for (float hardness : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(hardness);
    // One row with the stamp centred at y = 0.5 makes the vertical distance zero, so brightness
    // depends on x alone.
    PaintSurface surface(64, 1, {0, 0, 0, 255});
    StampBrush(surface, {{32, 0.5f}, {30, 30}, 0}, {{1, 1, 1, 1}, hardness, PaintBlend::Replace, 1});
    EXPECT_EQ(surface.At(32, 0).r, 255) << "full strength at the centre";
    int previous = 255;
    for (int x = 33; x < 64; ++x) {
      EXPECT_LE(surface.At(x, 0).r, previous) << "never brighter further out, x = " << x;
      previous = surface.At(x, 0).r;
    }
    EXPECT_EQ(surface.At(63, 0).r, 0) << "beyond the radius";
    if (hardness == 1.0f) {
      // Texel 61 has its centre at 61.5, which is 29.5 / 30 = 0.98 of the radius and still inside.
      // Texel 63 is at 31.5 / 30 = 1.05 and so outside.
      EXPECT_EQ(surface.At(61, 0).r, 255);
    } else {
      // At 28.5 / 30 = 0.95 of the radius, a soft brush must have dropped below a quarter of full
      // brightness.
      EXPECT_LT(surface.At(60, 0).r, 64);
    }
  }
}

TEST(BrushStampTest, SphereCutPaintsASmallerDiscThanItsRadius) {
  PaintSurface flat(64, 64, {0, 0, 0, 255});
  PaintSurface grazing(64, 64, {0, 0, 0, 255});
  BrushSettings brush{{1, 1, 1, 1}, 1, PaintBlend::Replace, 1};
  IntRect a = StampBrush(flat, {{32, 32}, {20, 20}, 0}, brush);
  IntRect b = StampBrush(grazing, {{32, 32}, {20, 20}, 0.8f}, brush);  // cut radius 0.6 * 20 = 12
  // A radius of 20 around x = 32 covers the texel centres 12.5 to 51.5, which is 40 texels. The
  // sphere cut leaves sqrt(1 - 0.8 * 0.8) = 0.6 of the radius, so 20.5 to 43.5 and 24 texels.
  EXPECT_EQ(a.width(), 40);
  EXPECT_EQ(b.width(), 24);
}

// The stamp blends in fixed point (weights in 1/256 steps) from a table of its falloff; every
// texel must still come out within 1.5 byte steps of the blend as documented, computed here in
// float per texel (half a step for the weight, half for rounding, a little for the table), for every
// blend, hard and soft brushes, a sphere cut and a stamp wider than the kernel's scratch row.
TEST(BrushStampTest, EveryTexelIsWithinOneStepOfTheDocumentedBlend) {
  const PaintBlend blends[] = {PaintBlend::AlphaBlend, PaintBlend::Replace, PaintBlend::Multiply, PaintBlend::Erase};
  struct Shape {
    const char* name;
    int width, height;
    StampShape shape;
  };
  const Shape shapes[] = {{"small", 40, 40, {{20.3f, 19.6f}, {6.5f, 6.5f}, 0.0f}},
                          {"sphere cut, oval", 64, 48, {{30.0f, 25.0f}, {28.0f, 17.0f}, 0.55f}},
                          {"wider than a scratch row", 1500, 24, {{750.0f, 12.0f}, {700.0f, 40.0f}, 0.0f}}};
  const glm::vec4 colour{0.8f, 0.3f, 0.55f, 0.7f};
  RandomGenerator random(77);
  for (PaintBlend blend : blends)
    for (float hardness : {0.0f, 0.35f, 0.9f, 1.0f})
      for (const Shape& s : shapes) {
        SCOPED_TRACE(std::string(EnumName(blend)) + ", hardness " + std::to_string(hardness) + ", " + s.name);
        RgbaImage start(s.width, s.height);
        // Alpha is random too, since the blends treat it differently from colour. The upper bound
        // 256 must be exclusive for the value to fit a byte.
        for (Rgba8& p : start.pixels)
          p = {static_cast<uint8_t>(random.Range(0, 256)), static_cast<uint8_t>(random.Range(0, 256)),
               static_cast<uint8_t>(random.Range(0, 256)), static_cast<uint8_t>(random.Range(0, 256))};
        PaintSurface surface(start);
        const float strength = 0.8f;
        const IntRect rect = StampBrush(surface, s.shape, {colour, hardness, blend, strength});
        IntRect tight;
        // Grows from a default rectangle, so Union has to ignore an empty operand; otherwise the
        // origin would be pulled into the bounds. Texels that the stamp covered but left with the
        // same bytes do not count.
        for (auto [x, y] : ChangedTexels(start, surface)) tight = tight.Union({x, y, x + 1, y + 1});
        EXPECT_EQ(rect, tight) << "the stamp reports the tight bounds of what it changed";
        const glm::vec4 c = colour * 255.0f;
        for (int y = 0; y < s.height; ++y)
          for (int x = 0; x < s.width; ++x) {
            const float dx = (x + 0.5f - s.shape.centre.x) / s.shape.radius.x;
            const float dy = (y + 0.5f - s.shape.centre.y) / s.shape.radius.y;
            // Squared distance from the sphere's centre in units of the radius, with depth as the
            // third axis. At 1 or more the texel lies outside and must keep its exact bytes, with
            // no tolerance.
            const float q = s.shape.depth * s.shape.depth + dx * dx + dy * dy;
            const Rgba8 t = start.pixels[static_cast<size_t>(y) * s.width + x];
            const Rgba8 got = surface.At(x, y);
            if (q >= 1.0f) {
              ASSERT_EQ(got, t) << "outside the stamp at " << x << "," << y;
              continue;
            }
            const float k = strength * BrushFalloff(std::sqrt(q), hardness);
            // k is the brush weight and m also includes the paint's alpha: at full falloff k = 0.8
            // and m = 0.8 * 0.7 = 0.56.
            const float m = k * colour.w;
            glm::vec4 want(t.r, t.g, t.b, t.a);
            switch (blend) {
              case PaintBlend::AlphaBlend:
                want = glm::vec4(glm::vec3(want) + (glm::vec3(c) - glm::vec3(want)) * m, want.w + (255.0f - want.w) * m);
                break;
              // Uses k and not m, because the paint's alpha is a value being written here;
              // weighting by it as well would apply it twice.
              case PaintBlend::Replace: want += (c - want) * k; break;
              case PaintBlend::Multiply:
                // The factor runs from 1 at no weight to the paint colour at full weight. For red
                // at m = 0.56 it is 1 - 0.56 + 0.56 * 0.8 = 0.888.
                want = glm::vec4(glm::vec3(want) * (1.0f - m + m * glm::vec3(c) / 255.0f), want.w);
                break;
              case PaintBlend::Erase: want.w = std::max(0.0f, want.w - 255.0f * m); break;
            }
            const int gotChannels[4] = {got.r, got.g, got.b, got.a};
            for (int ch = 0; ch < 4; ++ch)
              ASSERT_LE(std::abs(gotChannels[ch] - want[ch]), 1.5f) << "channel " << ch << " at " << x << "," << y;
          }
      }
}

// A renderer relies on this: every texel whose bytes changed lies in the stamp's reported
// rectangle and in the surface's dirty rectangle until it is taken.
TEST(BrushStampTest, DirtyRectangleCoversEveryChangedTexel) {
  RandomGenerator random(20240611);
  PaintSurface surface(96, 80, {40, 80, 120, 255});
  surface.TakeDirtyRect();
  // Taken together with the dirty rectangle, so that both describe the same moment; later
  // comparisons against this baseline depend on it.
  RgbaImage sinceTaken = surface.Snapshot();
  const PaintBlend blends[] = {PaintBlend::AlphaBlend, PaintBlend::Replace, PaintBlend::Multiply, PaintBlend::Erase};
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    // Centres reach up to 20 texels beyond the surface, so some stamps are clipped at an edge and
    // others may miss it altogether.
    StampShape shape{{random.Range(-20.0f, 116.0f), random.Range(-20.0f, 100.0f)},
                     {random.Range(0.3f, 30.0f), random.Range(0.3f, 30.0f)},
                     random.Range(0.0f, 0.9f)};
    // The blend is picked by an integer Range(0, 4) that indexes a four-entry array, so its upper
    // bound must be exclusive.
    BrushSettings brush{{random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f),
                         random.Range(0.0f, 1.0f)},
                        random.Range(0.0f, 1.0f), blends[random.Range(0, 4)], random.Range(0.05f, 1.0f)};
    RgbaImage before = surface.Snapshot();
    uint64_t version = surface.version();
    IntRect rect = StampBrush(surface, shape, brush);
    auto changed = ChangedTexels(before, surface);
    // Holds both ways: a stamp that changes no byte must report an empty rectangle even if it
    // overlapped the surface.
    EXPECT_EQ(changed.empty(), rect.Empty());
    EXPECT_EQ(surface.version() != version, !changed.empty()) << "the version moves exactly when texels change";
    IntRect tight{surface.width(), surface.height(), 0, 0};
    for (auto [x, y] : changed) {
      ASSERT_TRUE(rect.Contains(x, y)) << x << "," << y;
      // The dirty rectangle gathers the stamps since the last take, so it may be larger than this
      // stamp's own bounds; containing them is what can be asked here.
      ASSERT_TRUE(surface.dirtyRect().Contains(x, y)) << x << "," << y;
      tight = tight.Union({x, y, x + 1, y + 1});
    }
    // With no change, tight still has its inverted start value, and the stamp owes an empty
    // rectangle but no particular one.
    if (!changed.empty()) {
      EXPECT_EQ(rect, tight) << "the stamp reports the tight bounds";
    }
    // Takes the rectangle after every 37th stamp, 8 times in 300, so it has to cover many stamps
    // at once. The snapshot is renewed right after each take to start the next span.
    if (i % 37 == 36) {
      IntRect taken = surface.TakeDirtyRect();
      for (auto [x, y] : ChangedTexels(sinceTaken, surface)) ASSERT_TRUE(taken.Contains(x, y));
      sinceTaken = surface.Snapshot();
    }
  }
}

}  // namespace
}  // namespace Platform

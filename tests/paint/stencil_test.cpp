/*
 * Checks how a stencil limits paint: first through whole stamps, where the stencil's own Value at
 * each texel centre predicts what the surface must hold, then through Value and mask sampling
 * directly. A mask image is placed on the surface by centre, size, angle and inversion, and paint
 * strength is scaled by what it reads. The last tests pin the sampling and channel rules that the
 * stamps rest on.
 */
#include <memory>

#include <gtest/gtest.h>

#include "paint/paint_test_support.h"
#include "platform/paint/paint_brush.h"
#include "platform/paint/paint_stencil.h"

namespace Platform {
namespace {

using PaintTest::SameTexel;

// The half moves from the texel's corner to its centre: texel (0, 0) of 64 x 48 is UV (0.0078,
// 0.0104).
glm::vec2 TexelUv(const PaintSurface& s, int x, int y) {
  return {(x + 0.5f) / static_cast<float>(s.width()), (y + 0.5f) / static_cast<float>(s.height())};
}

// A mask of another size than the surface (11 x 5 on 64 x 48): a bar of open texels in the
// middle rows, closed elsewhere.
std::shared_ptr<const MaskImage> BarMask() {
  auto mask = std::make_shared<MaskImage>(11, 5, 0);
  for (int x = 0; x < 11; ++x) mask->Set(x, 2, 255);
  for (int x = 3; x < 8; ++x) mask->Set(x, 1, 255);
  return mask;
}

// Paint goes exactly where the stencil lets it: a texel where the stencil reads 0 keeps its
// value and a texel where it reads 1 takes the paint, wherever the stencil is placed.
TEST(StencilTest, PaintStaysOutOfTheStencil) {
  struct Case {
    const char* name;
    PaintStencil stencil;
  };
  // A null image stands for a fully open rectangle, and a width of 0 marks the stencil as
  // degenerate, closed everywhere.
  const Case cases[] = {
      {"centred, covering the surface", PaintStencil::Placed(BarMask(), {0.5f, 0.5f}, {1, 1})},
      {"moved and shrunk", PaintStencil::Placed(BarMask(), {0.3f, 0.65f}, {0.5f, 0.5f})},
      {"turned a quarter", PaintStencil::Placed(BarMask(), {0.5f, 0.5f}, {0.8f, 0.8f}, 90.0f)},
      {"inverted", PaintStencil::Placed(BarMask(), {0.5f, 0.5f}, {0.7f, 0.7f}, 0.0f, true)},
      {"solid rectangle without an image", PaintStencil::Placed(nullptr, {0.25f, 0.25f}, {0.3f, 0.2f})},
      {"no area", PaintStencil::Placed(BarMask(), {0.5f, 0.5f}, {0.0f, 1.0f})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintSurface surface(64, 48, {0, 0, 0, 255});
    RgbaImage before = surface.Snapshot();
    // Full hardness, full opacity and Replace, with a radius of 200 where the farthest corner is
    // 40 texels away, so nothing but the stencil can weaken the paint.
    BrushSettings brush{{1, 1, 1, 1}, 1, PaintBlend::Replace, 1};
    StampBrush(surface, {{32, 24}, {200, 200}, 0}, brush, std::span(&c.stencil, 1));
    int open = 0, closed = 0;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x) {
        // Values strictly between 0 and 1, on the blended edges of the bar, are left unchecked
        // because the result there is a mix.
        float value = c.stencil.Value(TexelUv(surface, x, y));
        if (value == 0.0f) {
          ++closed;
          ASSERT_TRUE(SameTexel(before, surface, x, y)) << "closed texel painted at " << x << "," << y;
        } else if (value == 1.0f) {
          ++open;
          ASSERT_EQ(surface.At(x, y), (Rgba8{255, 255, 255, 255})) << "open texel unpainted at " << x << "," << y;
        }
      }
    // Keeps the loop from passing without having tested anything. A stencil with no area has no
    // open texel to find, so it is excused from the second check.
    EXPECT_GT(closed, 0);
    if (!c.stencil.degenerate) {
      EXPECT_GT(open, 0);
    }
  }
}

TEST(StencilTest, OutsideTheMaskRectanglePaintIsHeldBack) {
  auto open = std::make_shared<MaskImage>(4, 4, 255);
  // Centre 0.5 and size 0.5 cover UV 0.25 to 0.75, so 0.1 and 0.9 lie outside.
  PaintStencil s = PaintStencil::Placed(open, {0.5f, 0.5f}, {0.5f, 0.5f});
  EXPECT_EQ(s.Value({0.5f, 0.5f}), 1.0f);
  EXPECT_EQ(s.Value({0.1f, 0.5f}), 0.0f);
  EXPECT_EQ(s.Value({0.5f, 0.9f}), 0.0f);
  // Inversion applies to the outside as well: what lay beyond the rectangle opens and the open
  // mask closes.
  s.inverted = true;
  EXPECT_EQ(s.Value({0.1f, 0.5f}), 1.0f);
  EXPECT_EQ(s.Value({0.5f, 0.5f}), 0.0f);
}

TEST(StencilTest, HalfOpenMaskHalvesTheStrength) {
  auto grey = std::make_shared<MaskImage>(3, 3, 128);
  PaintStencil s = PaintStencil::Placed(grey, {0.5f, 0.5f}, {1, 1});
  PaintSurface surface(8, 8, {0, 0, 0, 255});
  StampBrush(surface, {{4, 4}, {2, 2}, 0}, {{1, 1, 1, 1}, 1, PaintBlend::Replace, 1}, std::span(&s, 1));
  // 128 / 255 is about 0.502, and that share of white over black is 128.
  EXPECT_NEAR(surface.At(4, 4).r, 128, 1);
}

TEST(StencilTest, MaskSamplesBetweenTexelCentresAndClampsAtItsBorder) {
  // With two texels the centres are at 0.25 and 0.75, and the sample position is u * 2 - 0.5. At u
  // = 0.5 that is 0.5, an even mix; at u = 0 it is -0.5, held at texel 0, where wrapping would mix
  // in half of texel 1.
  MaskImage m(2, 1, 0);
  m.Set(1, 0, 255);
  EXPECT_FLOAT_EQ(m.Sample({0.25f, 0.5f}), 0.0f);  // centre of texel 0
  EXPECT_FLOAT_EQ(m.Sample({0.75f, 0.5f}), 1.0f);  // centre of texel 1
  EXPECT_FLOAT_EQ(m.Sample({0.5f, 0.5f}), 0.5f);
  EXPECT_FLOAT_EQ(m.Sample({0.0f, 0.5f}), 0.0f);   // clamped, not wrapped
  EXPECT_FLOAT_EQ(m.Sample({1.0f, 0.5f}), 1.0f);
  EXPECT_FLOAT_EQ(m.Sample({1.01f, 0.5f}), 0.0f);  // beyond the image
  // A mask without texels reads as closed.
  EXPECT_FLOAT_EQ(MaskImage().Sample({0.5f, 0.5f}), 0.0f);
}

TEST(StencilTest, MaskFromPictureTakesTheChosenChannel) {
  RgbaImage picture(2, 1);
  picture.pixels = {{255, 0, 0, 10}, {0, 255, 0, 200}};
  EXPECT_EQ(MaskImage::FromRgba(picture, MaskChannel::Alpha).At(1, 0), 200);
  EXPECT_EQ(MaskImage::FromRgba(picture, MaskChannel::Red).At(0, 0), 255);
  // Pure green weighs 0.587 in luminance: 255 * 0.587 = 149.7, rounded to 150.
  EXPECT_EQ(MaskImage::FromRgba(picture, MaskChannel::Luminance).At(1, 0), 150);
  EXPECT_TRUE(MaskImage::FromRgba(RgbaImage{}).Empty());
}

}  // namespace
}  // namespace Platform

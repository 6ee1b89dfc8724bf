/*
 * Checks text layout, UTF-8 decoding and filled-image triangles as plain functions, with no engine
 * or canvas. Layout tests fill an input, lay it out with fixed-width metrics and compare lines and
 * baselines with sums done by hand; geometry tests build triangles from a draw command and measure
 * their area and bounds. Coordinates have y growing upward, so later lines of text have smaller y.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/draw_list.h"
#include "platform/ui/text_layout.h"

namespace Platform::UI {
namespace {

// With the monospace estimate at 20 px a character is 11 px wide and a line 24 px high.
class TextLayoutTest : public ::testing::Test {
 protected:
  MonospaceFontMetrics metrics;
  TextLayoutInput In(std::string text, float width, float height = 500) {
    TextLayoutInput in;
    in.text = std::move(text);
    in.pixelSize = 20;
    // The rect starts away from the origin, so a layout that forgot to add its corner would give
    // wrong positions.
    in.rect = {{100, 100}, {100 + width, 100 + height}};
    return in;
  }
  static std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (auto& line : l.lines) out.push_back(line.text);
    return out;
  }
};

TEST_F(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndKeepsNewlines) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // A line that exactly fills the width still fits: five characters are 55 px. "Привет" is 66 px
  // as six code points but would be 132 px if its twelve bytes were counted.
  const Case cases[] = {
      {"hello world", 200, {"hello world"}},             // 121 px fits
      {"hello world", 100, {"hello", "world"}},          // the space at the break goes
      {"abcdefghijkl", 55, {"abcde", "fghij", "kl"}},    // 5 characters a line
      {"one\ntwo", 500, {"one", "two"}},
      {"a\n\nb", 500, {"a", "", "b"}},
      {"Привет мир", 70, {"Привет", "мир"}},             // code points, not bytes
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(LayoutText(In(c.text, c.width), metrics)), c.lines) << c.text;

  // Without wrapping the 121 px line stays whole in a 50 px rect, and fits is how the caller
  // learns that it overflows.
  TextLayoutInput noWrap = In("hello world", 50);
  noWrap.wrap = false;
  TextLayout l = LayoutText(noWrap, metrics);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"hello world"}));
  EXPECT_FALSE(l.fits);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockAndEachLine) {
  TextLayoutInput in = In("ab\nabcd", 200, 100);  // lines 22 and 44 px wide, block 48 high
  struct Case {
    TextAnchor anchor;
    float firstX, secondX, firstBaseline;
  };
  const float ascent = 19;  // 0.95 × 20
  // The first baseline lies one ascent below the top of the block. For MiddleCenter the 48 px
  // block is centred on y = 150, so its top is 174 and the baseline 155; for LowerRight the top is
  // 148 and the baseline 129.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 100, 100, 200 - ascent},
      {TextAnchor::MiddleCenter, 200 - 11, 200 - 22, 150 + 24 - ascent},
      {TextAnchor::LowerRight, 300 - 22, 300 - 44, 100 + 48 - ascent},
  };
  for (const Case& c : cases) {
    in.alignment = c.anchor;
    TextLayout l = LayoutText(in, metrics);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_NEAR(l.lines[0].origin.x, c.firstX, 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(l.lines[1].origin.x, c.secondX, 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(l.lines[0].origin.y, c.firstBaseline, 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(l.lines[1].origin.y, c.firstBaseline - 24, 1e-3f) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFit) {
  TextLayoutInput in = In("a\nb\nc", 100, 50);  // room for two 24 px lines
  // Three lines need 72 px, more than the 50 available, yet all are kept until truncate is set.
  EXPECT_EQ(LayoutText(in, metrics).lines.size(), 3u);
  in.truncate = true;
  EXPECT_EQ(Lines(LayoutText(in, metrics)), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestWholeSizeThatFits) {
  TextLayoutInput in = In("0123456789", 110, 100);  // 10 characters in 110 px
  in.wrap = false;
  // At unit scale 0.5 a size of s units is s/2 px: 10 × 0.55 × s/2 <= 110 gives s <= 40.
  TextLayout l = LayoutTextBestFit(in, 10, 60, 0.5f, metrics);
  // The result is in pixels, not units: 40 units at scale 0.5.
  EXPECT_FLOAT_EQ(l.pixelSize, 20.0f);
  EXPECT_TRUE(l.fits);
  // Nothing fits: the smallest size.
  in.rect.max.x = in.rect.min.x + 5;
  // Even the minimum of 10 units, 5 px, needs 27.5 px of width here; it is returned all the same.
  EXPECT_FLOAT_EQ(LayoutTextBestFit(in, 10, 60, 0.5f, metrics).pixelSize, 5.0f);
}

TEST(Utf8, MalformedBytesDecodeAsReplacementAndAlwaysAdvance) {
  const std::string cases[] = {"\xC3", "\xE2\x82", "\xFF", "\xC3(", "a\xF0\x9F\x98\x80"};
  for (const std::string& s : cases) {
    size_t i = 0;
    int count = 0;
    // The count stops a decoder that fails to advance from looping forever. The longest case has
    // five bytes, so one that does advance finishes well before ten.
    while (i < s.size() && count < 10) {
      NextCodepoint(s, i);
      ++count;
    }
    EXPECT_EQ(i, s.size());
    EXPECT_LT(count, 10);
  }
  // Index 1 skips the "a" and starts on the first byte of the four-byte sequence.
  size_t i = 1;
  EXPECT_EQ(NextCodepoint("a\xF0\x9F\x98\x80", i), 0x1F600u);
  i = 0;
  EXPECT_EQ(NextCodepoint("\xFF", i), 0xFFFDu);
}

// ---- image geometry --------------------------------------------------------------------

float Area(const std::vector<UIVertex>& tris) {
  float a = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    glm::vec2 u = tris[i + 1].position - tris[i].position, v = tris[i + 2].position - tris[i].position;
    a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

UIDrawCommand FilledImage(FillMethod method, float amount, int origin = 0, bool clockwise = true) {
  UIDrawCommand c;
  // Unequal sides make a mix-up of width and height show in the results.
  c.rect = {{0, 0}, {200, 100}};
  c.imageType = ImageType::Filled;
  c.fillMethod = method;
  c.fillAmount = amount;
  c.fillOrigin = origin;
  c.fillClockwise = clockwise;
  return c;
}

TEST(ImageGeometry, LinearFillsCutTheQuadAndItsTextureWindow) {
  std::vector<UIVertex> tris;
  BuildImageGeometry(FilledImage(FillMethod::Horizontal, 0.25f, 1), tris);  // from the right
  ASSERT_EQ(tris.size(), 6u);
  for (const UIVertex& v : tris) {
    EXPECT_GE(v.position.x, 150 - 1e-3f);
    EXPECT_GE(v.uv.x, 0.75f - 1e-6f);
    // u has to stay x / 200, so at the cut x = 150 it is 0.75. Squeezing the whole texture into
    // the filled part would break this.
    EXPECT_NEAR(v.position.x, v.uv.x * 200, 1e-3f) << "texture stays put under the cut";
  }
  tris.clear();
  BuildImageGeometry(FilledImage(FillMethod::Vertical, 0.5f), tris);
  EXPECT_NEAR(Area(tris), 200 * 50, 1e-2f);
  tris.clear();
  // An amount of zero gives no triangles at all, not flat ones.
  BuildImageGeometry(FilledImage(FillMethod::Vertical, 0.0f), tris);
  EXPECT_TRUE(tris.empty());
}

TEST(ImageGeometry, RadialFillCoversItsShareAndStartsAtItsOrigin) {
  // Whole octants of the rect have equal area, so there the share is exact.
  for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f}) {
    std::vector<UIVertex> tris;
    BuildImageGeometry(FilledImage(FillMethod::Radial360, amount), tris);
    EXPECT_NEAR(Area(tris), amount * 200 * 100, 0.5f) << amount;
  }
  // A quarter from the bottom, clockwise on screen, is the lower-left quarter.
  std::vector<UIVertex> tris;
  BuildImageGeometry(FilledImage(FillMethod::Radial360, 0.25f, 0, true), tris);
  for (const UIVertex& v : tris) {
    EXPECT_LE(v.position.x, 100 + 1e-3f);
    EXPECT_LE(v.position.y, 50 + 1e-3f);
  }
  tris.clear();
  // Same origin and amount with the direction reversed, so the fill has to lie right of the centre
  // line.
  BuildImageGeometry(FilledImage(FillMethod::Radial360, 0.25f, 0, false), tris);
  for (const UIVertex& v : tris) EXPECT_GE(v.position.x, 100 - 1e-3f) << "counter-clockwise goes right";
}

}  // namespace
}  // namespace Platform::UI

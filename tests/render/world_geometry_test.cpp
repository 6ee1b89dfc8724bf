// The CPU-built geometry of lines, particles and rich text (no window needed).

#include <gtest/gtest.h>

#include "platform/particles/particle_system.h"
#include "platform/sdl/world_geometry.h"

namespace Platform {
namespace {

// A straight line along X, seen from z = -5, with width and colour changing from the first point
// to the last.
TEST(Ribbon, FacesTheEyeAndTapersFromStartToEndWidth) {
  const glm::vec3 points[] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
  RibbonStyle style;
  style.startWidth = 0.4f;
  style.endWidth = 0.2f;
  style.startColor = {1, 0, 0, 1};
  style.endColor = {0, 0, 1, 1};
  std::vector<WorldVertex> out;
  BuildRibbon(points, style, {0, 0, -5}, out);
  ASSERT_EQ(out.size(), 12u);  // two segments, two triangles each

  // Seen from -Z the strip spreads along Y only: it lies flat towards the eye.
  float startHalf = 0, endHalf = 0;
  // The thresholds pick out the vertices at x = -1 and x = 1 and leave out the middle point at 0.
  // A width is the full span across the line, so each edge lies half of it away: 0.4 gives 0.2 and
  // 0.2 gives 0.1.
  for (const WorldVertex& v : out) {
    EXPECT_NEAR(v.position.z, 0.0f, 1e-5f);
    if (v.position.x < -0.99f) startHalf = std::max(startHalf, std::abs(v.position.y));
    if (v.position.x > 0.99f) endHalf = std::max(endHalf, std::abs(v.position.y));
  }
  EXPECT_NEAR(startHalf, 0.2f, 1e-5f);
  EXPECT_NEAR(endHalf, 0.1f, 1e-5f);
  EXPECT_EQ(out.front().color, glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(out[2].color, glm::u8vec4(128, 0, 128, 255));  // the middle point: half way along
}

TEST(Ribbon, LoopAddsTheClosingSegmentAndDegenerateLinesDrawNothing) {
  const glm::vec3 square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  RibbonStyle loop;
  loop.loop = true;
  std::vector<WorldVertex> out;
  BuildRibbon(square, loop, {0.5f, 0.5f, -5}, out);
  // Four points make three segments when open and four when closed, at six vertices each: 24
  // instead of 18.
  EXPECT_EQ(out.size(), 4u * 6u);

  const glm::vec3 one[] = {{0, 0, 0}};
  // Two equal points form a segment of no length, which has no direction to spread a width across;
  // a single point has no segment at all.
  const glm::vec3 same[] = {{1, 2, 3}, {1, 2, 3}};
  out.clear();
  BuildRibbon(one, {}, {0, 0, -5}, out);
  BuildRibbon(same, {}, {0, 0, -5}, out);
  EXPECT_TRUE(out.empty());
}

TEST(Billboards, QuadsAreCentredOnTheParticleSizedAndTurned) {
  Particle p;
  p.position = {1, 2, 3};
  p.size = 0.5f;
  p.color = {1, 1, 1, 0.5f};
  Particle turned = p;
  turned.rotation = 90;
  Particle gone = p;
  gone.size = 0;
  const Particle particles[] = {p, turned, gone};
  std::vector<WorldVertex> out;
  // The two vectors are the right and up axes the quads are built on. With X and Y the quads lie
  // in the plane z = 3, and the corners can be checked in x and y alone.
  BuildBillboards(particles, {1, 0, 0}, {0, 1, 0}, out);
  ASSERT_EQ(out.size(), 8u);  // four corners a quad; the sizeless one is skipped

  glm::vec3 centre = (out[0].position + out[2].position) * 0.5f;  // opposite corners
  EXPECT_NEAR(glm::length(centre - p.position), 0.0f, 1e-5f);
  // The size is the full edge, so a corner is 0.25 off the centre on each axis: 1 - 0.25 = 0.75
  // and 2 - 0.25 = 1.75.
  EXPECT_NEAR(out[0].position.x, 0.75f, 1e-5f);  // bottom-left corner: half the size off
  EXPECT_NEAR(out[0].position.y, 1.75f, 1e-5f);
  EXPECT_EQ(out[0].color.w, 128);
  // A quarter turn moves the bottom-left corner to the bottom-right.
  EXPECT_NEAR(out[4].position.x, 1.25f, 1e-5f);
  // The rotation is in degrees and runs from right towards up: the corner offset (-0.25, -0.25)
  // becomes (0.25, -0.25), which gives (1.25, 1.75). The second quad starts at vertex 4.
  EXPECT_NEAR(out[4].position.y, 1.75f, 1e-5f);
}

// The count is the total number of quads the list must cover, not how many to add. Asking for 2
// after 1 appends just the second quad's six indices, offset by 4.
TEST(Billboards, QuadIndicesDrawTwoTrianglesOverEachQuadsCorners) {
  std::vector<uint32_t> indices;
  AppendQuadIndices(1, indices);
  AppendQuadIndices(2, indices);
  AppendQuadIndices(1, indices);  // never shrinks
  EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}

// Turns the glyphs back into text for comparing. The cast to char keeps a codepoint whole only in
// the ASCII range, which the texts here stay within.
std::string Drawn(const std::vector<StyledGlyph>& glyphs) {
  std::string s;
  for (const StyledGlyph& g : glyphs) s += static_cast<char>(g.codepoint);
  return s;
}

TEST(RichText, TagsAreReadNotDrawnAndColoursApplyToWhatTheyEnclose) {
  const glm::vec4 white(1.0f);
  struct Case {
    const char* text;
    bool rich;
    const char* drawn;
  };
  // In the row with the unreadable colour the opening tag is drawn as text, yet its closing tag is
  // still swallowed. The last row shows a carriage return being dropped while the newline stays.
  const Case cases[] = {
      {"<b>Ada</b> <i>Yew</i>", true, "Ada Yew"},
      {"<size=40>big</size>", true, "big"},
      {"a < b <u>", true, "a < b <u>"},  // not tags we know: drawn as they are
      {"<color=#ff0000>red</color>", true, "red"},
      {"<color=nonsense>x</color>", true, "<color=nonsense>x"},
      {"<b>plain</b>", false, "<b>plain</b>"},
      {"two\r\nlines", true, "two\nlines"},
  };
  std::vector<StyledGlyph> out;
  for (const Case& c : cases) {
    // The same vector serves each case, so the parser has to replace its contents; appending would
    // make the second case read "Ada Yewbig".
    ParseRichText(c.text, c.rich, white, out);
    EXPECT_EQ(Drawn(out), c.drawn) << c.text;
  }

  // Colours nest: closing the red returns to the enclosing green, not to the base white. The last
  // two hex digits are alpha, 80 being 128 of 255.
  ParseRichText("a<color=#00FF0080>b<color=red>c</color>d</color>e", true, white, out);
  ASSERT_EQ(Drawn(out), "abcde");
  EXPECT_EQ(out[0].color, white);
  EXPECT_EQ(out[1].color, glm::vec4(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(out[2].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(out[3].color, glm::vec4(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(out[4].color, white);
}

// The line height is the character size times the font size over ten, with font size 0 counting as
// ten: 50 and 0.1 give 5 * 0.1 = 0.5.
TEST(TextMeshScale, OneUnitPerLineAtTheDefaultsAndFontSizeScalesFromTen) {
  struct Case {
    int fontSize;
    float characterSize;
    float lineHeight;
  };
  for (Case c : {Case{0, 1, 1}, Case{0, 0.1f, 0.1f}, Case{10, 1, 1}, Case{50, 0.1f, 0.5f}}) {
    TextMesh text;
    text.fontSize = c.fontSize;
    text.characterSize = c.characterSize;
    EXPECT_FLOAT_EQ(TextMeshLineHeight(text), c.lineHeight) << c.fontSize << " " << c.characterSize;
  }
}

}  // namespace
}  // namespace Platform

// 3D text glyphs kept between frames: after any change the kept quads are exactly what a
// fresh layout gives, and only a change of the text or its style lays it out again.

#include <functional>

#include "platform/mesh/text_mesh.h"
#include "platform/sdl/gl_font.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/world_geometry.h"
#include "render/render_fixture.h"

namespace Platform::testing {
namespace {

class TextMeshCacheTest : public RenderFixture {};

// One change to the text, and whether the cache must lay the glyphs out again after it.
struct Step {
  const char* name;
  std::function<void(TextMesh&)> change;
  bool laysOut;
};

// Compares exactly, with no tolerance: kept glyphs have to give the very numbers a fresh layout
// gives. The size check comes first so that b is never read past its end.
bool SameVertices(const std::vector<WorldVertex>& a, const std::vector<WorldVertex>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].position != b[i].position || a[i].uv != b[i].uv || a[i].color != b[i].color) return false;
  return true;
}

TEST_F(TextMeshCacheTest, KeptGlyphsAreAFreshLayoutAndOnlyTextOrStyleLaysOutAgain) {
  GlFont font;
  ASSERT_TRUE(font.Load(GlRendererOptions::kDefaultFont));
  SceneObject& plate = SceneObject::Create("Plate", engine.activeScene());
  TextMesh& text = plate.AddComponent<TextMesh>();
  text.text = "Ada\n1815";
  // The steps build on one another: each changes the text as the previous one left it.
  const Step steps[] = {
      {"first draw", [](TextMesh&) {}, true},
      {"unchanged", [](TextMesh&) {}, false},
      {"moved and turned",
       [](TextMesh& t) {
         // The vertices come out in world space, so a move changes them all, yet the layout can
         // stay: only the matrix applied to it differs.
         t.transform().SetPosition({1, 2, 3});
         t.transform().SetEulerAngles({0, 30, 0});
       },
       false},
      {"text", [](TextMesh& t) { t.text = "Ada\n1852"; }, true},
      {"colour", [](TextMesh& t) { t.color = {1, 0, 0, 1}; }, true},
      {"rich text off", [](TextMesh& t) { t.text = "<b>Ada</b>", t.richText = false; }, true},
      {"font size", [](TextMesh& t) { t.fontSize = 20; }, true},
      {"character size", [](TextMesh& t) { t.characterSize = 0.5f; }, true},
      {"line spacing", [](TextMesh& t) { t.lineSpacing = 2.0f; }, true},
      {"anchor", [](TextMesh& t) { t.anchor = TextAnchor::LowerRight; }, true},
      {"alignment", [](TextMesh& t) { t.alignment = TextAlignment::Right; }, true},
  };
  // One cache serves all the steps, so each finds what the previous one kept.
  TextMeshGlyphCache cache;
  std::vector<StyledGlyph> scratch;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(text);
    const uint64_t before = cache.layouts();
    std::vector<WorldVertex> kept, fresh;
    cache.Append(text, font, text.transform().localToWorldMatrix(), kept);
    BuildTextMesh(text, font, text.transform().localToWorldMatrix(), scratch, fresh);
    // Without this, two empty lists would pass as equal.
    EXPECT_FALSE(fresh.empty());
    EXPECT_TRUE(SameVertices(kept, fresh));
    EXPECT_EQ(cache.layouts() - before, step.laysOut ? 1u : 0u);
    // The text was appended in this frame, so its glyphs survive into the next step; the unchanged
    // step relies on that.
    cache.EndFrame();
  }
  // A second end of frame with no Append since the last one, so the text counts as not drawn.
  cache.EndFrame();
  EXPECT_EQ(cache.size(), 0u) << "a text not drawn in a frame keeps no glyphs";
}

}  // namespace
}  // namespace Platform::testing

#pragma once
// The geometry the renderer rebuilds on the CPU every frame, in world space: camera-facing
// ribbons for line renderers, glyph quads for 3D text, billboards for particles. Pure
// functions over plain data (no GL), so tests can check them without a window. Every builder
// appends triangles (three vertices each, no index buffer) to `out` and reuses the caller's
// scratch, so a frame allocates nothing once the buffers have grown.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh/text_mesh.h"

namespace Platform {

class GlFont;
struct Particle;

struct WorldVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::u8vec4 color;  // RGBA, normalised by the vertex format
};
static_assert(sizeof(WorldVertex) == 24, "uploaded as it is");

glm::u8vec4 PackColour(const glm::vec4& colour);

// A strip `width` wide along the points, turned about its own axis to face the eye at every
// point. Width and colour run from the start values to the end values by distance along the
// line; with `loop` the last point joins the first. u runs 0..1 along, v 0..1 across. Fewer
// than two distinct points draw nothing.
struct RibbonStyle {
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  bool loop = false;
};
void BuildRibbon(std::span<const glm::vec3> points, const RibbonStyle& style, const glm::vec3& eye,
                 std::vector<WorldVertex>& out);

// Quads of `particles` facing the camera (right and up are the camera's world axes), each
// its size wide, turned by its rotation about the view axis, in its colour; uv 0..1.
void BuildBillboards(std::span<const Particle> particles, const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                     std::vector<WorldVertex>& out);

// A glyph of rich text with the colour it is drawn in; '\n' breaks lines.
struct StyledGlyph {
  uint32_t codepoint;
  glm::vec4 color;
};
// Reads <b>, <i>, <size=..>, <color=#RRGGBB[AA]> and <color=name> (with their closing tags)
// out of the text: colour tags change the colour of what they enclose, the others are
// dropped. A '<' that starts no known tag is drawn. Without rich text every character is
// drawn in `colour`.
void ParseRichText(std::string_view text, bool richText, const glm::vec4& colour, std::vector<StyledGlyph>& out);

// World units of one line at characterSize 1 for a TextMesh font size: fontSize 0 draws one
// unit per line, fontSize N draws N / kTextMeshUnitFontSize units.
constexpr float kTextMeshUnitFontSize = 10.0f;
float TextMeshLineHeight(const TextMesh& text);

// The glyphs of a TextMesh laid out in the object's local XY plane (x right, y up, readable
// from -Z), anchored and aligned as the component says, then moved into the world by
// `localToWorld`. uv are atlas coordinates of `font`.
void BuildTextMesh(const TextMesh& text, const GlFont& font, const glm::mat4& localToWorld,
                   std::vector<StyledGlyph>& scratch, std::vector<WorldVertex>& out);

}  // namespace Platform

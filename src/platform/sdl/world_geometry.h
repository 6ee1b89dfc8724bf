#pragma once
// The geometry the renderer rebuilds on the CPU every frame, in world space: camera-facing
// ribbons for line renderers, glyph quads for 3D text, billboards for particles. Pure
// functions over plain data (no GL), so tests can check them without a window. Builders
// append triangles (three vertices each, no index buffer) to `out`, billboards append quads'
// corners; all reuse the caller's scratch, so a frame allocates nothing once the buffers have
// grown.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh/text_mesh.h"
#include "platform/render/rich_text.h"

namespace Platform {

class GlFont;
struct Particle;

struct WorldVertex {
  // Left uninitialised by default: a builder that makes room for many vertices at once
  // writes every one of them, and zeroing them first would cost as much again.
  WorldVertex() {}
  WorldVertex(const glm::vec3& p, const glm::vec2& t, const glm::u8vec4& c) : position(p), uv(t), color(c) {}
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
// its size wide, turned by its rotation about the view axis, in its colour; uv 0..1. Unlike
// the other builders these append four corners per quad (bottom-left, bottom-right,
// top-right, top-left), not triangles: they are drawn through the shared index pattern of
// AppendQuadIndices, which writes a third less per particle than a triangle list.
void BuildBillboards(std::span<const Particle> particles, const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                     std::vector<WorldVertex>& out);
// Extends `out` (a list of whole quads' indices) to `quads` quads of four corners each:
// 0 1 2, 0 2 3, then the same four corners on.
void AppendQuadIndices(size_t quads, std::vector<uint32_t>& out);

// World units of one line at characterSize 1 for a TextMesh font size: fontSize 0 draws one
// unit per line, fontSize N draws N / kTextMeshUnitFontSize units.
constexpr float kTextMeshUnitFontSize = 10.0f;
float TextMeshLineHeight(const TextMesh& text);

// The glyphs of a TextMesh laid out in the object's local XY plane (x right, y up, readable
// from -Z), anchored and aligned as the component says, then moved into the world by
// `localToWorld`. uv are atlas coordinates of `font`.
void BuildTextMesh(const TextMesh& text, const GlFont& font, const glm::mat4& localToWorld,
                   std::vector<StyledGlyph>& scratch, std::vector<WorldVertex>& out);

// BuildTextMesh with the layout kept between frames: a text is laid out again only when its
// string, font, size, spacing, colour, anchor, alignment or rich-text flag changed (or the
// font was loaded again); otherwise the kept quads are only moved into the world, and not even
// that while the object stays where it was. Entries are
// held by the component's id, and those not drawn since the last EndFrame are dropped then.
class TextMeshGlyphCache {
 public:
  // Appends exactly what BuildTextMesh would.
  void Append(const TextMesh& text, const GlFont& font, const glm::mat4& localToWorld, std::vector<WorldVertex>& out);
  void EndFrame();
  size_t size() const { return _entries.size(); }
  uint64_t layouts() const { return _layouts; }  // layouts computed since construction

 private:
  struct Style {
    std::string text, font;
    int fontSize;
    float characterSize, lineSpacing;
    glm::vec4 color;
    TextAnchor anchor;
    TextAlignment alignment;
    bool richText;
    const GlFont* atlas;
    uint32_t atlasTexture;  // a reloaded font is a new atlas
    bool operator==(const Style&) const = default;
  };
  struct Entry {
    Style style;
    std::vector<WorldVertex> local;  // in the object's local space
    std::vector<WorldVertex> world;  // `local` moved by placedAt
    glm::mat4 placedAt{1.0f};
    bool used = false;
  };
  std::unordered_map<uint64_t, Entry> _entries;
  std::vector<StyledGlyph> _glyphs;
  uint64_t _layouts = 0;
};

}  // namespace Platform

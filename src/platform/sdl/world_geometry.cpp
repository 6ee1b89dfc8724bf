#include "platform/sdl/world_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/particles/particle_system.h"
#include "platform/sdl/gl_font.h"

namespace Platform {

glm::u8vec4 PackColour(const glm::vec4& c) {
  glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
  // NaN fails every comparison in clamp and would convert to anything: read it as 0.
  for (int i = 0; i < 4; ++i)
    if (!(v[i] >= 0.0f)) v[i] = 0.0f;
  return glm::u8vec4(v);
}

namespace {

void Triangle(std::vector<WorldVertex>& out, const WorldVertex& a, const WorldVertex& b, const WorldVertex& c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

// Two triangles over the corners in order (either winding: these draw without culling).
void Quad(std::vector<WorldVertex>& out, const WorldVertex& a, const WorldVertex& b, const WorldVertex& c,
          const WorldVertex& d) {
  Triangle(out, a, b, c);
  Triangle(out, a, c, d);
}

}  // namespace

void BuildRibbon(std::span<const glm::vec3> input, const RibbonStyle& style, const glm::vec3& eye,
                 std::vector<WorldVertex>& out) {
  const size_t n = input.size();
  if (n < 2) return;
  const size_t count = style.loop ? n + 1 : n;  // a loop repeats the first point at the end
  auto point = [&](size_t i) -> const glm::vec3& { return input[i % n]; };

  float total = 0;
  for (size_t i = 1; i < count; ++i) total += glm::length(point(i) - point(i - 1));
  if (!(total > 1e-6f)) return;

  glm::vec3 lastSide(0.0f);
  float travelled = 0;
  WorldVertex prevLeft{}, prevRight{};
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) travelled += glm::length(point(i) - point(i - 1));
    const glm::vec3& p = point(i);
    // The tangent across both neighbours smooths the joints; ends use their one segment.
    glm::vec3 before = i > 0 ? point(i - 1) : (style.loop ? point(n - 1) : p);
    glm::vec3 after = i + 1 < count ? point(i + 1) : (style.loop ? point(1) : p);
    glm::vec3 tangent = after - before;
    glm::vec3 toEye = eye - p;
    glm::vec3 side = glm::cross(tangent, toEye);
    float len = glm::length(side);
    // Looking straight down the line, or at a repeated point: keep the last good side.
    side = len > 1e-8f ? side / len : lastSide;
    lastSide = side;

    float t = travelled / total;
    float width = glm::mix(style.startWidth, style.endWidth, t);
    glm::u8vec4 colour = PackColour(glm::mix(style.startColor, style.endColor, t));
    glm::vec3 half = side * (width * 0.5f);
    WorldVertex left{p - half, {t, 0.0f}, colour};
    WorldVertex right{p + half, {t, 1.0f}, colour};
    if (i > 0) Quad(out, prevLeft, prevRight, right, left);
    prevLeft = left;
    prevRight = right;
  }
}

void BuildBillboards(std::span<const Particle> particles, const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                     std::vector<WorldVertex>& out) {
  // Written through a pointer into room made once (and trimmed after): no per-vertex
  // capacity checks, and no zeroing first (WorldVertex leaves itself uninitialised).
  // Unturned particles, the usual case, skip the sine.
  const size_t first = out.size();
  out.resize(first + particles.size() * 4);
  WorldVertex* v = out.data() + first;
  for (const Particle& p : particles) {
    const float half = p.size * 0.5f;
    if (!(half > 0.0f)) continue;
    glm::vec3 right, up;
    if (p.rotation == 0.0f) {
      right = cameraRight * half;
      up = cameraUp * half;
    } else {
      const float a = glm::radians(p.rotation);
      const float c = std::cos(a), s = std::sin(a);
      right = (cameraRight * c + cameraUp * s) * half;
      up = (cameraUp * c - cameraRight * s) * half;
    }
    const glm::u8vec4 colour = PackColour(p.color);
    v[0] = {p.position - right - up, {0, 0}, colour};
    v[1] = {p.position + right - up, {1, 0}, colour};
    v[2] = {p.position + right + up, {1, 1}, colour};
    v[3] = {p.position - right + up, {0, 1}, colour};
    v += 4;
  }
  out.resize(static_cast<size_t>(v - out.data()));
}

void AppendQuadIndices(size_t quads, std::vector<uint32_t>& out) {
  for (uint32_t q = static_cast<uint32_t>(out.size() / 6), n = static_cast<uint32_t>(quads); q < n; ++q) {
    const uint32_t k = q * 4;
    out.insert(out.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
  }
}

float TextMeshLineHeight(const TextMesh& text) {
  float size = text.fontSize > 0 ? static_cast<float>(text.fontSize) / kTextMeshUnitFontSize : 1.0f;
  return text.characterSize * size;
}

namespace {

// The glyph quads of a TextMesh, each corner placed by `place` from the local XY plane.
template <class Place>
void LayoutTextMesh(const TextMesh& text, const GlFont& font, std::vector<StyledGlyph>& glyphs,
                    std::vector<WorldVertex>& out, Place place) {
  if (!font.loaded() || text.text.empty()) return;
  ParseRichText(text.text, text.richText, text.color, glyphs);
  if (glyphs.empty()) return;

  // Layout in the font's baked pixels, then one scale to world units.
  const float lineHeight = font.LineHeight(static_cast<float>(font.bakeSize()));
  const float ascent = font.Ascent(static_cast<float>(font.bakeSize()));
  if (!(lineHeight > 0.0f)) return;
  const float pitch = lineHeight * text.lineSpacing;
  const float scale = TextMeshLineHeight(text) / lineHeight;

  int lines = 1;
  float blockWidth = 0, lineWidth = 0;
  for (const StyledGlyph& g : glyphs) {
    if (g.codepoint == '\n') {
      blockWidth = std::max(blockWidth, lineWidth);
      lineWidth = 0;
      ++lines;
    } else if (const GlFont::Glyph* glyph = font.Find(g.codepoint)) {
      lineWidth += glyph->advance;
    }
  }
  blockWidth = std::max(blockWidth, lineWidth);
  const float blockHeight = lineHeight + static_cast<float>(lines - 1) * pitch;

  const int anchor = static_cast<int>(text.anchor);
  const float column = static_cast<float>(anchor % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const float row = static_cast<float>(anchor / 3) * 0.5f;     // 0 upper, 0.5 middle, 1 lower
  const float left = -blockWidth * column;
  const float top = blockHeight * row;
  const float align = static_cast<float>(static_cast<int>(text.alignment)) * 0.5f;

  auto world = [&](float x, float y) { return place(x * scale, y * scale); };

  size_t lineStart = 0;
  int lineIndex = 0;
  while (lineStart <= glyphs.size()) {
    size_t lineEnd = lineStart;
    float width = 0;
    for (; lineEnd < glyphs.size() && glyphs[lineEnd].codepoint != '\n'; ++lineEnd)
      if (const GlFont::Glyph* glyph = font.Find(glyphs[lineEnd].codepoint)) width += glyph->advance;
    float x = left + (blockWidth - width) * align;
    float baseline = top - ascent - static_cast<float>(lineIndex) * pitch;
    for (size_t k = lineStart; k < lineEnd; ++k) {
      const GlFont::Glyph* g = font.Find(glyphs[k].codepoint);
      if (!g) continue;
      if (g->size.x > 0 && g->size.y > 0) {
        float x0 = x + g->bearing.x, y1 = baseline + g->bearing.y;
        float x1 = x0 + g->size.x, y0 = y1 - g->size.y;
        glm::u8vec4 colour = PackColour(glyphs[k].color);
        // Atlas rows run top-down from the glyph's top.
        WorldVertex a{world(x0, y0), {g->uvMin.x, g->uvMax.y}, colour};
        WorldVertex b{world(x1, y0), {g->uvMax.x, g->uvMax.y}, colour};
        WorldVertex c{world(x1, y1), {g->uvMax.x, g->uvMin.y}, colour};
        WorldVertex d{world(x0, y1), {g->uvMin.x, g->uvMin.y}, colour};
        Quad(out, a, b, c, d);
      }
      x += g->advance;
    }
    lineStart = lineEnd + 1;
    ++lineIndex;
  }
}

}  // namespace

void BuildTextMesh(const TextMesh& text, const GlFont& font, const glm::mat4& localToWorld,
                   std::vector<StyledGlyph>& glyphs, std::vector<WorldVertex>& out) {
  LayoutTextMesh(text, font, glyphs, out,
                 [&](float x, float y) { return glm::vec3(localToWorld * glm::vec4(x, y, 0.0f, 1.0f)); });
}

void TextMeshGlyphCache::Append(const TextMesh& text, const GlFont& font, const glm::mat4& localToWorld,
                                std::vector<WorldVertex>& out) {
  if (!font.loaded() || text.text.empty()) return;
  Entry& entry = _entries[text.id()];
  entry.used = true;
  // Compared field by field before anything is copied: an unchanged text costs one string
  // comparison.
  const Style& kept = entry.style;
  const bool same = kept.atlas == &font && kept.atlasTexture == font.texture() && kept.fontSize == text.fontSize &&
                    kept.characterSize == text.characterSize && kept.lineSpacing == text.lineSpacing &&
                    kept.color == text.color && kept.anchor == text.anchor && kept.alignment == text.alignment &&
                    kept.richText == text.richText && kept.text == text.text && kept.font == text.font;
  if (!same) {
    entry.style = Style{text.text,          text.font,  text.fontSize, text.characterSize,
                        text.lineSpacing,   text.color, text.anchor,   text.alignment,
                        text.richText,      &font,      font.texture()};
    entry.local.clear();
    LayoutTextMesh(text, font, _glyphs, entry.local, [](float x, float y) { return glm::vec3(x, y, 0.0f); });
    entry.world.clear();
    ++_layouts;
  }
  // Still where it was: the world vertices of the last frame are the answer.
  if (entry.world.size() != entry.local.size() || entry.placedAt != localToWorld) {
    entry.world.resize(entry.local.size());
    // The glyphs lie in the local XY plane, so the full product with (x, y, 0, 1) reduces to
    // the two axes and the origin; summed in the order the full product sums them, so the
    // result is the same to the bit.
    const glm::vec4 ax = localToWorld[0], ay = localToWorld[1], origin = localToWorld[2] * 0.0f + localToWorld[3];
    for (size_t i = 0; i < entry.local.size(); ++i) {
      const WorldVertex& v = entry.local[i];
      entry.world[i] = {glm::vec3((ax * v.position.x + ay * v.position.y) + origin), v.uv, v.color};
    }
    entry.placedAt = localToWorld;
  }
  out.insert(out.end(), entry.world.begin(), entry.world.end());
}

void TextMeshGlyphCache::EndFrame() {
  std::erase_if(_entries, [](auto& kv) { return !kv.second.used; });
  for (auto& [id, entry] : _entries) entry.used = false;
}

}  // namespace Platform

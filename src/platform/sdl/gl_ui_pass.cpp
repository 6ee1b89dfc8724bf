/*
 * Turns a UI draw list into one array of triangles plus a list of batches, then draws the batches
 * in order. Build writes the vertices of each command and lets Append either extend the last batch
 * or open a new one; Draw calls Build, uploads the array and issues one draw call for each batch,
 * switching texture, scissor and coverage as it goes. Batches refer to vertices by index range, so
 * both lists are rebuilt together. Init must have succeeded for anything to reach the screen.
 */
#include "platform/sdl/gl_ui_pass.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/sdl/gl_texture_cache.h"
#include "platform/sdl/world_geometry.h"

namespace Platform {

namespace {

// Pixels become clip coordinates: on a screen 1280 wide, x = 0 gives -1, 640 gives 0 and 1280
// gives 1. Both spaces have y up, so nothing is flipped.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In coverage mode the red channel becomes the alpha of a white texel, so the vertex colour alone
// decides the tint.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uCoverage;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uCoverage > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = t * vColor;
}
)";

// The rectangles count only when both sides are clipped; two unclipped ones match whatever their
// rectangles hold.
bool SameClip(const UiBatch& b, const UI::UIDrawCommand& c) {
  return b.hasClip == c.hasClip && (!c.hasClip || b.clip == c.clip);
}

}  // namespace

GlUiPass::~GlUiPass() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_vbo) glDeleteBuffers(1, &_vbo);
}

bool GlUiPass::Init() {
  _ready = _shader.Build("ui", kUiVertex, kUiFragment);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised, so a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  return _ready;
}

// Expects the command's vertices to be at the end of _vertices already, from firstVertex on. That
// makes them follow directly on the last batch, so merging only raises its count: 6 vertices plus
// 6 more become one run of 12. Only the last batch is tried, because joining an earlier one would
// change the drawing order.
void GlUiPass::Append(GLuint texture, bool coverage, const UI::UIDrawCommand& c, size_t firstVertex) {
  GLsizei count = static_cast<GLsizei>(_vertices.size() - firstVertex);
  if (count == 0) return;
  if (_batching && !_batches.empty()) {
    UiBatch& last = _batches.back();
    if (last.texture == texture && last.coverage == coverage && SameClip(last, c)) {
      last.count += count;
      return;
    }
  }
  UiBatch b;
  b.texture = texture;
  b.coverage = coverage;
  b.hasClip = c.hasClip;
  b.clip = c.clip;
  b.first = static_cast<GLint>(firstVertex);
  b.count = count;
  _batches.push_back(b);
}

void GlUiPass::Build(Engine& engine, const UI::UIDrawList& list, GlTextureCache& textures, const GlFont& font) {
  _vertices.clear();
  _batches.clear();
  // What plain images sample: the atlas's full-coverage block, or without a font plain white.
  const GLuint plainTexture = font.loaded() ? font.texture() : textures.white();
  const bool plainCoverage = font.loaded();
  const glm::vec2 plainUv = font.loaded() ? font.whiteUv() : glm::vec2(0.5f);

  for (const UI::UIDrawCommand& c : list.commands) {
    const glm::u8vec4 colour = PackColour(c.color);
    const size_t first = _vertices.size();
    if (c.kind == UI::UIDrawKind::Image) {
      GLuint texture = c.sprite.empty() ? 0 : textures.Sprite(engine, c.sprite);
      const bool plain = texture == 0;
      _geometry.clear();
      UI::BuildImageGeometry(c, _geometry);
      // A plain image puts the same uv on all its vertices, so whatever its shape it samples a
      // single spot.
      for (const UI::UIVertex& v : _geometry) _vertices.push_back({v.position, plain ? plainUv : v.uv, colour});
      Append(plain ? plainTexture : texture, plain ? plainCoverage : false, c, first);
    } else {
      if (!font.loaded()) continue;
      for (const UI::TextLine& line : c.lines) {
        _quads.clear();
        font.Layout(line.text, c.fontSize, line.origin, _quads);
        // Six vertices a glyph, since the batches are drawn without indices; the two triangles
        // share the diagonal from a to cc.
        for (const GlyphQuad& q : _quads) {
          UiVertex a{q.min, q.uvMin, colour};
          UiVertex b{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, colour};
          UiVertex cc{q.max, q.uvMax, colour};
          UiVertex d{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, colour};
          _vertices.insert(_vertices.end(), {a, b, cc, a, cc, d});
        }
      }
      Append(font.texture(), true, c, first);
    }
  }
}

void GlUiPass::Draw(Engine& engine, const UI::UIDrawList& list, glm::ivec2 size, GlTextureCache& textures,
                    const GlFont& font) {
  Build(engine, list, textures, font);
  if (!_ready || _vertices.empty()) return;

  const size_t bytes = _vertices.size() * sizeof(UiVertex);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // At least doubling keeps growth rare: from 1000 bytes, a need of 1200 gives 2000 and a need of
  // 5000 gives 5000.
  if (bytes > _capacity) _capacity = std::max(bytes, _capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);  // orphan last frame's
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());

  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that an opaque target stays opaque: 0.5 drawn over 1 gives
  // 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  _shader.Use();
  _shader.Set("uScreen", glm::vec2(std::max(size.x, 1), std::max(size.y, 1)));
  _shader.Set("uTexture", 0);
  glBindVertexArray(_vao);
  bool scissor = false;
  for (const UiBatch& b : _batches) {
    if (b.hasClip) {
      if (!scissor) glEnable(GL_SCISSOR_TEST), scissor = true;
      // Edges are rounded, not sizes, so two clips that share an edge still meet without a gap or
      // an overlap.
      int x0 = static_cast<int>(std::lround(b.clip.min.x)), y0 = static_cast<int>(std::lround(b.clip.min.y));
      int x1 = static_cast<int>(std::lround(b.clip.max.x)), y1 = static_cast<int>(std::lround(b.clip.max.y));
      // A negative size is a GL error; an inverted rectangle becomes empty and hides its batch.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    glBindTexture(GL_TEXTURE_2D, b.texture);
    _shader.Set("uCoverage", b.coverage ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
  }
  // A scissor left on would also limit later clears and draws.
  if (scissor) glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace Platform

#pragma once
// The UI on top of the scene: the UI draw list in screen pixels (origin bottom-left, y up),
// depth ignored, alpha blended, in list order.
//
// Batching. Every command becomes triangles in one vertex stream, uploaded once a frame, and
// consecutive commands that sample the same texture under the same clip rect share one draw
// call. Plain images (no sprite, or one that could not be loaded) sample the font atlas's
// full-coverage block, so labels and the panels under them stay in one batch; a sprite with
// a picture of its own starts a batch. A clip rect is a scissor rect.

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/sdl/gl_font.h"
#include "platform/sdl/gl_shader.h"
#include "platform/ui/draw_list.h"

namespace Platform {

class Engine;
class GlTextureCache;

struct UiVertex {
  glm::vec2 position;  // pixels
  glm::vec2 uv;
  glm::u8vec4 color;
};
static_assert(sizeof(UiVertex) == 20, "uploaded as it is");

struct UiBatch {
  GLuint texture = 0;
  bool coverage = false;  // the texture is the font atlas: red is coverage
  bool hasClip = false;
  UI::Rect clip;
  GLint first = 0;
  GLsizei count = 0;
};

class GlUiPass {
 public:
  GlUiPass() = default;
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  // False (with the shader's log line) when the shader fails; the pass then draws nothing.
  bool Init();
  // Turns the list into vertices and batches (resolving sprites through the cache).
  void Build(Engine& engine, const UI::UIDrawList& list, GlTextureCache& textures, const GlFont& font);
  // Builds, uploads and draws over what is on screen.
  void Draw(Engine& engine, const UI::UIDrawList& list, glm::ivec2 size, GlTextureCache& textures, const GlFont& font);

  // Off: one draw call per command, the naive way (for measuring what batching saves).
  void SetBatching(bool on) { _batching = on; }

  const std::vector<UiBatch>& batches() const { return _batches; }
  const std::vector<UiVertex>& vertices() const { return _vertices; }

 private:
  void Append(GLuint texture, bool coverage, const UI::UIDrawCommand& command, size_t firstVertex);

  GlShader _shader;
  bool _ready = false;
  bool _batching = true;
  GLuint _vao = 0, _vbo = 0;
  size_t _capacity = 0;  // bytes
  std::vector<UiVertex> _vertices;
  std::vector<UiBatch> _batches;
  std::vector<UI::UIVertex> _geometry;
  std::vector<GlyphQuad> _quads;
};

}  // namespace Platform

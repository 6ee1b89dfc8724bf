#pragma once
// The 3D part of a frame, seen by the main camera:
//   1. collect   FrameCollector's walk (platform/render/frame_collector.h) decides what is
//                drawn, with which material colour, and the order of the blended items
//   2. opaque    meshes whose colour is opaque, depth written, back faces culled (unless the
//                material says otherwise), grouped by texture
//   3. blended   transparent meshes, lines, texts and particles in the collector's back to
//                front order, depth tested but not written
//
// Lighting: ambient + the light's colour × intensity × max(0, n · towards the light), and
// linear fog on the view depth (RenderSettings). Unlit materials skip the light; fog applies
// to everything but additive particles, which fade out instead.
//
// The main texture is the material's, with its offset and scale; an object with a
// PaintableTexture shows the paintable's surface as the main texture of its first slot
// instead, so a painted plate needs no texture asset of its own.
//
// Lines, texts and particles are rebuilt on the CPU each frame into one stream buffer; a 3D
// text's glyph layout is kept between frames while its text and style stay the same.
// Particles are four corners a quad, drawn through one static index pattern.

#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/frame_collector.h"
#include "platform/sdl/gl_shader.h"
#include "platform/sdl/world_geometry.h"

namespace Platform {

class Engine;
class GlFont;
class GlMeshCache;
class GlTextureCache;
struct GlMesh;

class GlScenePass {
 public:
  GlScenePass() = default;
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  // Compiles the shaders and makes the stream buffer; false (with the shader's log line)
  // when a shader fails, and the pass then draws nothing.
  bool Init();
  // Clears to the camera's background colour (`fallback` without a main camera) and draws.
  // `camera` replaces the main camera (off-screen captures), whose clear then keeps the
  // background's alpha; the window is always cleared opaque.
  void Draw(Engine& engine, glm::ivec2 size, const glm::vec4& fallback, GlMeshCache& meshes, GlTextureCache& textures,
            const GlFont& font, Camera* camera = nullptr);

  // What the last Draw did.
  struct Stats {
    int meshDraws = 0;
    int dynamicDraws = 0;
    int triangles = 0;
    int culled = 0;
  };
  const Stats& stats() const { return _stats; }
  // What the last Draw collected (valid until the scene changes).
  const FrameCollector& collector() const { return _collector; }

 private:
  struct MeshDraw {
    const GlMesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 uvTransform;  // scale xy, offset zw
    GLuint texture;
    bool lit;
    GLenum cull;            // GL_BACK, GL_FRONT, or 0 for none
  };
  enum class Blend : uint8_t { Alpha, Additive };
  struct DynamicDraw {
    GLint first;
    GLsizei count;
    GLuint texture;
    bool coverage;          // the texture is the font atlas: red is coverage
    Blend blend;
    glm::vec4 color;        // material tint
    bool quads = false;     // four corners a quad, drawn through the quad index pattern
  };

  bool ToDraw(const FrameMeshItem& item, GlMeshCache& meshes, GlTextureCache& textures, MeshDraw& out) const;
  DynamicDraw BuildDynamic(const FrameDynamicItem& item, Engine& engine, GlTextureCache& textures, const GlFont& font);
  void DrawMesh(const MeshDraw& draw);
  void SetCull(GLenum cull);

  GlShader _lit;
  GlShader _sprite;
  GLint _uModel = -1, _uNormalMatrix = -1, _uColor = -1, _uUvTransform = -1, _uLit = -1;  // per-draw uniforms of _lit
  bool _ready = false;
  GLuint _streamVao = 0, _streamVbo = 0;
  size_t _streamCapacity = 0;  // bytes
  GLuint _quadIbo = 0;         // the quad index pattern, bound to the stream's vertex array
  std::vector<uint32_t> _quadIndices;
  size_t _quadIndexQuads = 0;  // quads the uploaded pattern covers

  FrameCollector _collector;
  std::vector<MeshDraw> _opaque;
  std::vector<MeshDraw> _transparent;  // one per collected transparent item; mesh null: nothing to draw
  std::vector<DynamicDraw> _dynamic;  // one per collected dynamic item, in its order
  std::vector<WorldVertex> _vertices;
  std::vector<glm::vec3> _points;
  TextMeshGlyphCache _texts;
  GLenum _cull = GL_BACK;
  Stats _stats;
};

}  // namespace Platform

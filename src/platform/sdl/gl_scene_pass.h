#pragma once
// The 3D part of a frame, seen by the main camera:
//   1. collect   one walk over the active objects of every loaded scene: mesh renderers
//                (one draw per material slot), line renderers, 3D texts, particle systems,
//                the first active directional light
//   2. opaque    meshes whose colour is opaque, depth written, back faces culled
//   3. blended   transparent meshes, lines, texts and particles, back to front by the view
//                depth of their centre, depth tested but not written
//
// Lighting: ambient + the light's colour × intensity × max(0, n · towards the light), and
// linear fog on the view depth (RenderSettings). Shaders whose name holds "Unlit" skip the
// light; fog applies to everything but additive particles, which fade out instead.
//
// Materials. The main colour is "_BaseColor", else "_Color", else "_MainColor", else white.
// A material is transparent when that colour's alpha is below 1, its "_Surface" float is 1
// or its shader name holds "Transparent". "_Cull" (0 off, 1 front, 2 back) overrides the back
// face culling. The main texture is the material's, with its offset and scale; an object with
// a PaintableTexture shows the paintable's surface as the main texture of its first slot
// instead, so a painted plate needs no texture asset of its own.
//
// Lines, texts and particles are rebuilt on the CPU each frame into one stream buffer.

#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/sdl/gl_shader.h"
#include "platform/sdl/world_geometry.h"

namespace Platform {

class Camera;
class Component;
class Engine;
class GlFont;
class GlMeshCache;
class GlTextureCache;
class Material;
class SceneObject;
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

 private:
  enum Kind : uint8_t {
    kMeshRenderer = 1 << 0,
    kMeshFilter = 1 << 1,
    kLineRenderer = 1 << 2,
    kTextMesh = 1 << 3,
    kLight = 1 << 4,
    kPaintable = 1 << 5,
    kParticles = 1 << 6,
  };
  struct MeshDraw {
    const GlMesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 uvTransform;  // scale xy, offset zw
    GLuint texture;
    bool lit;
    GLenum cull;            // GL_BACK, GL_FRONT, or 0 for none
    float depth;            // view depth of the bounds centre
  };
  enum class Blend : uint8_t { Alpha, Additive };
  struct DynamicDraw {
    GLint first;
    GLsizei count;
    GLuint texture;
    bool coverage;          // the texture is the font atlas: red is coverage
    Blend blend;
    glm::vec4 color;        // material tint
    float depth;
  };
  struct BlendedItem {
    float depth;
    bool mesh;              // else dynamic
    uint32_t index;         // into _transparent or _dynamic
    uint32_t order;         // position in the walk
  };
  struct Frame {
    glm::mat4 view;
    glm::mat4 projection;
    glm::mat4 viewProjection;
    glm::vec3 eye;
    glm::vec3 right, up;
    glm::vec4 planes[6];    // frustum, inward normals
    int cullingMask;
  };

  uint8_t KindOf(Component& component);
  void Walk(SceneObject& object, Engine& engine, const Frame& frame, GlMeshCache& meshes, GlTextureCache& textures,
            const GlFont& font);
  void AddMeshDraws(SceneObject& object, Component& renderer, Component* filter, Component* paintable,
                    const Frame& frame, GlMeshCache& meshes, GlTextureCache& textures);
  void AddLine(Component& line, const Frame& frame, GlTextureCache& textures);
  void AddText(Component& text, const Frame& frame, const GlFont& font);
  void AddParticles(Component& system, Engine& engine, const Frame& frame, GlTextureCache& textures);
  void AddDynamic(size_t firstVertex, GLuint texture, bool coverage, Blend blend, const glm::vec4& color,
                  const glm::vec3& centre, const Frame& frame);
  void DrawMesh(const MeshDraw& draw);
  void SetCull(GLenum cull);

  GlShader _lit;
  GlShader _sprite;
  GLint _uModel = -1, _uNormalMatrix = -1, _uColor = -1, _uUvTransform = -1, _uLit = -1;  // per-draw uniforms of _lit
  bool _ready = false;
  GLuint _streamVao = 0, _streamVbo = 0;
  size_t _streamCapacity = 0;  // bytes

  std::unordered_map<std::type_index, uint8_t> _kinds;
  Component* _light = nullptr;
  std::vector<MeshDraw> _opaque;
  std::vector<MeshDraw> _transparent;
  std::vector<DynamicDraw> _dynamic;
  std::vector<BlendedItem> _blended;
  std::vector<WorldVertex> _vertices;
  std::vector<glm::vec3> _points;
  std::vector<StyledGlyph> _glyphs;
  GLenum _cull = GL_BACK;
  Stats _stats;
};

}  // namespace Platform

/*
 * Turns the collector's view of the scene into GL calls for one camera and one target. Draw clears
 * the target, resolves meshes, textures and stream vertices, then draws opaque meshes, and last
 * the blended list in the collector's order. Blended entries point by index into _transparent or
 * _dynamic, so those arrays must keep one slot for each collected item. Meshes draw from the mesh
 * cache's buffers with the lit shader; lines, texts and particles share one vertex buffer and the
 * sprite shader. Init must have built both shaders, otherwise Draw only clears.
 */
#include "platform/sdl/gl_scene_pass.h"

// Sections: shaders · items to GL draws (meshes, lines, texts, particles) · drawing.

#include <algorithm>
#include <span>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/mesh/line_renderer.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/text_mesh.h"
#include "platform/paint/paintable_texture.h"
#include "platform/particles/particle_system.h"
#include "platform/render/light.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sdl/gl_font.h"
#include "platform/sdl/gl_mesh_cache.h"
#include "platform/sdl/gl_texture_cache.h"

namespace Platform {

// ---------------------------------------------------------------------------------- shaders

namespace {

// Normals use their own matrix so that uneven scaling does not tilt them. uUvTransform holds scale
// in xy and offset in zw: uv (0.5, 0.5) with (2, 2, 0.25, 0) becomes (1.25, 1.0). The fog formula
// in the fragment shader needs vDepth to grow with distance ahead of the camera.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
  vec4 eye = uView * (uModel * vec4(aPosition, 1.0));
  vDepth = eye.z;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  gl_Position = uProjection * eye;
}
)";

// Light is ambient plus one directional term. A normal too short to normalise is replaced by
// straight up, and back faces flip theirs, so both sides of an unculled surface are lit. uFog
// holds start, end and an on switch: with start 10 and end 30, depth 20 gives f = 0.5, half
// surface colour and half fog. The 1e-4 floor avoids dividing by zero when start equals end.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
  vec3 rgb = base.rgb;
  if (uLit > 0.5) {
    float len = length(vNormal);
    vec3 n = len > 1e-6 ? vNormal / len : vec3(0.0, 1.0, 0.0);
    if (!gl_FrontFacing) n = -n;
    rgb *= uAmbient + uLightColor * max(dot(n, uLightDirection), 0.0);
  }
  if (uFog.z > 0.5) {
    float f = clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    rgb = mix(uFogColor, rgb, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

// Positions arrive already in world space, so there is no model matrix. That lets items with
// different transforms sit in one vertex buffer.
const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
  vec4 eye = uView * vec4(aPosition, 1.0);
  vDepth = eye.z;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * eye;
}
)";

// With uCoverage on, the texture's red channel becomes the alpha of plain white, which is how the
// single-channel font atlas takes the text's colour. Additive items fade towards black in fog
// rather than towards the fog colour, because black adds nothing; mixing in fog colour would make
// distant particles brighten the picture.
const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uCoverage;
uniform float uAdditive;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uCoverage > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
  vec4 c = t * vColor * uColor;
  if (uFog.z > 0.5) {
    float f = clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    c.rgb = uAdditive > 0.5 ? c.rgb * f : mix(uFogColor, c.rgb, f);
  }
  fragColor = c;
}
)";

constexpr GLuint kStreamPosition = 0, kStreamUv = 1, kStreamColor = 2;

// Returns 0 for no culling, which SetCull reads as a request to turn the GL state off. A value
// outside the enum falls through to back-face culling.
GLenum GlCull(FaceCull cull) {
  switch (cull) {
    case FaceCull::None: return 0;
    case FaceCull::Front: return GL_FRONT;
    case FaceCull::Back: break;
  }
  return GL_BACK;
}

}  // namespace

GlScenePass::~GlScenePass() {
  if (_streamVao) glDeleteVertexArrays(1, &_streamVao);
  if (_streamVbo) glDeleteBuffers(1, &_streamVbo);
  if (_quadIbo) glDeleteBuffers(1, &_quadIbo);
}

bool GlScenePass::Init() {
  // Both shaders are built before the results are combined, so a failure of the first does not
  // skip the second.
  bool lit = _lit.Build("lit", kLitVertex, kLitFragment);
  bool sprite = _sprite.Build("sprite", kSpriteVertex, kSpriteFragment);
  _ready = lit && sprite;
  if (!_ready) return false;
  // These locations are looked up once because DrawMesh sets them for each mesh; the per-frame
  // uniforms are set by name in Draw.
  _uModel = _lit.Uniform("uModel");
  _uNormalMatrix = _lit.Uniform("uNormalMatrix");
  _uColor = _lit.Uniform("uColor");
  _uUvTransform = _lit.Uniform("uUvTransform");
  _uLit = _lit.Uniform("uLit");

  glGenVertexArrays(1, &_streamVao);
  glGenBuffers(1, &_streamVbo);
  glGenBuffers(1, &_quadIbo);
  glBindVertexArray(_streamVao);
  // The element buffer binding is recorded in the vertex array bound just above. The array buffer
  // is recorded by each glVertexAttribPointer call, so it must be bound before them.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
  glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
  const GLsizei stride = sizeof(WorldVertex);
  glEnableVertexAttribArray(kStreamPosition);
  glVertexAttribPointer(kStreamPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldVertex, position)));
  glEnableVertexAttribArray(kStreamUv);
  glVertexAttribPointer(kStreamUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(WorldVertex, uv)));
  glEnableVertexAttribArray(kStreamColor);
  // Colour bytes are normalised on the way in: 255 reaches the shader as 1.0.
  glVertexAttribPointer(kStreamColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldVertex, color)));
  glBindVertexArray(0);
  return _ready;
}

// --------------------------------------------------------------------- items to GL draws

bool GlScenePass::ToDraw(const FrameMeshItem& item, GlMeshCache& meshes, GlTextureCache& textures, MeshDraw& d) const {
  // The pointer kept in the draw stays valid while further meshes are added to the cache, and no
  // sweep of the mesh cache runs inside this pass.
  const GlMesh* gl = meshes.Get(*item.mesh);
  if (!gl) return false;
  d = MeshDraw{gl, item.model, item.color, item.uvTransform, textures.white(), item.lit, GlCull(item.cull)};
  // The texture starts as plain white, which leaves the item's colour unchanged. A material's main
  // texture replaces it, and a paintable texture replaces either.
  if (item.material && item.material->mainTexture()) d.texture = textures.Get(item.material->mainTexture());
  if (item.paintable) d.texture = textures.Get(*item.paintable);
  return true;
}

// Appends the item's vertices to the shared _vertices and returns the range they fill. The range
// is worked out from the size before and after, so an item that adds nothing gets count 0 and is
// skipped when drawing.
GlScenePass::DynamicDraw GlScenePass::BuildDynamic(const FrameDynamicItem& item, Engine& engine,
                                                   GlTextureCache& textures, const GlFont& font) {
  const size_t first = _vertices.size();
  DynamicDraw d{static_cast<GLint>(first), 0, textures.white(), false, Blend::Alpha, item.tint};
  switch (item.kind) {
    case FrameDynamicKind::Line: {
      LineRenderer& line = item.line();
      std::span<const glm::vec3> points = line.positions;
      // Local points are moved to world space in a reused buffer. The span is taken after the
      // buffer is filled, since growing the vector could move its storage.
      if (!line.useWorldSpace) {
        _points.clear();
        for (const glm::vec3& p : line.positions) _points.push_back(line.transform().TransformPoint(p));
        points = _points;
      }
      RibbonStyle style;
      style.startWidth = line.startWidth * line.widthMultiplier;
      style.endWidth = line.endWidth * line.widthMultiplier;
      style.startColor = line.startColor;
      style.endColor = line.endColor;
      style.loop = line.loop;
      BuildRibbon(points, style, _collector.view().eye, _vertices);
      if (item.material && item.material->mainTexture()) d.texture = textures.Get(item.material->mainTexture());
      break;
    }
    case FrameDynamicKind::Text: {
      // Without a font the item keeps its slot with count 0, so the indices of later items still
      // match.
      if (!font.loaded()) break;
      TextMesh& text = item.text();
      _texts.Append(text, font, text.transform().localToWorldMatrix(), _vertices);
      d.texture = font.texture();
      d.coverage = true;
      break;
    }
    case FrameDynamicKind::Particles: {
      ParticleSystem& system = item.particles();
      BuildBillboards(system.particles(), _collector.view().right, _collector.view().up, _vertices);
      // An empty name, or a sprite lookup that yields 0, falls back to the soft dot.
      GLuint texture = system.texture.empty() ? 0 : textures.Sprite(engine, system.texture);
      d.texture = texture ? texture : textures.softDot();
      d.blend = system.blend == ParticleBlend::Additive ? Blend::Additive : Blend::Alpha;
      d.quads = true;
      break;
    }
  }
  d.count = static_cast<GLsizei>(_vertices.size() - first);
  return d;
}

// ---------------------------------------------------------------------------------- drawing

void GlScenePass::SetCull(GLenum cull) {
  if (cull == _cull) return;
  if (cull == 0) {
    glDisable(GL_CULL_FACE);
  } else {
    if (_cull == 0) glEnable(GL_CULL_FACE);
    glCullFace(cull);
  }
  _cull = cull;
}

// Needs the lit shader in use and a non-null d.mesh. It leaves its own vertex array bound and may
// change culling, which the sprite path in Draw has to undo.
void GlScenePass::DrawMesh(const MeshDraw& d) {
  // The inverse transpose keeps normals perpendicular under uneven scale: a model scale of (2, 1,
  // 1) scales normals by (0.5, 1, 1), and the shader normalises the result.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
  glUniformMatrix4fv(_uModel, 1, GL_FALSE, &d.model[0][0]);
  glUniformMatrix3fv(_uNormalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  glUniform4fv(_uColor, 1, &d.color[0]);
  glUniform4fv(_uUvTransform, 1, &d.uvTransform[0]);
  glUniform1f(_uLit, d.lit ? 1.0f : 0.0f);
  glBindTexture(GL_TEXTURE_2D, d.texture);
  SetCull(d.cull);
  glBindVertexArray(d.mesh->vao);
  glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  ++_stats.meshDraws;
  _stats.triangles += d.mesh->indexCount / 3;
}

void GlScenePass::Draw(Engine& engine, glm::ivec2 size, const glm::vec4& fallback, GlMeshCache& meshes,
                       GlTextureCache& textures, const GlFont& font, Camera* offscreen) {
  _stats = Stats{};
  const bool seen = _collector.Collect(engine, offscreen);
  glm::vec4 clear = seen ? _collector.camera()->backgroundColor : fallback;
  // glClear obeys the scissor test and the write masks, so these are reset first; a depth mask
  // left off would keep the old depth values.
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The main view is always cleared opaque. An off-screen camera keeps its background's alpha, so
  // its picture can have a see-through background.
  glClearColor(clear.x, clear.y, clear.z, offscreen ? clear.w : 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The clear has already happened, so with no camera or no shaders the target shows a flat colour
  // instead of old content.
  if (!_ready || !seen) return;
  const FrameView& frame = _collector.view();
  _stats.culled = _collector.culled();

  _opaque.clear();
  _dynamic.clear();
  _vertices.clear();
  MeshDraw draw;
  for (const FrameMeshItem& item : _collector.opaque())
    if (ToDraw(item, meshes, textures, draw)) _opaque.push_back(draw);
  // Resolved before any state is set: a first upload binds buffers and textures of its own.
  _transparent.clear();
  for (const FrameMeshItem& item : _collector.transparent()) {
    // An empty mesh still takes a slot, marked by a null mesh. Dropping it would shift every later
    // index used by the blended list.
    if (!ToDraw(item, meshes, textures, draw)) draw.mesh = nullptr;
    _transparent.push_back(draw);
  }
  for (const FrameDynamicItem& item : _collector.dynamic()) _dynamic.push_back(BuildDynamic(item, engine, textures, font));
  _texts.EndFrame();

  const RenderSettings& settings = RenderSettings::Current();
  // Without a light the colour stays black, so lit meshes get ambient light alone. The direction
  // is negated because the shader wants the way towards the light.
  glm::vec3 lightDirection(0, 1, 0), lightColour(0.0f);
  if (Light* light = _collector.light()) {
    lightDirection = -light->transform().forward();
    lightColour = glm::vec3(light->color) * light->intensity;
  }
  const glm::vec3 fog(settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f);

  // Other passes may have changed this state, so it is set in full, and _cull is set to match.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  _cull = GL_BACK;
  glActiveTexture(GL_TEXTURE0);

  _lit.Use();
  _lit.Set("uView", frame.view);
  _lit.Set("uProjection", frame.projection);
  _lit.Set("uTexture", 0);
  _lit.Set("uLightDirection", lightDirection);
  _lit.Set("uLightColor", lightColour);
  _lit.Set("uAmbient", glm::vec3(settings.ambientColor));
  _lit.Set("uFog", fog);
  _lit.Set("uFogColor", glm::vec3(settings.fogColor));
  // Opaque draws grouped by texture: fewer binds, and the order among opaque draws does not
  // change what the depth test keeps.
  std::sort(_opaque.begin(), _opaque.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.texture < b.texture; });
  for (const MeshDraw& d : _opaque) DrawMesh(d);

  const std::vector<FrameBlendedItem>& blended = _collector.blended();
  // Returning here is fine for later passes: blending is still off and depth writes are still on.
  if (blended.empty()) {
    glBindVertexArray(0);
    return;
  }
  if (!_vertices.empty()) {
    size_t bytes = _vertices.size() * sizeof(WorldVertex);
    glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
    // Grows to at least double: with capacity 600, a need of 1000 bytes gives 1200. Respecifying
    // the storage lets the driver finish earlier draws from the old memory, such as those of a
    // camera drawn just before, without making this upload wait.
    if (bytes > _streamCapacity) _streamCapacity = std::max(bytes, _streamCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_streamCapacity), nullptr, GL_STREAM_DRAW);  // orphan
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
  }
  // The largest single draw decides the index count, not the sum, because each quad draw starts at
  // index 0 and shifts to its own vertices with a base vertex.
  size_t quads = 0;
  for (const DynamicDraw& d : _dynamic)
    if (d.quads) quads = std::max(quads, static_cast<size_t>(d.count / 4));
  if (quads > _quadIndexQuads) {
    _quadIndexQuads = std::max(quads, _quadIndexQuads * 2);
    AppendQuadIndices(_quadIndexQuads, _quadIndices);
    // The vertex array must be bound first, since the element buffer binding belongs to whichever
    // array is current.
    glBindVertexArray(_streamVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quadIndices.size() * sizeof(uint32_t)),
                 _quadIndices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
  }

  _sprite.Use();
  _sprite.Set("uView", frame.view);
  _sprite.Set("uProjection", frame.projection);
  _sprite.Set("uTexture", 0);
  _sprite.Set("uFog", fog);
  _sprite.Set("uFogColor", glm::vec3(settings.fogColor));

  glEnable(GL_BLEND);
  // Blended items are still tested against opaque depth but write none, so they do not hide one
  // another; the order of the list decides how they layer.
  glDepthMask(GL_FALSE);
  // Left null although the sprite shader is in use, so the first dynamic item still binds the
  // stream vertex array and turns culling off.
  const GlShader* current = nullptr;
  Blend blend = Blend::Alpha;
  // Alpha uses a source factor of one, so coverage adds up properly: 0.5 over an empty target
  // stores 0.5, where a source-alpha factor would store 0.25. The additive mode below leaves the
  // target's alpha untouched.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const FrameBlendedItem& item : blended) {
    if (item.mesh ? !_transparent[item.index].mesh : _dynamic[item.index].count == 0) continue;
    Blend wanted = item.mesh ? Blend::Alpha : _dynamic[item.index].blend;
    if (wanted != blend) {
      if (wanted == Blend::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      blend = wanted;
    }
    if (item.mesh) {
      if (current != &_lit) _lit.Use(), current = &_lit;
      DrawMesh(_transparent[item.index]);
      continue;
    }
    // Runs again after each mesh, because DrawMesh binds another vertex array and may turn culling
    // on. Neighbouring dynamic items share this setup.
    if (current != &_sprite) {
      _sprite.Use();
      current = &_sprite;
      glBindVertexArray(_streamVao);
      SetCull(0);
    }
    const DynamicDraw& d = _dynamic[item.index];
    _sprite.Set("uColor", d.color);
    _sprite.Set("uCoverage", d.coverage ? 1.0f : 0.0f);
    _sprite.Set("uAdditive", d.blend == Blend::Additive ? 1.0f : 0.0f);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    if (d.quads) {
      // Four vertices make two triangles through 6 indices: a count of 8 gives 2 quads, 12 indices
      // and 4 triangles, hence count / 2 in the stats.
      glDrawElementsBaseVertex(GL_TRIANGLES, d.count / 4 * 6, GL_UNSIGNED_INT, nullptr, d.first);
      _stats.triangles += d.count / 2;
    } else {
      glDrawArrays(GL_TRIANGLES, d.first, d.count);
      _stats.triangles += d.count / 3;
    }
    ++_stats.dynamicDraws;
  }
  // Depth writes and blending go back to the state the opaque stage had, the same state the early
  // return above leaves behind.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace Platform

#include "platform/sdl/gl_scene_pass.h"

// Sections: shaders · collection (walk, meshes, lines, texts, particles) · drawing.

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

// "_BaseColor", else "_Color", else "_MainColor", else white.
glm::vec4 MainColour(const Material& m) {
  const auto& colours = m.colors();
  for (const char* name : {"_BaseColor", "_Color", "_MainColor"})
    if (auto it = colours.find(name); it != colours.end()) return it->second;
  return glm::vec4(1.0f);
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

bool IsTransparent(const Material& m, const glm::vec4& colour) {
  if (colour.w < 0.999f) return true;
  const auto& floats = m.floats();
  if (auto it = floats.find("_Surface"); it != floats.end() && it->second > 0.5f) return true;
  return Contains(m.shader(), "Transparent");
}

GLenum CullOf(const Material& m) {
  const auto& floats = m.floats();
  auto it = floats.find("_Cull");
  if (it == floats.end()) return GL_BACK;
  if (it->second < 0.5f) return 0;
  return it->second < 1.5f ? GL_FRONT : GL_BACK;
}

float ViewDepth(const glm::mat4& view, const glm::vec3& p) { return (view * glm::vec4(p, 1.0f)).z; }

}  // namespace

GlScenePass::~GlScenePass() {
  if (_streamVao) glDeleteVertexArrays(1, &_streamVao);
  if (_streamVbo) glDeleteBuffers(1, &_streamVbo);
}

bool GlScenePass::Init() {
  bool lit = _lit.Build("lit", kLitVertex, kLitFragment);
  bool sprite = _sprite.Build("sprite", kSpriteVertex, kSpriteFragment);
  _ready = lit && sprite;
  if (!_ready) return false;
  _uModel = _lit.Uniform("uModel");
  _uNormalMatrix = _lit.Uniform("uNormalMatrix");
  _uColor = _lit.Uniform("uColor");
  _uUvTransform = _lit.Uniform("uUvTransform");
  _uLit = _lit.Uniform("uLit");

  glGenVertexArrays(1, &_streamVao);
  glGenBuffers(1, &_streamVbo);
  glBindVertexArray(_streamVao);
  glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
  const GLsizei stride = sizeof(WorldVertex);
  glEnableVertexAttribArray(kStreamPosition);
  glVertexAttribPointer(kStreamPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldVertex, position)));
  glEnableVertexAttribArray(kStreamUv);
  glVertexAttribPointer(kStreamUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(WorldVertex, uv)));
  glEnableVertexAttribArray(kStreamColor);
  glVertexAttribPointer(kStreamColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldVertex, color)));
  glBindVertexArray(0);
  return _ready;
}

// ------------------------------------------------------------------------------- collection

uint8_t GlScenePass::KindOf(Component& c) {
  std::type_index type(typeid(c));
  auto it = _kinds.find(type);
  if (it != _kinds.end()) return it->second;
  uint8_t kind = 0;
  if (dynamic_cast<MeshRenderer*>(&c)) kind |= kMeshRenderer;
  if (dynamic_cast<MeshFilter*>(&c)) kind |= kMeshFilter;
  if (dynamic_cast<LineRenderer*>(&c)) kind |= kLineRenderer;
  if (dynamic_cast<TextMesh*>(&c)) kind |= kTextMesh;
  if (dynamic_cast<Light*>(&c)) kind |= kLight;
  if (dynamic_cast<PaintableTexture*>(&c)) kind |= kPaintable;
  if (dynamic_cast<ParticleSystem*>(&c)) kind |= kParticles;
  _kinds.emplace(type, kind);
  return kind;
}

void GlScenePass::Walk(SceneObject& object, Engine& engine, const Frame& frame, GlMeshCache& meshes,
                       GlTextureCache& textures, const GlFont& font) {
  if (!object.activeInHierarchy()) return;
  const bool visible = (static_cast<uint32_t>(frame.cullingMask) >> (object.layer() & 31)) & 1u;
  Component* filter = nullptr;
  Component* paintable = nullptr;
  bool hasMeshRenderer = false;
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.component(i);
    if (!c.IsAlive()) continue;
    uint8_t kind = KindOf(c);
    if (!kind) continue;
    if (kind & kMeshFilter) filter = &c;
    if (kind & kPaintable) paintable = &c;
    if (kind & kMeshRenderer) hasMeshRenderer = true;
    if (!c.isActiveAndEnabled()) continue;
    if ((kind & kLight) && !_light && static_cast<Light&>(c).type == LightType::Directional) _light = &c;
    if (!visible) continue;
    if (kind & kLineRenderer) AddLine(c, frame, textures);
    if (kind & kTextMesh) AddText(c, frame, font);
    if (kind & kParticles) AddParticles(c, engine, frame, textures);
  }
  // A second pass: the filter may come after its renderer in the component list.
  if (visible && hasMeshRenderer)
    for (int i = 0; i < object.componentCount(); ++i) {
      Component& c = object.component(i);
      if (c.IsAlive() && c.isActiveAndEnabled() && (KindOf(c) & kMeshRenderer))
        AddMeshDraws(object, c, filter, paintable, frame, meshes, textures);
    }
  for (int i = 0; i < object.childCount(); ++i) Walk(object.child(i), engine, frame, meshes, textures, font);
}

void GlScenePass::AddMeshDraws(SceneObject& object, Component& rendererComponent, Component* filterComponent,
                               Component* paintableComponent, const Frame& frame, GlMeshCache& meshes,
                               GlTextureCache& textures) {
  auto& renderer = static_cast<MeshRenderer&>(rendererComponent);
  auto* filter = static_cast<MeshFilter*>(filterComponent);
  if (!filter || !filter->sharedMesh()) return;
  const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
  const glm::mat4& model = object.transform().localToWorldMatrix();

  Bounds world = mesh->bounds().Transformed(model);
  float radius = glm::length(world.extents());
  for (const glm::vec4& plane : frame.planes)
    if (glm::dot(glm::vec3(plane), world.center) + plane.w < -radius) {
      ++_stats.culled;
      return;
    }
  const GlMesh* gl = meshes.Get(mesh);
  if (!gl) return;

  const float depth = ViewDepth(frame.view, world.center);
  const auto& materials = renderer.sharedMaterials();
  const size_t slots = std::max<size_t>(1, materials.size());
  for (size_t slot = 0; slot < slots; ++slot) {
    const Material* m = slot < materials.size() ? materials[slot].get() : nullptr;
    MeshDraw d{gl, model, glm::vec4(1.0f), glm::vec4(1, 1, 0, 0), textures.white(), true, GL_BACK, depth};
    bool transparent = false;
    if (m) {
      d.color = MainColour(*m);
      if (m->mainTexture()) d.texture = textures.Get(m->mainTexture());
      d.uvTransform = glm::vec4(m->mainTextureScale(), m->mainTextureOffset());
      d.lit = !Contains(m->shader(), "Unlit");
      d.cull = CullOf(*m);
      transparent = IsTransparent(*m, d.color);
    }
    if (slot == 0 && paintableComponent) d.texture = textures.Get(static_cast<PaintableTexture&>(*paintableComponent));
    (transparent ? _transparent : _opaque).push_back(d);
    if (transparent)
      _blended.push_back({depth, true, static_cast<uint32_t>(_transparent.size() - 1), static_cast<uint32_t>(_blended.size())});
  }
}

void GlScenePass::AddDynamic(size_t firstVertex, GLuint texture, bool coverage, Blend blend, const glm::vec4& color,
                             const glm::vec3& centre, const Frame& frame) {
  if (_vertices.size() == firstVertex) return;
  float depth = ViewDepth(frame.view, centre);
  _dynamic.push_back({static_cast<GLint>(firstVertex), static_cast<GLsizei>(_vertices.size() - firstVertex), texture,
                      coverage, blend, color, depth});
  _blended.push_back({depth, false, static_cast<uint32_t>(_dynamic.size() - 1), static_cast<uint32_t>(_blended.size())});
}

void GlScenePass::AddLine(Component& component, const Frame& frame, GlTextureCache& textures) {
  auto& line = static_cast<LineRenderer&>(component);
  if (line.positions.size() < 2) return;
  std::span<const glm::vec3> points = line.positions;
  if (!line.useWorldSpace) {
    _points.clear();
    for (const glm::vec3& p : line.positions) _points.push_back(line.transform().TransformPoint(p));
    points = _points;
  }
  glm::vec3 lo = points[0], hi = points[0];
  for (const glm::vec3& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);

  RibbonStyle style;
  style.startWidth = line.startWidth * line.widthMultiplier;
  style.endWidth = line.endWidth * line.widthMultiplier;
  style.startColor = line.startColor;
  style.endColor = line.endColor;
  style.loop = line.loop;
  size_t first = _vertices.size();
  BuildRibbon(points, style, frame.eye, _vertices);

  glm::vec4 tint(1.0f);
  GLuint texture = textures.white();
  if (const Material* m = line.sharedMaterial().get()) {
    tint = MainColour(*m);
    if (m->mainTexture()) texture = textures.Get(m->mainTexture());
  }
  AddDynamic(first, texture, false, Blend::Alpha, tint, (lo + hi) * 0.5f, frame);
}

void GlScenePass::AddText(Component& component, const Frame& frame, const GlFont& font) {
  if (!font.loaded()) return;
  auto& text = static_cast<TextMesh&>(component);
  size_t first = _vertices.size();
  BuildTextMesh(text, font, text.transform().localToWorldMatrix(), _glyphs, _vertices);
  AddDynamic(first, font.texture(), true, Blend::Alpha, glm::vec4(1.0f), text.transform().position(), frame);
}

void GlScenePass::AddParticles(Component& component, Engine& engine,
                                                                   const Frame& frame, GlTextureCache& textures) {
  auto& system = static_cast<ParticleSystem&>(component);
  const std::vector<Particle>& particles = system.particles();
  if (particles.empty()) return;
  size_t first = _vertices.size();
  BuildBillboards(particles, frame.right, frame.up, _vertices);
  GLuint texture = system.texture.empty() ? 0 : textures.Sprite(engine, system.texture);
  if (!texture) texture = textures.softDot();
  Blend blend = system.blend == ParticleBlend::Additive ? Blend::Additive : Blend::Alpha;
  AddDynamic(first, texture, false, blend, glm::vec4(1.0f), system.transform().position(), frame);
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

void GlScenePass::DrawMesh(const MeshDraw& d) {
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
  Camera* camera = offscreen ? offscreen : Camera::main();
  glm::vec4 clear = camera ? camera->backgroundColor : fallback;
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(clear.x, clear.y, clear.z, offscreen ? clear.w : 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!_ready || !camera) return;

  Frame frame;
  frame.view = camera->viewMatrix();
  frame.projection = camera->projectionMatrix();
  frame.viewProjection = frame.projection * frame.view;
  frame.eye = camera->transform().position();
  frame.right = camera->transform().right();
  frame.up = camera->transform().up();
  frame.cullingMask = camera->cullingMask;
  const glm::mat4& m = frame.viewProjection;
  for (int i = 0; i < 3; ++i) {
    glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    glm::vec4 row(m[0][i], m[1][i], m[2][i], m[3][i]);
    frame.planes[i * 2] = row3 + row;
    frame.planes[i * 2 + 1] = row3 - row;
  }
  for (glm::vec4& p : frame.planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);

  _light = nullptr;
  _opaque.clear();
  _transparent.clear();
  _dynamic.clear();
  _blended.clear();
  _vertices.clear();
  for (const auto& scene : engine.scenes())
    for (int i = 0; i < scene->rootCount(); ++i) Walk(scene->root(i), engine, frame, meshes, textures, font);

  const RenderSettings& settings = RenderSettings::Current();
  glm::vec3 lightDirection(0, 1, 0), lightColour(0.0f);
  if (_light) {
    auto& light = static_cast<Light&>(*_light);
    lightDirection = -light.transform().forward();
    lightColour = glm::vec3(light.color) * light.intensity;
  }
  const glm::vec3 fog(settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f);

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

  if (_blended.empty()) {
    glBindVertexArray(0);
    return;
  }
  if (!_vertices.empty()) {
    size_t bytes = _vertices.size() * sizeof(WorldVertex);
    glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
    if (bytes > _streamCapacity) {
      _streamCapacity = std::max(bytes, _streamCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_streamCapacity), nullptr, GL_STREAM_DRAW);
    } else {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_streamCapacity), nullptr, GL_STREAM_DRAW);  // orphan
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
  }

  _sprite.Use();
  _sprite.Set("uView", frame.view);
  _sprite.Set("uProjection", frame.projection);
  _sprite.Set("uTexture", 0);
  _sprite.Set("uFog", fog);
  _sprite.Set("uFogColor", glm::vec3(settings.fogColor));

  // Farthest first; equal depths keep the walk's order (std::sort with the order as the tie
  // breaker: stable_sort would allocate a buffer every frame).
  std::sort(_blended.begin(), _blended.end(), [](const BlendedItem& a, const BlendedItem& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  const GlShader* current = nullptr;
  Blend blend = Blend::Alpha;
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const BlendedItem& item : _blended) {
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
    glDrawArrays(GL_TRIANGLES, d.first, d.count);
    ++_stats.dynamicDraws;
    _stats.triangles += d.count / 3;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace Platform

/*
 * Turns the active scene objects into flat lists of things to draw for one camera. Collect resets
 * the last result, derives the view and frustum, then walks each scene depth first; Walk sorts
 * components by kind and passes them to AddMeshItems or AddDynamic. Those two fill the item lists
 * and, for whatever blends, add an entry to one shared list that refers to the item by index. Only
 * that shared list is sorted at the end, so the indices stay valid.
 */
#include "platform/render/frame_collector.h"

#include <algorithm>
#include <string>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/mesh/line_renderer.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/text_mesh.h"
#include "platform/paint/paintable_texture.h"
#include "platform/particles/particle_system.h"
#include "platform/render/light.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace Platform {

namespace {

// Bit flags, so that one component type can carry several kinds; 0 means the walk ignores the
// type.
enum Kind : uint8_t {
  kMeshRenderer = 1 << 0,
  kMeshFilter = 1 << 1,
  kLineRenderer = 1 << 2,
  kTextMesh = 1 << 3,
  kLight = 1 << 4,
  kPaintable = 1 << 5,
  kParticles = 1 << 6,
};

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

bool IsTransparent(const Material& m, const glm::vec4& colour) {
  // The margin tolerates rounding: alpha 0.9995 still counts as opaque, 0.998 does not.
  if (colour.w < 0.999f) return true;
  const auto& floats = m.floats();
  if (auto it = floats.find("_Surface"); it != floats.end() && it->second > 0.5f) return true;
  return Contains(m.shader(), "Transparent");
}

FaceCull CullOf(const Material& m) {
  const auto& floats = m.floats();
  auto it = floats.find("_Cull");
  if (it == floats.end()) return FaceCull::Back;
  // The float is split halfway between the modes: 0.4 gives None, 1.4 gives Front, and 1.5 or more
  // gives Back, as does a missing entry.
  if (it->second < 0.5f) return FaceCull::None;
  return it->second < 1.5f ? FaceCull::Front : FaceCull::Back;
}

// The far-to-near sort in Collect relies on this z growing with distance from the camera.
float ViewDepth(const glm::mat4& view, const glm::vec3& p) { return (view * glm::vec4(p, 1.0f)).z; }

FrameView ViewOf(Camera& camera) {
  FrameView v;
  v.view = camera.viewMatrix();
  v.projection = camera.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  v.eye = camera.transform().position();
  v.right = camera.transform().right();
  v.up = camera.transform().up();
  v.cullingMask = camera.cullingMask;
  const glm::mat4& m = v.viewProjection;
  // Each clip-space bound -w <= x, y, z <= w becomes a plane, built from the matrix's fourth row
  // plus or minus row i. glm stores columns first, so a row is gathered across the four columns. A
  // point is inside a plane when dot(xyz, point) + w is not negative.
  for (int i = 0; i < 3; ++i) {
    glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    glm::vec4 row(m[0][i], m[1][i], m[2][i], m[3][i]);
    v.planes[i * 2] = row3 + row;
    v.planes[i * 2 + 1] = row3 - row;
  }
  // Dividing by the normal's length makes plane distances world units, which AddMeshItems compares
  // with a radius. The lower bound avoids a division by zero for a degenerate matrix.
  for (glm::vec4& p : v.planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
  return v;
}

}  // namespace

glm::vec4 MaterialMainColour(const Material& m) {
  const auto& colours = m.colors();
  // The order of the names is their priority; the first one present wins.
  for (const char* name : {"_BaseColor", "_Color", "_MainColor"})
    if (auto it = colours.find(name); it != colours.end()) return it->second;
  return glm::vec4(1.0f);
}

// These casts are unchecked: call only the accessor that matches `kind`.
LineRenderer& FrameDynamicItem::line() const { return static_cast<LineRenderer&>(*component); }
TextMesh& FrameDynamicItem::text() const { return static_cast<TextMesh&>(*component); }
ParticleSystem& FrameDynamicItem::particles() const { return static_cast<ParticleSystem&>(*component); }

// Runs the dynamic_casts once per concrete type and caches the result, including 0, across frames.
// Derived classes get the bits of their bases.
uint8_t FrameCollector::KindOf(Component& c) {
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

bool FrameCollector::Collect(Engine& engine, Camera* camera) {
  // Reset before the camera check, so a call without a camera leaves empty lists and not those of
  // the previous frame.
  _light = nullptr;
  _opaque.clear();
  _transparent.clear();
  _dynamic.clear();
  _blended.clear();
  _culled = 0;
  _camera = camera ? camera : Camera::main();
  if (!_camera) return false;
  _view = ViewOf(*_camera);
  for (const auto& scene : engine.scenes())
    for (int i = 0; i < scene->rootCount(); ++i) Walk(scene->root(i));
  // Farthest first; equal depths keep the walk's order (std::sort with the order as the tie
  // breaker: stable_sort would allocate a buffer every frame).
  std::sort(_blended.begin(), _blended.end(), [](const FrameBlendedItem& a, const FrameBlendedItem& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  return true;
}

void FrameCollector::Walk(SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  // Masking the layer keeps the shift within 0 to 31. With culling mask 8, only layer 3 is
  // visible. A hidden layer skips this object's own drawing, but its directional light still
  // counts and its children are still walked.
  const bool visible = (static_cast<uint32_t>(_view.cullingMask) >> (object.layer() & 31)) & 1u;
  Component* filter = nullptr;
  Component* paintable = nullptr;
  bool hasMeshRenderer = false;
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.component(i);
    if (!c.IsAlive()) continue;
    uint8_t kind = KindOf(c);
    if (!kind) continue;
    // Noted before the enabled check, so a disabled filter or paintable still serves the object's
    // mesh renderers. If there are several, the last one is used.
    if (kind & kMeshFilter) filter = &c;
    if (kind & kPaintable) paintable = &c;
    if (kind & kMeshRenderer) hasMeshRenderer = true;
    if (!c.isActiveAndEnabled()) continue;
    if ((kind & kLight) && !_light && static_cast<Light&>(c).type == LightType::Directional)
      _light = &static_cast<Light&>(c);
    if (!visible) continue;
    if (kind & kLineRenderer) {
      auto& line = static_cast<LineRenderer&>(c);
      if (line.positions.size() < 2) continue;
      glm::vec3 lo(0.0f), hi(0.0f);
      for (size_t k = 0; k < line.positions.size(); ++k) {
        glm::vec3 p = line.useWorldSpace ? line.positions[k] : line.transform().TransformPoint(line.positions[k]);
        // The first point starts the box, otherwise the origin would be drawn in: x values 2 and 4
        // give centre 3, not 2.
        lo = k ? glm::min(lo, p) : p;
        hi = k ? glm::max(hi, p) : p;
      }
      AddDynamic(FrameDynamicKind::Line, c, (lo + hi) * 0.5f);
    }
    if ((kind & kTextMesh) && !static_cast<TextMesh&>(c).text.empty())
      AddDynamic(FrameDynamicKind::Text, c, c.transform().position());
    if ((kind & kParticles) && !static_cast<ParticleSystem&>(c).particles().empty())
      AddDynamic(FrameDynamicKind::Particles, c, c.transform().position());
  }
  // A second pass: the filter may come after its renderer in the component list.
  if (visible && hasMeshRenderer)
    for (int i = 0; i < object.componentCount(); ++i) {
      Component& c = object.component(i);
      if (c.IsAlive() && c.isActiveAndEnabled() && (KindOf(c) & kMeshRenderer))
        AddMeshItems(object, c, filter, paintable);
    }
  for (int i = 0; i < object.childCount(); ++i) Walk(object.child(i));
}

void FrameCollector::AddMeshItems(SceneObject& object, Component& rendererComponent, Component* filterComponent,
                                  Component* paintableComponent) {
  auto& renderer = static_cast<MeshRenderer&>(rendererComponent);
  auto* filter = static_cast<MeshFilter*>(filterComponent);
  if (!filter || !filter->sharedMesh()) return;
  const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
  const glm::mat4& model = object.transform().localToWorldMatrix();

  Bounds world = mesh->bounds().Transformed(model);
  float radius = glm::length(world.extents());
  // Tests a sphere around the bounds: with radius 2, a centre 3 units outside a plane is culled,
  // one 1 unit outside is kept. The count rises once per renderer, whatever its number of slots.
  for (const glm::vec4& plane : _view.planes)
    if (glm::dot(glm::vec3(plane), world.center) + plane.w < -radius) {
      ++_culled;
      return;
    }

  const float depth = ViewDepth(_view.view, world.center);
  const auto& materials = renderer.sharedMaterials();
  // A renderer without materials still gets one item, which keeps the defaults of FrameMeshItem,
  // as does a slot whose material is null.
  const size_t slots = std::max<size_t>(1, materials.size());
  for (size_t slot = 0; slot < slots; ++slot) {
    FrameMeshItem item;
    item.object = &object;
    item.mesh = &mesh;
    item.slot = static_cast<int>(slot);
    item.model = model;
    item.depth = depth;
    if (const Material* m = slot < materials.size() ? materials[slot].get() : nullptr) {
      item.material = m;
      item.color = MaterialMainColour(*m);
      item.uvTransform = glm::vec4(m->mainTextureScale(), m->mainTextureOffset());
      item.lit = !Contains(m->shader(), "Unlit");
      item.cull = CullOf(*m);
      item.transparent = IsTransparent(*m, item.color);
    }
    if (slot == 0 && paintableComponent) item.paintable = static_cast<PaintableTexture*>(paintableComponent);
    auto& list = item.transparent ? _transparent : _opaque;
    list.push_back(item);
    // The index names the item just pushed, and the order is the blended list's size before this
    // entry, which makes it a unique tie breaker.
    if (item.transparent)
      _blended.push_back({depth, true, static_cast<uint32_t>(list.size() - 1), static_cast<uint32_t>(_blended.size())});
  }
}

// Lines, texts and particles go in without a frustum test and always blend, even when their
// material is opaque.
void FrameCollector::AddDynamic(FrameDynamicKind kind, Component& component, const glm::vec3& centre) {
  FrameDynamicItem item;
  item.kind = kind;
  item.component = &component;
  item.centre = centre;
  item.depth = ViewDepth(_view.view, centre);
  if (kind == FrameDynamicKind::Line)
    if (const Material* m = static_cast<LineRenderer&>(component).sharedMaterial().get()) {
      item.material = m;
      item.tint = MaterialMainColour(*m);
    }
  _dynamic.push_back(item);
  _blended.push_back({item.depth, false, static_cast<uint32_t>(_dynamic.size() - 1), static_cast<uint32_t>(_blended.size())});
}

}  // namespace Platform

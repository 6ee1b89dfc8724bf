/*
 * Feeds triangle arrays to physics, either given directly or copied from a followed mesh.
 * FollowSource runs when a mesh is set, on enable and in each FixedUpdate, and copies only when
 * the mesh object or its version changed.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"

#include <cmath>

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {

void MeshCollider::SetMesh(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices) {
  _vertices = vertices;
  _indices = indices;
  size_t badIndices = 0, badVertices = 0;
  for (uint32_t i : indices)
    if (i >= vertices.size()) ++badIndices;
  for (const glm::vec3& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) ++badVertices;
  std::string where = "MeshCollider on '" + gameObject().Path() + "'";
  // The arrays are kept as given, bad entries included; the warning only reports them, and the
  // triangles are dropped when the shape is built.
  if (indices.size() % 3 != 0 || badIndices || badVertices)
    Log::Warning(where + ": mesh has " + std::to_string(indices.size()) + " indices (" +
                 std::to_string(badIndices) + " past its " + std::to_string(vertices.size()) + " vertices) and " +
                 std::to_string(badVertices) + " non-finite vertices; the triangles they touch are left out");
  MarkDirty();
}

void MeshCollider::MarkDirty() { ShapeChanged(); }

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  _source = std::move(mesh);
  _followFilter = false;
  // Forgetting the last mesh seen forces a fresh copy, even if the same mesh at the same version
  // is set again after SetMesh replaced the arrays.
  _sourceSeen = nullptr;
  FollowSource();
}

void MeshCollider::OnEnable() {
  if (!_source && _vertices.empty() && GetComponent<MeshFilter>()) _followFilter = true;
  // The arrays are filled before the base class registers the collider, so its first shape already
  // has them.
  FollowSource();
  Collider::OnEnable();
}

void MeshCollider::FixedUpdate() { FollowSource(); }

void MeshCollider::FollowSource() {
  if (_followFilter) {
    // The filter's mesh becomes a per-object instance the first time a deformer asks for it.
    auto* filter = GetComponent<MeshFilter>();
    _source = filter ? filter->sharedMesh() : nullptr;
  }
  // Both pointer and version are compared, because two different meshes can carry the same version
  // number.
  if (!_source || (_source.get() == _sourceSeen && _source->version() == _sourceVersion)) return;
  _sourceSeen = _source.get();
  _sourceVersion = _source->version();
  SetMesh(_source->vertices(), _source->triangles());
}

void MeshCollider::Refresh() {
  ShapeChanged();
  ApplyPendingChanges();
}

void MeshCollider::SetConvex(bool convex) {
  if (_convex == convex) return;
  _convex = convex;
  ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  // Pointers to the collider's own arrays, not copies: the description must not outlive the
  // collider.
  s.vertices = &_vertices;
  s.indices = &_indices;
  s.convex = _convex;
  return s;
}

YEWFIELD_REGISTER_COMPONENT_BASED(MeshCollider, Collider) {
  type.Property<bool>(
      "convex", [](const MeshCollider& c) { return c.convex(); }, [](MeshCollider& c, bool v) { c.SetConvex(v); });
}

}  // namespace Platform

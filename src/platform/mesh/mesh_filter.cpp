/*
 * Lets a scene object share a mesh until it needs its own: mesh() clones it once and sets
 * _ownsInstance, later calls return that clone, and SetSharedMesh clears the flag so the next call
 * clones again.
 */
#include "platform/mesh/mesh_filter.h"

#include "platform/mesh/mesh_library.h"
#include "platform/type_registry.h"

namespace Platform {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  _mesh = std::move(mesh);
  _ownsInstance = false;
}

Mesh& MeshFilter::mesh() {
  if (!_ownsInstance) {
    _mesh = _mesh ? _mesh->Clone() : std::make_shared<Mesh>(gameObject().name() + " (Instance)");
    _ownsInstance = true;
  }
  return *_mesh;
}

YEWFIELD_REGISTER_COMPONENT(MeshFilter) {
  type.Property<std::shared_ptr<Mesh>>(
      "mesh", [](const MeshFilter& f) { return f.sharedMesh(); },
      [](MeshFilter& f, std::shared_ptr<Mesh> m) { f.SetSharedMesh(std::move(m)); });
}

}  // namespace Platform

#pragma once
// The mesh of a scene object. sharedMesh is the asset many objects may hold; mesh() is this
// object's own: its first call copies the shared mesh into an instance owned by this filter
// and makes it the filter's mesh, so editing it (a deformer squashing vertices) never
// changes the asset or any other object. Writing to sharedMesh() directly changes every
// holder — that is what it is for.
//
// Template field: "mesh" (a MeshLibrary name or a generator description, mesh_library.h).

#include <memory>

#include "platform/component.h"
#include "platform/mesh/mesh.h"

namespace Platform {

class MeshFilter : public Component {
 public:
  // The mesh drawn and collided with: the instance once mesh() made one, else the asset.
  const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
  // Replaces the mesh; an instance made earlier is dropped.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // This object's own mesh, copied from the shared one on first call (an empty mesh when
  // there is none).
  Mesh& mesh();
  // True once mesh() made the instance.
  bool hasInstance() const { return _ownsInstance; }

 private:
  std::shared_ptr<Mesh> _mesh;
  bool _ownsInstance = false;
};

}  // namespace Platform

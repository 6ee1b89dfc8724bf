#pragma once
// Draws the MeshFilter's mesh of its object with one material per submesh slot (our meshes
// have one submesh, so slot 0 draws it; further slots draw it again, as extra passes).

#include "platform/mesh/renderer.h"

namespace Platform {

class MeshFilter;

class MeshRenderer : public Renderer {
 public:
  // The mesh bounds moved into the world; a box of size zero at the object when it has no
  // mesh.
  Bounds bounds() const override;
  MeshFilter* meshFilter() const;
};

}  // namespace Platform

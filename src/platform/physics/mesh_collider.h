#pragma once
// A mesh collider: triangles given as vertex and index arrays in the object's local space.
// Static and kinematic mesh colliders collide as the triangle mesh itself; on a dynamic body,
// as a trigger, or with convex set, the convex hull of the vertices is used instead.
//
// The collider keeps its own copy of the arrays. After the mesh changed, hand the new arrays
// to SetMesh, or edit mutableVertices() in place and call MarkDirty(); the shape is rebuilt
// before the next physics step or query (Refresh() rebuilds at once). A mesh without a
// triangle collides with nothing and is hit by no ray.
//
// Or give it a Mesh (sharedMesh, or nothing: the MeshFilter's mesh of its object once it is
// enabled): the collider then follows that mesh, copying its arrays again before a fixed step
// whenever the mesh's version moved, so a deformed surface collides as it looks.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collider.h"

namespace Platform {

class Mesh;

class MeshCollider : public Collider {
 public:
  // Follows this mesh (null: stop following; the arrays stay as they are).
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
  const std::shared_ptr<const Mesh>& sharedMesh() const { return _source; }

  // Copies the arrays (three indices per triangle). Indices past the vertex array, or a count
  // that is not a multiple of three, log one warning naming the object; those triangles are
  // left out.
  void SetMesh(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices);
  const std::vector<glm::vec3>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }
  std::vector<glm::vec3>& mutableVertices() { return _vertices; }
  // The arrays changed: rebuild the shape before the next step or query.
  void MarkDirty();
  // Rebuilds the shape now.
  void Refresh();

  bool convex() const { return _convex; }
  void SetConvex(bool convex);

  ColliderShape shape() const override;
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void FollowSource();
  std::shared_ptr<const Mesh> _source;
  const Mesh* _sourceSeen = nullptr;
  uint64_t _sourceVersion = 0;
  bool _followFilter = false;  // no mesh given: follows whatever the MeshFilter draws

  std::vector<glm::vec3> _vertices;
  std::vector<uint32_t> _indices;
  bool _convex = false;
};

}  // namespace Platform

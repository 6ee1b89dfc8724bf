#pragma once
// A triangle mesh: vertex positions with optional normals, texture coordinates and colours,
// and a list of triangles (three uint32 vertex indices each).
//
// Winding. A triangle (a, b, c) faces the side from which a -> b -> c runs counter-clockwise,
// seen in our left-handed frame (Y up, +Z forward, +X right). Its front normal is therefore
// cross(c - a, b - a) (TriangleNormal below), the opposite of the right-handed habit. Every
// generator in mesh_gen.h winds outward faces this way. A renderer that projects with
// handedness-preserving matrices (Camera::projectionMatrix() and viewMatrix(), both
// left-handed) sees front faces counter-clockwise on screen: the GL defaults
// glFrontFace(GL_CCW) + glCullFace(GL_BACK) cull the back faces.
//
// Invariants kept by every setter:
//   - normals, uv and colors are each either empty or exactly vertexCount() long;
//   - every triangle index is below vertexCount(), and the index count is a multiple of 3.
// A setter that would break one logs an error naming the mesh and changes nothing.
//
// version() goes up on every change. Whoever mirrors the mesh elsewhere (a GPU buffer, a
// physics shape) keeps the shared_ptr it mirrored and the version it saw, and refreshes when
// the number differs. ChangesSince(version) tells such a mirror what changed since: the range
// of vertices whose data changed and whether the triangles did, so a deformed mesh sends only
// the vertices it moved.
//
// Deforming: MoveVertices moves some vertices and brings the normals and the bounds up to date
// at the cost of the moved vertices and their neighbours, never of the whole mesh. The bounds
// are exact after every call (no lazy read): a box that loses its last vertex on a face is
// found again from a tree of small boxes, of which only those holding moved vertices are
// summed again.

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/bounds.h"

namespace Platform {

// The unnormalised front normal of a triangle under the winding above; its length is twice
// the triangle's area.
inline glm::vec3 TriangleNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  return glm::cross(c - a, b - a);
}

// What changed in a mesh since a version a mirror saw.
struct MeshChanges {
  bool everything = false;  // every array may have changed (or the changes are too old to tell)
  bool triangles = false;   // the index list changed
  uint32_t firstVertex = 0;  // vertex data (any channel) changed in [firstVertex, endVertex)
  uint32_t endVertex = 0;

  bool vertexData() const { return everything || endVertex > firstVertex; }
  bool any() const { return everything || triangles || vertexData(); }
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  const std::vector<glm::vec3>& vertices() const { return _vertices; }
  const std::vector<glm::vec3>& normals() const { return _normals; }
  const std::vector<glm::vec2>& uv() const { return _uv; }
  const std::vector<glm::vec4>& colors() const { return _colors; }
  const std::vector<uint32_t>& triangles() const { return _triangles; }
  int vertexCount() const { return static_cast<int>(_vertices.size()); }
  int triangleCount() const { return static_cast<int>(_triangles.size() / 3); }
  const Bounds& bounds() const { return _bounds; }
  uint64_t version() const { return _version; }

  // Replaces the positions and recomputes the bounds. Refused when shorter than the highest
  // triangle index needs. When the count changes, attribute arrays that are not empty are
  // resized: new normals (0, 1, 0), new uv (0, 0), new colours white.
  bool SetVertices(std::vector<glm::vec3> vertices);
  // Each is refused unless empty or as long as the vertex array.
  bool SetNormals(std::vector<glm::vec3> normals);
  bool SetUVs(std::vector<glm::vec2> uv);
  bool SetColors(std::vector<glm::vec4> colors);
  // Refused unless a multiple of 3 long with every index below vertexCount().
  bool SetTriangles(std::vector<uint32_t> triangles);
  // Drops every array; the mesh is empty and still valid.
  void Clear();

  // Smooth per-vertex normals: each triangle adds its area-weighted front normal to its
  // three vertices, then every sum is normalised. Vertices of no (or only degenerate)
  // triangles get (0, 1, 0). Vertices that share a position but not an index (UV seams)
  // keep separate normals.
  void RecomputeNormals();

  // The deformation path: vertex indices[i] moves to positions[i] (an index may repeat; the
  // last position wins). The bounds stay the tight box around every vertex. When the mesh has
  // normals and `updateNormals` is set, the normals of every vertex that shares a triangle
  // with a moved one are recomputed, to the bit what RecomputeNormals() would give them (the
  // same sums in the same order); the other normals are left as they are. Each face around a
  // moved vertex is computed once per call, from a kept normal per face. Costs the moved
  // vertices and their neighbours (the first call after the triangles change also builds the
  // vertex-to-triangle table and the face normals once, unless PrepareMoves did; a move without
  // `updateNormals` lets the face normals go, to be built again by the next that has it).
  // Refused, with an error naming the mesh and nothing changed, when the two lists differ in
  // length or an index is out of range.
  bool MoveVertices(std::span<const uint32_t> indices, std::span<const glm::vec3> positions, bool updateNormals = true);
  // Builds now the vertex-to-triangle table and the face normals MoveVertices needs for the
  // normals (when the mesh has triangles and they are not built yet), so that a deformer set
  // up ahead of its first move does not pay them on that move. Changes nothing that can be
  // read; a copy keeps them.
  void PrepareMoves();

  // What changed since `version` (a value version() returned): nothing when it is the current
  // one; everything when it is older than the changes the mesh remembers (the last 64).
  MeshChanges ChangesSince(uint64_t version) const;
  // The box around every vertex; size zero at the origin for an empty mesh.
  void RecomputeBounds();

  // Marks the mesh changed without touching it (after a consumer must rebuild anyway).
  void MarkChanged() { Changed(kEverything); }

  // A deep copy, named "<name> (Instance)" unless a name is given.
  std::shared_ptr<Mesh> Clone(const std::string& name = {}) const;

 private:
  static constexpr int kVertices = 1, kTriangles = 2, kEverything = 4;
  static constexpr size_t kRememberedChanges = 64;
  struct Change {
    uint64_t version;
    int what;  // kVertices | kTriangles | kEverything, or 0 (the bounds alone)
    uint32_t first, end;
  };
  // Bumps the version and remembers what changed (vertex data in [first, end) for kVertices).
  void Changed(int what, uint32_t first = 0, uint32_t end = 0);
  // The box and how many vertices lie on each of its six faces, from every vertex (the box
  // tree built anew).
  void ComputeBounds();
  // The same from the box tree, summing again only the boxes marked stale since the last time.
  void RefreshBounds();
  // Sets _min, _max, the face counts and _bounds from the tree's root.
  void BoundsFromRoot();
  void BuildAdjacency();
  void ComputeFaceNormals();

  std::string _name;
  std::vector<glm::vec3> _vertices;
  std::vector<glm::vec3> _normals;
  std::vector<glm::vec2> _uv;
  std::vector<glm::vec4> _colors;
  std::vector<uint32_t> _triangles;
  Bounds _bounds;
  glm::vec3 _min{0.0f}, _max{0.0f};
  int _onMin[3] = {0, 0, 0}, _onMax[3] = {0, 0, 0};  // vertices on each face of the box

  // The box tree. Level 0 has a box over each run of kBoxFanOut vertices, level k + 1 one over
  // each run of kBoxFanOut boxes of level k; the last level has one box. Per axis a box keeps
  // the least and the greatest value that is not NaN (the first such in index order when
  // several are equal, as a walk over the vertices finds it) and how many values equal each;
  // an axis with no such value has count 0. A moved vertex marks its level-0 box stale;
  // RefreshBounds sums the stale boxes again, level by level, marking their parents.
  static constexpr uint32_t kBoxFanOut = 64;
  struct BoxNode {
    glm::vec3 min{0.0f}, max{0.0f};
    int onMin[3] = {0, 0, 0}, onMax[3] = {0, 0, 0};
  };
  struct BoxLevel {
    std::vector<BoxNode> boxes;
    std::vector<uint8_t> stale;     // per box
    std::vector<uint32_t> staleList;  // the boxes marked, each once
  };
  std::vector<BoxLevel> _boxLevels;
  void MarkBoxStale(uint32_t vertex) {
    BoxLevel& leaves = _boxLevels.front();
    const uint32_t box = vertex / kBoxFanOut;
    if (!leaves.stale[box]) {
      leaves.stale[box] = 1;
      leaves.staleList.push_back(box);
    }
  }
  uint64_t _version = 1;
  std::deque<Change> _changes;  // the latest, oldest first

  // Built on the first MoveVertices after the triangles changed: for vertex v, the triangles
  // using it are _adjacency[_adjacencyStart[v] .. _adjacencyStart[v + 1]), in index order, once
  // per corner that uses it.
  bool _adjacencyValid = false;
  std::vector<uint32_t> _adjacencyStart;
  std::vector<uint32_t> _adjacency;
  std::vector<uint32_t> _mark;  // per vertex: the pass that last took it (MoveVertices)
  std::vector<uint32_t> _faceMark;  // per triangle: the pass that last recomputed its normal
  // Per triangle, its front normal (TriangleNormal) from the current positions, while
  // _faceNormalsValid: filled by RecomputeNormals or the first move that needs it, followed by
  // every MoveVertices that updates normals, dropped by any other change of positions.
  std::vector<glm::vec3> _faceNormals;
  bool _faceNormalsValid = false;
  uint32_t _pass = 0;
  std::vector<uint32_t> _touched;
};

}  // namespace Platform

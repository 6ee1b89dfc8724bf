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
// the number differs.

#include <cstdint>
#include <memory>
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
  // The box around every vertex; size zero at the origin for an empty mesh.
  void RecomputeBounds();

  // Marks the mesh changed without touching it (after a consumer must rebuild anyway).
  void MarkChanged() { ++_version; }

  // A deep copy, named "<name> (Instance)" unless a name is given.
  std::shared_ptr<Mesh> Clone(const std::string& name = {}) const;

 private:
  std::string _name;
  std::vector<glm::vec3> _vertices;
  std::vector<glm::vec3> _normals;
  std::vector<glm::vec2> _uv;
  std::vector<glm::vec4> _colors;
  std::vector<uint32_t> _triangles;
  Bounds _bounds;
  uint64_t _version = 1;
};

}  // namespace Platform

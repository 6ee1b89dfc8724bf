#include "platform/mesh/mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace Platform {
namespace {

std::string Quoted(const std::string& name) { return "mesh '" + (name.empty() ? std::string("(unnamed)") : name) + "'"; }

template <class T>
bool CheckChannel(const std::string& mesh, const char* channel, const std::vector<T>& values, size_t vertexCount) {
  if (values.empty() || values.size() == vertexCount) return true;
  Log::Error(Quoted(mesh) + ": " + channel + " has " + std::to_string(values.size()) + " entries for " +
             std::to_string(vertexCount) + " vertices; not set");
  return false;
}

template <class T>
void ResizeChannel(std::vector<T>& values, size_t count, const T& fill) {
  if (!values.empty()) values.resize(count, fill);
}

}  // namespace

bool Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  if (!_triangles.empty()) {
    uint32_t highest = *std::max_element(_triangles.begin(), _triangles.end());
    if (highest >= vertices.size()) {
      Log::Error(Quoted(_name) + ": " + std::to_string(vertices.size()) + " vertices, but the triangles use index " +
                 std::to_string(highest) + "; vertices not set");
      return false;
    }
  }
  size_t count = vertices.size();
  _vertices = std::move(vertices);
  ResizeChannel(_normals, count, glm::vec3(0, 1, 0));
  ResizeChannel(_uv, count, glm::vec2(0));
  ResizeChannel(_colors, count, glm::vec4(1));
  RecomputeBounds();  // bumps the version
  return true;
}

bool Mesh::SetNormals(std::vector<glm::vec3> normals) {
  if (!CheckChannel(_name, "normals", normals, _vertices.size())) return false;
  _normals = std::move(normals);
  ++_version;
  return true;
}

bool Mesh::SetUVs(std::vector<glm::vec2> uv) {
  if (!CheckChannel(_name, "uv", uv, _vertices.size())) return false;
  _uv = std::move(uv);
  ++_version;
  return true;
}

bool Mesh::SetColors(std::vector<glm::vec4> colors) {
  if (!CheckChannel(_name, "colors", colors, _vertices.size())) return false;
  _colors = std::move(colors);
  ++_version;
  return true;
}

bool Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error(Quoted(_name) + ": " + std::to_string(triangles.size()) +
               " triangle indices is not a multiple of 3; triangles not set");
    return false;
  }
  for (size_t i = 0; i < triangles.size(); ++i) {
    if (triangles[i] >= _vertices.size()) {
      Log::Error(Quoted(_name) + ": triangle index " + std::to_string(triangles[i]) + " at " + std::to_string(i) +
                 " is out of range (" + std::to_string(_vertices.size()) + " vertices); triangles not set");
      return false;
    }
  }
  _triangles = std::move(triangles);
  ++_version;
  return true;
}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _uv.clear();
  _colors.clear();
  _triangles.clear();
  _bounds = Bounds();
  ++_version;
}

void Mesh::RecomputeNormals() {
  // Summed in place: a mesh recomputed every frame keeps its buffer.
  _normals.assign(_vertices.size(), glm::vec3(0.0f));
  const glm::vec3* v = _vertices.data();
  glm::vec3* sums = _normals.data();
  for (size_t t = 0; t < _triangles.size(); t += 3) {
    uint32_t a = _triangles[t], b = _triangles[t + 1], c = _triangles[t + 2];
    glm::vec3 face = TriangleNormal(v[a], v[b], v[c]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  for (glm::vec3& s : _normals) {
    float len2 = glm::dot(s, s);
    // Below this the sum is only rounding noise of degenerate triangles.
    s = len2 > 1e-30f ? s / std::sqrt(len2) : glm::vec3(0, 1, 0);
  }
  ++_version;
}

void Mesh::RecomputeBounds() {
  if (_vertices.empty()) {
    _bounds = Bounds();
  } else {
    glm::vec3 mn = _vertices[0], mx = _vertices[0];
    for (const glm::vec3& v : _vertices) {
      mn = glm::min(mn, v);
      mx = glm::max(mx, v);
    }
    _bounds = Bounds::FromMinMax(mn, mx);
  }
  ++_version;
}

std::shared_ptr<Mesh> Mesh::Clone(const std::string& name) const {
  auto copy = std::make_shared<Mesh>(*this);
  copy->_name = name.empty() ? _name + " (Instance)" : name;
  return copy;
}

}  // namespace Platform

#include "platform/mesh/mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// The two steps of a smooth normal, shared by the whole-mesh and the region recompute so both
// give the same bits.
inline glm::vec3 FaceNormal(const glm::vec3* v, const uint32_t* corner) {
  return TriangleNormal(v[corner[0]], v[corner[1]], v[corner[2]]);
}
inline glm::vec3 Normalised(const glm::vec3& sum) {
  float len2 = glm::dot(sum, sum);
  // Below this the sum is only rounding noise of degenerate triangles.
  return len2 > 1e-30f ? sum * (1.0f / std::sqrt(len2)) : glm::vec3(0, 1, 0);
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
  const bool sameCount = count == _vertices.size();
  _vertices = std::move(vertices);
  _faceNormalsValid = false;
  ResizeChannel(_normals, count, glm::vec3(0, 1, 0));
  ResizeChannel(_uv, count, glm::vec2(0));
  ResizeChannel(_colors, count, glm::vec4(1));
  ComputeBounds();
  if (!sameCount) _adjacencyValid = false;
  if (sameCount) Changed(kVertices, 0, static_cast<uint32_t>(count));
  else Changed(kEverything);
  return true;
}

bool Mesh::SetNormals(std::vector<glm::vec3> normals) {
  if (!CheckChannel(_name, "normals", normals, _vertices.size())) return false;
  _normals = std::move(normals);
  Changed(kVertices, 0, static_cast<uint32_t>(_vertices.size()));
  return true;
}

bool Mesh::SetUVs(std::vector<glm::vec2> uv) {
  if (!CheckChannel(_name, "uv", uv, _vertices.size())) return false;
  _uv = std::move(uv);
  Changed(kVertices, 0, static_cast<uint32_t>(_vertices.size()));
  return true;
}

bool Mesh::SetColors(std::vector<glm::vec4> colors) {
  if (!CheckChannel(_name, "colors", colors, _vertices.size())) return false;
  _colors = std::move(colors);
  Changed(kVertices, 0, static_cast<uint32_t>(_vertices.size()));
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
  _adjacencyValid = false;
  _faceNormalsValid = false;
  Changed(kTriangles);
  return true;
}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _uv.clear();
  _colors.clear();
  _triangles.clear();
  ComputeBounds();
  _adjacencyValid = false;
  _faceNormalsValid = false;
  Changed(kEverything);
}

void Mesh::RecomputeNormals() {
  // Summed in place: a mesh recomputed every frame keeps its buffer.
  _normals.assign(_vertices.size(), glm::vec3(0.0f));
  const glm::vec3* v = _vertices.data();
  glm::vec3* sums = _normals.data();
  const uint32_t* triangles = _triangles.data();
  const size_t indexCount = _triangles.size();
  // The face normals are kept, so a later MoveVertices recomputes only the faces it moves.
  _faceNormals.resize(indexCount / 3);
  glm::vec3* faces = _faceNormals.data();
  for (size_t t = 0; t < indexCount; t += 3) {
    const uint32_t* corner = triangles + t;
    glm::vec3 face = FaceNormal(v, corner);
    faces[t / 3] = face;
    sums[corner[0]] += face;
    sums[corner[1]] += face;
    sums[corner[2]] += face;
  }
  _faceNormalsValid = true;
  for (glm::vec3& s : _normals) s = Normalised(s);
  Changed(kVertices, 0, static_cast<uint32_t>(_vertices.size()));
}

namespace {

// One axis of a box of the bounds tree being summed: the least and greatest value and how
// many values equal each (0: none yet).
struct AxisSum {
  float min = std::numeric_limits<float>::infinity(), max = -std::numeric_limits<float>::infinity();
  int onMin = 0, onMax = 0;
  // A part with its own least and greatest value and counts (counts 0: the part has none).
  // Strict comparisons keep the first of equal values, as a walk in index order does.
  void Add(float lo, int loCount, float hi, int hiCount) {
    if (loCount == 0) return;
    if (onMin == 0 || lo < min) {
      min = lo;
      onMin = loCount;
    } else if (lo == min) {
      onMin += loCount;
    }
    if (onMax == 0 || hi > max) {
      max = hi;
      onMax = hiCount;
    } else if (hi == max) {
      onMax += hiCount;
    }
  }
};

}  // namespace

void Mesh::ComputeBounds() {
  _boxLevels.clear();
  for (size_t count = _vertices.size(); count > 0;) {
    const size_t boxes = (count + kBoxFanOut - 1) / kBoxFanOut;
    BoxLevel& level = _boxLevels.emplace_back();
    level.boxes.resize(boxes);
    level.stale.assign(boxes, 1);
    level.staleList.resize(boxes);
    for (size_t b = 0; b < boxes; ++b) level.staleList[b] = static_cast<uint32_t>(b);
    if (boxes == 1) break;
    count = boxes;
  }
  RefreshBounds();
}

void Mesh::RefreshBounds() {
  const uint32_t vertexCount = static_cast<uint32_t>(_vertices.size());
  for (size_t at = 0; at < _boxLevels.size(); ++at) {
    BoxLevel& level = _boxLevels[at];
    BoxLevel* above = at + 1 < _boxLevels.size() ? &_boxLevels[at + 1] : nullptr;
    for (uint32_t b : level.staleList) {
      level.stale[b] = 0;
      const uint32_t first = b * kBoxFanOut;
      if (at == 0) {
        // The vertices: the two passes of a plain walk (least and greatest, then the counts);
        // a NaN passes every strict comparison by, so it is never taken.
        // In one pass: a smaller value starts its count again, an equal one adds to it.
        const uint32_t end = std::min(first + kBoxFanOut, vertexCount);
        glm::vec3 mn(std::numeric_limits<float>::infinity()), mx(-std::numeric_limits<float>::infinity());
        int onMin[3] = {0, 0, 0}, onMax[3] = {0, 0, 0};
        for (uint32_t i = first; i < end; ++i) {
          const glm::vec3& v = _vertices[i];
          for (int a = 0; a < 3; ++a) {
            if (v[a] < mn[a]) {
              mn[a] = v[a];
              onMin[a] = 1;
            } else if (v[a] == mn[a]) {
              ++onMin[a];
            }
            if (mx[a] < v[a]) {
              mx[a] = v[a];
              onMax[a] = 1;
            } else if (v[a] == mx[a]) {
              ++onMax[a];
            }
          }
        }
        BoxNode& box = level.boxes[b];
        box.min = mn;
        box.max = mx;
        for (int a = 0; a < 3; ++a) {
          box.onMin[a] = onMin[a];
          box.onMax[a] = onMax[a];
        }
      } else {
        AxisSum sum[3];
        const std::vector<BoxNode>& below = _boxLevels[at - 1].boxes;
        const uint32_t end = std::min(first + kBoxFanOut, static_cast<uint32_t>(below.size()));
        for (uint32_t c = first; c < end; ++c)
          for (int a = 0; a < 3; ++a) sum[a].Add(below[c].min[a], below[c].onMin[a], below[c].max[a], below[c].onMax[a]);
        BoxNode& box = level.boxes[b];
        for (int a = 0; a < 3; ++a) {
          box.min[a] = sum[a].min;
          box.max[a] = sum[a].max;
          box.onMin[a] = sum[a].onMin;
          box.onMax[a] = sum[a].onMax;
        }
      }
      if (above) {
        const uint32_t parent = b / kBoxFanOut;
        if (!above->stale[parent]) {
          above->stale[parent] = 1;
          above->staleList.push_back(parent);
        }
      }
    }
    level.staleList.clear();
  }
  BoundsFromRoot();
}

void Mesh::BoundsFromRoot() {
  if (_vertices.empty()) {
    for (int a = 0; a < 3; ++a) _onMin[a] = _onMax[a] = 0;
    _min = _max = glm::vec3(0.0f);
    _bounds = Bounds();
    return;
  }
  const BoxNode& root = _boxLevels.back().boxes.front();
  const glm::vec3& first = _vertices.front();
  for (int a = 0; a < 3; ++a) {
    if (std::isnan(first[a])) {
      // A walk that starts from the first vertex keeps its NaN on this axis, with no vertex
      // counted on either face.
      _min[a] = _max[a] = first[a];
      _onMin[a] = _onMax[a] = 0;
    } else {
      _min[a] = root.min[a];
      _max[a] = root.max[a];
      _onMin[a] = root.onMin[a];
      _onMax[a] = root.onMax[a];
    }
  }
  _bounds = Bounds::FromMinMax(_min, _max);
}

void Mesh::RecomputeBounds() {
  ComputeBounds();
  Changed(0);
}

void Mesh::BuildAdjacency() {
  const size_t n = _vertices.size();
  _adjacencyStart.assign(n + 1, 0);
  for (uint32_t index : _triangles) ++_adjacencyStart[index + 1];
  for (size_t i = 0; i < n; ++i) _adjacencyStart[i + 1] += _adjacencyStart[i];
  _adjacency.resize(_triangles.size());
  std::vector<uint32_t> fill(_adjacencyStart.begin(), _adjacencyStart.end() - 1);
  // Triangles in index order, so a vertex's list holds them in the order RecomputeNormals adds them.
  for (size_t i = 0; i < _triangles.size(); ++i) _adjacency[fill[_triangles[i]]++] = static_cast<uint32_t>(i / 3);
  _mark.assign(n, 0);
  _faceMark.assign(_triangles.size() / 3, 0);
  _pass = 0;
  _adjacencyValid = true;
}

void Mesh::ComputeFaceNormals() {
  const size_t faces = _triangles.size() / 3;
  _faceNormals.resize(faces);
  const glm::vec3* v = _vertices.data();
  for (size_t t = 0; t < faces; ++t) _faceNormals[t] = FaceNormal(v, &_triangles[t * 3]);
  _faceNormalsValid = true;
}

void Mesh::PrepareMoves() {
  if (_triangles.empty()) return;
  if (!_adjacencyValid) BuildAdjacency();
  if (!_faceNormalsValid) ComputeFaceNormals();
}

bool Mesh::MoveVertices(std::span<const uint32_t> indices, std::span<const glm::vec3> positions, bool updateNormals) {
  if (indices.size() != positions.size()) {
    Log::Error(Quoted(_name) + ": " + std::to_string(indices.size()) + " vertex indices for " +
               std::to_string(positions.size()) + " positions; vertices not moved");
    return false;
  }
  for (uint32_t index : indices)
    if (index >= _vertices.size()) {
      Log::Error(Quoted(_name) + ": vertex index " + std::to_string(index) + " is out of range (" +
                 std::to_string(_vertices.size()) + " vertices); vertices not moved");
      return false;
    }
  if (indices.empty()) return true;

  // Bounds: a vertex leaving a face of the box takes one off that face's count; one moving
  // beyond it becomes the new face alone. Only when a face has no vertex left is the box found
  // again, from the box tree, where each moved vertex has marked its box stale.
  uint32_t first = indices[0], end = indices[0] + 1;
  for (size_t i = 0; i < indices.size(); ++i) {
    glm::vec3& p = _vertices[indices[i]];
    const glm::vec3& to = positions[i];
    for (int a = 0; a < 3; ++a) {
      if (p[a] == _min[a]) --_onMin[a];
      if (p[a] == _max[a]) --_onMax[a];
      if (to[a] < _min[a]) {
        _min[a] = to[a];
        _onMin[a] = 1;
      } else if (to[a] == _min[a]) {
        ++_onMin[a];
      }
      if (to[a] > _max[a]) {
        _max[a] = to[a];
        _onMax[a] = 1;
      } else if (to[a] == _max[a]) {
        ++_onMax[a];
      }
    }
    p = to;
    MarkBoxStale(indices[i]);
    first = std::min(first, indices[i]);
    end = std::max(end, indices[i] + 1);
  }
  bool faceLeft = false;
  for (int a = 0; a < 3; ++a) faceLeft = faceLeft || _onMin[a] <= 0 || _onMax[a] <= 0;
  if (faceLeft) RefreshBounds();
  else _bounds = Bounds::FromMinMax(_min, _max);

  if (updateNormals && !_normals.empty()) {
    if (!_adjacencyValid) BuildAdjacency();
    if (!_faceNormalsValid) {
      ComputeFaceNormals();  // every face from the moved positions: nothing more to redo below
    }
    if (++_pass == 0) {  // the pass counter wrapped: forget every old mark
      std::fill(_mark.begin(), _mark.end(), 0);
      std::fill(_faceMark.begin(), _faceMark.end(), 0);
      _pass = 1;
    }
    // Every face around a moved vertex gets its normal again, once; every corner of such a
    // face has a new vertex normal.
    _touched.clear();
    const uint32_t* start = _adjacencyStart.data();
    const uint32_t* adjacency = _adjacency.data();
    const uint32_t* triangles = _triangles.data();
    const glm::vec3* v = _vertices.data();
    glm::vec3* faces = _faceNormals.data();
    uint32_t* faceMark = _faceMark.data();
    uint32_t* mark = _mark.data();
    const uint32_t pass = _pass;
    for (uint32_t moved : indices)
      for (uint32_t k = start[moved]; k < start[moved + 1]; ++k) {
        const uint32_t face = adjacency[k];
        if (faceMark[face] == pass) continue;
        faceMark[face] = pass;
        const uint32_t* corner = triangles + static_cast<size_t>(face) * 3;
        faces[face] = FaceNormal(v, corner);
        for (int c = 0; c < 3; ++c)
          if (mark[corner[c]] != pass) {
            mark[corner[c]] = pass;
            _touched.push_back(corner[c]);
          }
      }
    for (uint32_t u : _touched) {
      glm::vec3 sum(0.0f);
      // As RecomputeNormals adds them: the same face normals in triangle order.
      for (uint32_t k = start[u]; k < start[u + 1]; ++k) sum += faces[adjacency[k]];
      _normals[u] = Normalised(sum);
      first = std::min(first, u);
      end = std::max(end, u + 1);
    }
  } else if (!indices.empty()) {
    _faceNormalsValid = false;  // the moved faces' normals are not followed: found again when needed
  }
  Changed(kVertices, first, end);
  return true;
}

void Mesh::Changed(int what, uint32_t first, uint32_t end) {
  ++_version;
  _changes.push_back({_version, what, first, end});
  if (_changes.size() > kRememberedChanges) _changes.pop_front();
}

MeshChanges Mesh::ChangesSince(uint64_t version) const {
  MeshChanges out;
  if (version >= _version) return out;
  // Every version after `version` must still be remembered, else nothing can be told apart.
  if (_changes.empty() || _changes.front().version > version + 1) {
    out.everything = out.triangles = true;
    out.endVertex = static_cast<uint32_t>(_vertices.size());
    return out;
  }
  for (const Change& c : _changes) {
    if (c.version <= version) continue;
    if (c.what & kEverything) out.everything = out.triangles = true;
    if (c.what & kTriangles) out.triangles = true;
    if ((c.what & kVertices) && c.end > c.first) {
      if (out.endVertex > out.firstVertex) {
        out.firstVertex = std::min(out.firstVertex, c.first);
        out.endVertex = std::max(out.endVertex, c.end);
      } else {
        out.firstVertex = c.first;
        out.endVertex = c.end;
      }
    }
  }
  if (out.everything) {
    out.firstVertex = 0;
    out.endVertex = static_cast<uint32_t>(_vertices.size());
  }
  return out;
}

std::shared_ptr<Mesh> Mesh::Clone(const std::string& name) const {
  auto copy = std::make_shared<Mesh>(*this);
  copy->_name = name.empty() ? _name + " (Instance)" : name;
  return copy;
}

}  // namespace Platform

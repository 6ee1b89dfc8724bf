#include "tools/vacuum/peeling_mesh_deformer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

namespace {

// World distance from point to a local vertex. One compiled copy serves both walks, so the
// indexed and the plain one compare the very same float.
[[gnu::noinline]] float DistanceTo(const glm::mat4& localToWorld, const glm::vec3& local, const glm::vec3& point) {
  return glm::distance(point, glm::vec3(localToWorld * glm::vec4(local, 1.0f)));
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// About this many unsquashed vertices per grid cell.
constexpr float kVerticesPerCell = 16.0f;
// Cells per axis at most, so a stray far vertex cannot blow the grid up.
constexpr int kMaxSearchCellsPerAxis = 1024;
// The share by which a bound is widened against the rounding of the float sums that give the
// distances (a few units in the last place; this is thousands).
constexpr float kSlack = 1e-4f;

}  // namespace

bool VertexIndexSet::insert(int index) {
  if (index < 0) return false;
  reserve(static_cast<size_t>(index) + 1);
  uint8_t& flag = _flags[static_cast<size_t>(index)];
  if (flag) return false;
  flag = 1;
  ++_count;
  return true;
}

bool operator==(const VertexIndexSet& a, const VertexIndexSet& b) {
  if (a._count != b._count) return false;
  const size_t common = std::min(a._flags.size(), b._flags.size());
  if (!std::equal(a._flags.begin(), a._flags.begin() + static_cast<std::ptrdiff_t>(common), b._flags.begin())) return false;
  const auto& longer = a._flags.size() > b._flags.size() ? a._flags : b._flags;
  return std::all_of(longer.begin() + static_cast<std::ptrdiff_t>(common), longer.end(), [](uint8_t f) { return f == 0; });
}

float PeelingMeshDeformer::ReachOf(float radius, float stepRadius) {
  float last = -1.0f;
  for (float s = 0.0f; s < radius;) {
    last = s;
    const float next = s + stepRadius;
    if (!(next > s)) break;  // a step of 0 or less, or one too small to move s: no more values
    s = next;
  }
  return last;
}

void PeelingMeshDeformer::Start() {
  _deformedProgress = 0.0f;
  if (auto* filter = GetComponent<Platform::MeshFilter>()) {
    filter->mesh();  // makes this object's own instance, so the shared asset stays whole
    _mesh = filter->sharedMesh();
  } else {
    Platform::Log::Error("PeelingMeshDeformer on \"" + gameObject().name() +
                         "\": the object has no MeshFilter; there is nothing to squash");
  }
  _meshCollider = GetComponent<Platform::MeshCollider>();
  if (_meshCollider && !_collisionDetection) _meshCollider->SetSharedMesh(nullptr);  // keeps its shape
  if (_mesh) {
    _vertices = _mesh->vertices();
    _normals = _mesh->normals();
    // The vertex-to-triangle table the normals update needs, built here rather than on the
    // first squash, which would otherwise pay for the whole mesh in the middle of a stroke.
    if (_recalculateNormals) _mesh->PrepareMoves();
  }
  _indexes.reserve(_vertices.size());
  _objectInitialized = true;
  _progressEqivalent = 0.95f;
  BuildGrid();
}

// Grid ------------------------------------------------------------------------------------------

void PeelingMeshDeformer::Grid::Remove(uint32_t vertex) {
  const uint32_t slot = slotOf[vertex];
  if (slot == UINT32_MAX) return;
  Cell& cell = cells[cellOf[vertex]];
  const uint32_t last = cell.start + --cell.live;
  const uint32_t moved = items[last];
  items[slot] = moved;
  slotOf[moved] = slot;
  std::swap(places[slot], places[last]);
  items[last] = vertex;
  slotOf[vertex] = UINT32_MAX;
}

void PeelingMeshDeformer::BuildGrid() {
  _grid = Grid{};
  const size_t count = _vertices.size();
  _grid.slotOf.assign(count, UINT32_MAX);
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  size_t finite = 0;
  for (size_t i = 0; i < count; ++i)
    if (Finite(_vertices[i]) && !_indexes.contains(static_cast<int>(i))) {
      lo = glm::min(lo, _vertices[i]);
      hi = glm::max(hi, _vertices[i]);
      ++finite;
    }
  if (finite == 0) return;  // dims 0: nothing to find
  const glm::vec3 largest = glm::max(glm::abs(lo), glm::abs(hi));
  _grid.localSize = std::max({largest.x, largest.y, largest.z});
  // The two widest axes carry the grid.
  const glm::vec3 extent = hi - lo;
  int order[3] = {0, 1, 2};
  std::sort(order, order + 3, [&](int p, int q) { return extent[p] > extent[q]; });
  for (int k = 0; k < 3; ++k) _grid.axis[k] = order[k];
  const float extentA = extent[order[0]], extentB = extent[order[1]];
  const float tiny = 1e-6f * std::max(extentA, 1e-30f);
  // A cell edge that gives about kVerticesPerCell vertices per cell over the spread the
  // grid covers (a line of vertices gets one row of cells).
  const float cells = std::max(1.0f, static_cast<float>(finite) / kVerticesPerCell);
  int dimsA = 1, dimsB = 1;
  if (extentA > tiny) {
    if (extentB > tiny) {
      const float edge = std::sqrt(extentA * extentB / cells);
      dimsA = static_cast<int>(std::ceil(extentA / edge));
      dimsB = static_cast<int>(std::ceil(extentB / edge));
    } else {
      dimsA = static_cast<int>(std::ceil(cells));
    }
  }
  _grid.dimsA = std::clamp(dimsA, 1, kMaxSearchCellsPerAxis);
  _grid.dimsB = std::clamp(dimsB, 1, kMaxSearchCellsPerAxis);
  _grid.originA = lo[order[0]];
  _grid.originB = lo[order[1]];
  _grid.inverseA = extentA > tiny ? static_cast<float>(_grid.dimsA) / extentA : 0.0f;
  _grid.inverseB = extentB > tiny ? static_cast<float>(_grid.dimsB) / extentB : 0.0f;

  const size_t cellCount = static_cast<size_t>(_grid.dimsA) * static_cast<size_t>(_grid.dimsB);
  const float inf = std::numeric_limits<float>::infinity();
  _grid.cells.assign(cellCount, Cell{});
  _grid.boxes.assign(cellCount, Box{glm::vec3(inf), glm::vec3(-inf)});
  _grid.rowLo.assign(static_cast<size_t>(_grid.dimsA), inf);
  _grid.rowHi.assign(static_cast<size_t>(_grid.dimsA), -inf);
  std::vector<uint32_t>& cellOf = _grid.cellOf;
  cellOf.assign(count, UINT32_MAX);
  for (size_t i = 0; i < count; ++i) {
    const glm::vec3& v = _vertices[i];
    if (!Finite(v) || _indexes.contains(static_cast<int>(i))) continue;
    const glm::vec3 abc(v[order[0]], v[order[1]], v[order[2]]);
    const int a = _grid.CellA(abc.x);
    const size_t c = static_cast<size_t>(a) * static_cast<size_t>(_grid.dimsB) + static_cast<size_t>(_grid.CellB(abc.y));
    cellOf[i] = static_cast<uint32_t>(c);
    ++_grid.cells[c].live;
    Box& box = _grid.boxes[c];
    box.lo = glm::min(box.lo, abc);
    box.hi = glm::max(box.hi, abc);
    _grid.rowLo[static_cast<size_t>(a)] = std::min(_grid.rowLo[static_cast<size_t>(a)], abc.x);
    _grid.rowHi[static_cast<size_t>(a)] = std::max(_grid.rowHi[static_cast<size_t>(a)], abc.x);
  }
  uint32_t next = 0;
  for (Cell& cell : _grid.cells) {
    cell.start = next;
    next += cell.live;
  }
  _grid.items.assign(next, 0);
  _grid.places.assign(next, glm::vec3(0.0f));
  std::vector<uint32_t> fill(cellCount);
  for (size_t c = 0; c < cellCount; ++c) fill[c] = _grid.cells[c].start;
  for (size_t i = 0; i < count; ++i)
    if (cellOf[i] != UINT32_MAX) {
      const uint32_t slot = fill[cellOf[i]]++;
      _grid.items[slot] = static_cast<uint32_t>(i);
      _grid.slotOf[i] = slot;
      const glm::vec3& v = _vertices[i];
      _grid.places[slot] = glm::vec3(v[order[0]], v[order[1]], v[order[2]]);
    }
}

// Deform ----------------------------------------------------------------------------------------

void PeelingMeshDeformer::Squash(int i) {
  glm::vec3& v = _vertices[static_cast<size_t>(i)];
  v = glm::vec3(v.x * _strengthX, v.y * _strengthY, v.z * _strengthZ);
  _indexes.insert(i);
  _squashedNow.push_back(static_cast<uint32_t>(i));
}

void PeelingMeshDeformer::DeformVisitingEveryVertex(const glm::vec3& point, float radius, float stepRadius,
                                                    const DeformCallback& callback) {
  if (!_objectInitialized) return;
  const glm::mat4& localToWorld = transform().localToWorldMatrix();
  for (int i = 0; i < static_cast<int>(_vertices.size()); ++i) {
    const float d = DistanceTo(localToWorld, _vertices[static_cast<size_t>(i)], point);
    for (float s = 0.0f; s < radius;) {
      if (s > d && !_indexes.contains(i)) {
        Squash(i);
        _grid.Remove(static_cast<uint32_t>(i));
        break;
      }
      const float next = s + stepRadius;
      if (!(next > s)) break;
      s = next;
    }
  }
  Finish(callback);
}

void PeelingMeshDeformer::Deform(const glm::vec3& point, float radius, float stepRadius, const DeformCallback& callback) {
  if (!_objectInitialized) return;
  const float reach = ReachOf(radius, stepRadius);
  const glm::mat4& localToWorld = transform().localToWorldMatrix();
  if (reach > 0.0f && _grid.dimsA > 0 && !SearchGrid(localToWorld, point, reach)) {
    DeformVisitingEveryVertex(point, radius, stepRadius, callback);
    return;
  }
  Finish(callback);
}

bool PeelingMeshDeformer::SearchGrid(const glm::mat4& localToWorld, const glm::vec3& point, float reach) {
  // The world position of a local vertex v is L v + t (the matrix's last row is not used).
  const glm::mat3 linear(localToWorld);
  const glm::vec3 translation(localToWorld[3]);
  const glm::mat3 inverse = glm::inverse(linear);
  const glm::vec3 local = inverse * (point - translation);
  if (!Finite(local) || !Finite(inverse[0]) || !Finite(inverse[1]) || !Finite(inverse[2])) return false;
  // A lower bound of a local offset's world length: with orthogonal columns (any turn and
  // scale) |L d|^2 is the sum of (|column a| d_a)^2, less a little for columns that are only
  // nearly orthogonal; otherwise |L d| >= |d| / |inverse| (the inverse's Frobenius norm).
  glm::vec3 weight;
  float shrink = 1.0f;
  const float s0 = glm::length(linear[0]), s1 = glm::length(linear[1]), s2 = glm::length(linear[2]);
  float condition;
  float cosine = 1.0f;
  if (s0 > 0.0f && s1 > 0.0f && s2 > 0.0f)
    cosine = std::max({std::abs(glm::dot(linear[0], linear[1])) / (s0 * s1), std::abs(glm::dot(linear[0], linear[2])) / (s0 * s2),
                       std::abs(glm::dot(linear[1], linear[2])) / (s1 * s2)});
  if (cosine <= 1e-4f) {
    weight = {s0, s1, s2};
    shrink = 1.0f - 2.0f * cosine;
    condition = std::max({s0, s1, s2}) / std::min({s0, s1, s2});
  } else {
    float frobenius = 0.0f;
    for (int c = 0; c < 3; ++c) frobenius += glm::dot(inverse[c], inverse[c]);
    frobenius = std::sqrt(frobenius);
    if (!(frobenius > 0.0f) || !std::isfinite(frobenius)) return false;
    weight = glm::vec3(1.0f / frobenius);
    condition = std::max({s0, s1, s2}) * frobenius;
  }
  // Room for rounding, in world units: the sizes the sums work with, times the condition (a
  // local point found through the inverse carries its error into every axis).
  const Grid& g = _grid;
  const glm::vec3 localAbs = glm::abs(local);
  const float localSize = std::max({g.localSize, localAbs.x, localAbs.y, localAbs.z});
  const float magnitude = glm::length(point) + glm::length(translation) + std::max({s0, s1, s2}) * localSize;
  const float keep = (reach + kSlack * (1.0f + condition) * magnitude + 1e-6f) * (1.0f + kSlack);
  const float keep2 = keep * keep / shrink;
  if (!std::isfinite(keep2)) return false;

  const int ax = g.axis[0], bx = g.axis[1], cx = g.axis[2];
  const glm::vec3 w(weight[ax], weight[bx], weight[cx]);
  const glm::vec3 p(local[ax], local[bx], local[cx]);
  const glm::vec3 w2 = w * w;
  if (!(w.x > 0.0f) || !(w.y > 0.0f) || !(w.z > 0.0f)) return false;
  const float reachA = std::sqrt(keep2) / w.x;
  const int a0 = g.CellA(p.x - reachA), a1 = g.CellA(p.x + reachA);
  const glm::mat4& m = localToWorld;
  for (int a = a0; a <= a1; ++a) {
    const float rowLo = g.rowLo[static_cast<size_t>(a)], rowHi = g.rowHi[static_cast<size_t>(a)];
    if (rowLo > rowHi) continue;  // a row that never held a vertex
    const float gapA = p.x < rowLo ? rowLo - p.x : p.x > rowHi ? p.x - rowHi : 0.0f;
    const float left = keep2 - w2.x * gapA * gapA;
    if (left < 0.0f) continue;
    const float reachB = std::sqrt(left) / w.y;
    const int b0 = g.CellB(p.y - reachB), b1 = g.CellB(p.y + reachB);
    const size_t rowStart = static_cast<size_t>(a) * static_cast<size_t>(g.dimsB);
    for (int b = b0; b <= b1; ++b) {
      const Cell& cell = g.cells[rowStart + static_cast<size_t>(b)];
      if (cell.live == 0) continue;
      const Box& box = g.boxes[rowStart + static_cast<size_t>(b)];
      const glm::vec3 gap = glm::max(glm::max(box.lo - p, p - box.hi), glm::vec3(0.0f));
      if (glm::dot(w2, gap * gap) > keep2) continue;
      // Walked from the end: a squashed vertex swaps with the cell's last live one, which
      // has then been looked at already. The same lower bound first skips, from the copy of
      // the positions in the cell's run, the vertices that cannot be within reach.
      const uint32_t* items = g.items.data() + cell.start;
      const glm::vec3* places = g.places.data() + cell.start;
      for (uint32_t k = cell.live; k-- > 0;) {
        const glm::vec3 d = places[k] - p;
        if (glm::dot(w2, d * d) > keep2) continue;
        const uint32_t vertex = items[k];
        if (DistanceTo(m, _vertices[vertex], point) < reach) {
          Squash(static_cast<int>(vertex));
          _grid.Remove(vertex);
        }
      }
    }
  }
  return true;
}

void PeelingMeshDeformer::Finish(const DeformCallback& callback) {
  const int deformed = static_cast<int>(_squashedNow.size());
  if (deformed > 0 && _mesh) {
    if (_collisionDetection && _meshCollider && _meshCollider->sharedMesh() != _mesh)
      _meshCollider->SetSharedMesh(_mesh);  // from now on it follows every change of the mesh
    for (uint32_t vertex : _squashedNow) _squashedPositions.push_back(_vertices[vertex]);
    _mesh->MoveVertices(_squashedNow, _squashedPositions, _recalculateNormals);
  }
  _squashedNow.clear();
  _squashedPositions.clear();
  const int all = static_cast<int>(_vertices.size());
  const int progress = static_cast<int>(_indexes.size());
  // A mesh without vertices has nothing left to squash: it counts as done.
  _deformedProgress = all == 0 ? 1.0f : static_cast<float>(progress) / (_progressEqivalent * static_cast<float>(all));
  if (callback) callback(deformed, progress, all);
}

YEWFIELD_REGISTER_COMPONENT_BASED(PeelingMeshDeformer, DeformableProgress) {
  type.Field("_recalculateNormals", &PeelingMeshDeformer::_recalculateNormals);
  type.Field("_collisionDetection", &PeelingMeshDeformer::_collisionDetection);
  type.Field("_strengthX", &PeelingMeshDeformer::_strengthX);
  type.Field("_strengthY", &PeelingMeshDeformer::_strengthY);
  type.Field("_strengthZ", &PeelingMeshDeformer::_strengthZ);
  type.Field("DeformedProgress", &PeelingMeshDeformer::_deformedProgress);
  type.Field("_progressEqivalent", &PeelingMeshDeformer::_progressEqivalent);
  type.Method("InitDeform", &PeelingMeshDeformer::InitDeform);
}

}  // namespace Brightwick::Casual::Yewfield

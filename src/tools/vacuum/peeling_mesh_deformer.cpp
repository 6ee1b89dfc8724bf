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
constexpr float kVerticesPerCell = 2.0f;
// Cells per axis at most, so a stray far vertex cannot blow the grid up.
constexpr int kMaxCellsPerAxis = 256;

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

glm::ivec3 PeelingMeshDeformer::Grid::CellOf(const glm::vec3& local) const {
  glm::ivec3 cell;
  for (int axis = 0; axis < 3; ++axis) {
    const float f = std::floor((local[axis] - origin[axis]) * inverseCell[axis]);
    cell[axis] = f <= 0.0f ? 0 : f >= static_cast<float>(dims[axis] - 1) ? dims[axis] - 1 : static_cast<int>(f);
  }
  return cell;
}

void PeelingMeshDeformer::Grid::Remove(uint32_t vertex) {
  const uint32_t slot = slotOf[vertex];
  if (slot == UINT32_MAX) return;
  const uint32_t cell = cellOf[vertex];
  const uint32_t last = cellStart[cell] + --cellLive[cell];
  const uint32_t moved = items[last];
  items[slot] = moved;
  slotOf[moved] = slot;
  items[last] = vertex;
  slotOf[vertex] = UINT32_MAX;
}

void PeelingMeshDeformer::BuildGrid() {
  _grid = Grid{};
  const size_t count = _vertices.size();
  _grid.slotOf.assign(count, UINT32_MAX);
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  size_t finite = 0;
  for (const glm::vec3& v : _vertices)
    if (Finite(v)) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
      ++finite;
    }
  if (finite == 0) {
    _grid.dims = glm::ivec3(0);
    return;
  }
  const glm::vec3 extent = hi - lo;
  // A cell edge that gives about kVerticesPerCell vertices per cell, counting only the axes
  // the mesh spreads along (a flat mesh gets one layer of cells).
  float volume = 1.0f;
  int spread = 0;
  const float tiny = 1e-6f * std::max({extent.x, extent.y, extent.z, 1e-30f});
  for (int axis = 0; axis < 3; ++axis)
    if (extent[axis] > tiny) {
      volume *= extent[axis];
      ++spread;
    }
  const float cells = std::max(1.0f, static_cast<float>(finite) / kVerticesPerCell);
  const float edge = spread == 0 ? 1.0f : std::pow(volume / cells, 1.0f / static_cast<float>(spread));
  for (int axis = 0; axis < 3; ++axis) {
    const int n = extent[axis] > tiny ? static_cast<int>(std::ceil(extent[axis] / edge)) : 1;
    _grid.dims[axis] = std::clamp(n, 1, kMaxCellsPerAxis);
    _grid.inverseCell[axis] = extent[axis] > tiny ? static_cast<float>(_grid.dims[axis]) / extent[axis] : 0.0f;
    _grid.cellEdge[axis] = extent[axis] / static_cast<float>(_grid.dims[axis]);
  }
  _grid.origin = lo;
  _grid.boundsMin = lo;
  _grid.boundsMax = hi;

  const size_t cellCount = static_cast<size_t>(_grid.dims.x) * _grid.dims.y * _grid.dims.z;
  std::vector<uint32_t>& cellOf = _grid.cellOf;
  cellOf.assign(count, UINT32_MAX);
  _grid.cellStart.assign(cellCount + 1, 0);
  _grid.cellLive.assign(cellCount, 0);
  for (size_t i = 0; i < count; ++i)
    if (Finite(_vertices[i]) && !_indexes.contains(static_cast<int>(i))) {
      cellOf[i] = static_cast<uint32_t>(_grid.CellIndex(_grid.CellOf(_vertices[i])));
      ++_grid.cellLive[cellOf[i]];
    }
  for (size_t c = 0; c < cellCount; ++c) _grid.cellStart[c + 1] = _grid.cellStart[c] + _grid.cellLive[c];
  _grid.items.assign(_grid.cellStart[cellCount], 0);
  std::vector<uint32_t> fill(_grid.cellStart.begin(), _grid.cellStart.end() - 1);
  for (size_t i = 0; i < count; ++i)
    if (cellOf[i] != UINT32_MAX) {
      const uint32_t slot = fill[cellOf[i]]++;
      _grid.items[slot] = static_cast<uint32_t>(i);
      _grid.slotOf[i] = slot;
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
  if (reach > 0.0f && _grid.dims.x > 0) {
    // The local box that holds every point within reach: the world cube around the point,
    // its corners taken into local space, grown a little against rounding.
    const glm::mat4 worldToLocal = glm::inverse(localToWorld);
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 world = point + reach * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
      const glm::vec3 local = glm::vec3(worldToLocal * glm::vec4(world, 1.0f));
      lo = glm::min(lo, local);
      hi = glm::max(hi, local);
    }
    if (!Finite(lo) || !Finite(hi)) {
      // A transform without an inverse (a scale of zero): no box to look in, walk everything.
      DeformVisitingEveryVertex(point, radius, stepRadius, callback);
      return;
    }
    const glm::vec3 span = glm::max(glm::abs(hi), glm::abs(lo)) + glm::max(glm::abs(_grid.boundsMax), glm::abs(_grid.boundsMin));
    const glm::vec3 margin = 1e-4f * span + glm::vec3(1e-6f);
    lo -= margin;
    hi += margin;
    const bool overlaps = glm::all(glm::lessThanEqual(lo, _grid.boundsMax)) && glm::all(glm::greaterThanEqual(hi, _grid.boundsMin));
    if (overlaps) {
      const glm::ivec3 from = _grid.CellOf(lo), to = _grid.CellOf(hi);
      // A cell is skipped when the sphere around its box (in the world) misses the reach:
      // half an edge along each local axis, each turned and scaled by the transform.
      const glm::vec3& edge = _grid.cellEdge;
      const float cellRadius = 0.5f * (glm::length(glm::vec3(localToWorld[0])) * edge.x +
                                       glm::length(glm::vec3(localToWorld[1])) * edge.y +
                                       glm::length(glm::vec3(localToWorld[2])) * edge.z);
      const float keep = reach + cellRadius * 1.001f + glm::length(glm::vec3(localToWorld * glm::vec4(margin, 0.0f)));
      for (int z = from.z; z <= to.z; ++z)
        for (int y = from.y; y <= to.y; ++y)
          for (int x = from.x; x <= to.x; ++x) {
            const size_t cell = static_cast<size_t>(_grid.CellIndex({x, y, z}));
            if (_grid.cellLive[cell] == 0) continue;
            const glm::vec3 centre = _grid.origin + (glm::vec3(x, y, z) + 0.5f) * edge;
            if (glm::distance(glm::vec3(localToWorld * glm::vec4(centre, 1.0f)), point) > keep) continue;
            // Walked from the end: a squashed vertex swaps with the cell's last live one,
            // which has then been looked at already.
            for (uint32_t k = _grid.cellLive[cell]; k-- > 0;) {
              const uint32_t vertex = _grid.items[_grid.cellStart[cell] + k];
              if (DistanceTo(localToWorld, _vertices[vertex], point) < reach) {
                Squash(static_cast<int>(vertex));
                _grid.Remove(vertex);
              }
            }
          }
    }
  }
  Finish(callback);
}

void PeelingMeshDeformer::Finish(const DeformCallback& callback) {
  const int deformed = static_cast<int>(_squashedNow.size());
  if (deformed > 0 && _mesh) {
    if (_collisionDetection && _meshCollider && _meshCollider->sharedMesh() != _mesh)
      _meshCollider->SetSharedMesh(_mesh);  // from now on it follows every change of the mesh
    // In index order, so the mesh update walks its arrays forward.
    std::sort(_squashedNow.begin(), _squashedNow.end());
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

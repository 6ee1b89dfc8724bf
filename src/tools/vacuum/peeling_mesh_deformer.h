#pragma once
// PeelingMeshDeformer: sits on a deformable mesh (a leaf heap, a lump of soil; layer
// "DeformableMesh") and squashes the vertices a tool passes over. Each vertex is squashed at
// most once: its local coordinates are multiplied by (_strengthX, _strengthY, _strengthZ) and
// its index joins _indexes, which only grows. DeformedProgress is the squashed share, measured
// against _progressEqivalent of the vertices (so it reaches 1 at 95 % and about 1.05 at all).
//
// Reach. Deform(point, radius, stepRadius) tries the values s = 0, stepRadius, 2 stepRadius, ...
// (summed in single precision) while s < radius; a vertex whose world distance d from point is
// below one of them is squashed. With radius 0.6 and step 0.1 the last value tried is 0.5 (the
// sixth sum is the float 0.6 and ends the walk): 0.49 is within reach, 0.5 is not. A step of 0
// or less tries only s = 0, which reaches nothing.
//
// Cost. The vertices not yet squashed are kept in a uniform grid over the mesh's two widest
// local axes, and a squashed vertex leaves the grid. A call walks only the rows and, in each,
// the run of cells that the reach can touch, and tests the vertices of a cell only when the
// cell's box (its vertices' local bounds, measured in the world through the object's
// transform, with room for rounding) comes within reach; a stroke over cleared ground finds
// empty cells. DeformVisitingEveryVertex is the same operation
// by the plain walk over every vertex: the reference the indexed one is checked and timed
// against.
//
// Lifecycle: Start (the first frame) takes the object's own mesh instance and its collider,
// copies the vertices and normals, sets _progressEqivalent to 0.95, builds the grid and (with
// _recalculateNormals) has the mesh build its vertex-to-triangle table and face normals;
// Deform before that does nothing and reports nothing. After a call that squashed something
// the mesh is updated (its normals too when _recalculateNormals), and with _collisionDetection the
// collider follows the deformed mesh; without it the collider keeps the shape it had.
//
// Template fields: "_recalculateNormals", "_collisionDetection", "_strengthX", "_strengthY",
// "_strengthZ", "DeformedProgress", "_progressEqivalent". Method by name: "InitDeform" (float).

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "level/stages/stage_progress_data.h"
#include "platform/object.h"

namespace Platform {
class Mesh;
class MeshCollider;
}  // namespace Platform

namespace Brightwick::Casual::Yewfield {

// A set of vertex indices held as one flag per vertex and a count: a lookup or an insertion
// costs one array access, never a node or a hash.
class VertexIndexSet {
 public:
  bool contains(int index) const { return index >= 0 && static_cast<size_t>(index) < _flags.size() && _flags[static_cast<size_t>(index)]; }
  // False when it was in already.
  bool insert(int index);
  size_t size() const { return _count; }
  bool empty() const { return _count == 0; }
  // Makes room for indices below vertexCount up front.
  void reserve(size_t vertexCount) { if (_flags.size() < vertexCount) _flags.resize(vertexCount, 0); }
  friend bool operator==(const VertexIndexSet& a, const VertexIndexSet& b);

 private:
  std::vector<uint8_t> _flags;
  size_t _count = 0;
};

class PeelingMeshDeformer : public DeformableProgress {
 public:
  // (squashed by this call, squashed so far, vertex count)
  using DeformCallback = std::function<void(int deformed, int progress, int all)>;

  bool _recalculateNormals = false;
  bool _collisionDetection = false;
  float _strengthX = 1.0f;
  float _strengthY = 0.6f;
  float _strengthZ = 0.6f;
  float _deformedProgress = 0.0f;      // "DeformedProgress": squashed / (_progressEqivalent x count)
  float _progressEqivalent = 0.95f;    // set again on the first frame
  std::shared_ptr<Platform::Mesh> _mesh;              // the object's own instance (first frame)
  Platform::Ref<Platform::MeshCollider> _meshCollider;  // the object's mesh collider, if any
  std::vector<glm::vec3> _vertices;    // working copy, local coordinates
  std::vector<glm::vec3> _normals;     // the mesh's normals as they were, kept for reference
  VertexIndexSet _indexes;             // vertices already squashed
  bool _objectInitialized = false;

  float DeformedProgress() const override { return _deformedProgress; }

  // Squashes the vertices within reach of the world point, updates DeformedProgress, then
  // calls callback (if any) with this call's count, the count so far and the vertex count.
  void Deform(const glm::vec3& point, float radius, float stepRadius, const DeformCallback& callback = {});
  // The same result, walking every vertex and every step value: the reference for tests and
  // benchmarks.
  void DeformVisitingEveryVertex(const glm::vec3& point, float radius, float stepRadius,
                                 const DeformCallback& callback = {});
  void InitDeform(float progressEqivalent) { _progressEqivalent = progressEqivalent; }

  // The last step value a call with these arguments tries (the reach), or a negative value
  // when it tries none.
  static float ReachOf(float radius, float stepRadius);

  void Start() override;

 private:
  // Unsquashed vertices by cell of a two-dimensional grid over the mesh's two widest local
  // axes (A across the rows, B along them); the third (C) is left to each cell's box. The
  // vertices of cell c are items[cells[c].start .. cells[c].start + cells[c].live), with their
  // local positions beside them in places (by axis A, B, C, so a cell's are read in a run);
  // slotOf[v] is v's place in items (UINT32_MAX once squashed, or for a vertex that is not
  // finite), cellOf[v] its cell. Each cell keeps the box of the vertices it was built with,
  // each row the range along A of its vertices: the squashed ones leave, so both stay around
  // the rest.
  struct Cell {
    uint32_t start = 0, live = 0;
  };
  struct Box {
    glm::vec3 lo{0.0f}, hi{0.0f};  // local, by axis A, B, C
  };
  struct Grid {
    int axis[3] = {0, 2, 1};       // the local axes taken as A, B and C
    float originA = 0.0f, originB = 0.0f;
    float inverseA = 0.0f, inverseB = 0.0f;  // cells per unit; 0 along an axis without spread
    int dimsA = 0, dimsB = 0;
    float localSize = 0.0f;        // the largest local coordinate of a vertex, for rounding room
    std::vector<Cell> cells;       // row-major: cell (a, b) is a * dimsB + b
    std::vector<Box> boxes;        // by cell
    std::vector<float> rowLo, rowHi;
    std::vector<uint32_t> items, slotOf, cellOf;
    std::vector<glm::vec3> places;  // by slot, as items
    int CellA(float a) const {
      const float f = std::floor((a - originA) * inverseA);
      return f <= 0.0f ? 0 : f >= static_cast<float>(dimsA - 1) ? dimsA - 1 : static_cast<int>(f);
    }
    int CellB(float b) const {
      const float f = std::floor((b - originB) * inverseB);
      return f <= 0.0f ? 0 : f >= static_cast<float>(dimsB - 1) ? dimsB - 1 : static_cast<int>(f);
    }
    void Remove(uint32_t vertex);
  };
  void BuildGrid();
  // Squashes vertex i (not yet squashed) and records it for the write-back.
  void Squash(int i);
  // Writes this call's squashed vertices back, updates the progress and reports.
  void Finish(const DeformCallback& callback);

  // The indexed search of one call; false when the transform gives it no bound to work with
  // (the caller then walks every vertex).
  bool SearchGrid(const glm::mat4& localToWorld, const glm::vec3& point, float reach);

  Grid _grid;
  std::vector<uint32_t> _squashedNow;
  std::vector<glm::vec3> _squashedPositions;
};

}  // namespace Brightwick::Casual::Yewfield

#pragma once
// The vertex layout a renderer uploads a mesh in: per vertex, interleaved, position (3 floats),
// normal (3), uv (2) and colour (4). A channel the mesh does not have reads (0, 1, 0) for the
// normal, (0, 0) for uv and white for the colour.

#include <cstdint>

#include "platform/mesh/mesh.h"

namespace Platform {

inline constexpr int kVertexLayoutFloats = 12;
// Offsets in floats of each attribute within one vertex.
inline constexpr int kLayoutPosition = 0, kLayoutNormal = 3, kLayoutUv = 6, kLayoutColor = 8;

// Writes vertices [first, end) of the mesh to out ((end - first) * kVertexLayoutFloats floats).
// end is clamped to the vertex count.
void InterleaveVertices(const Mesh& mesh, uint32_t first, uint32_t end, float* out);

}  // namespace Platform

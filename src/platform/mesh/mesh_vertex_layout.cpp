/*
 * Flattens a mesh's separate channels into one float array, vertex after vertex.
 */
#include "platform/mesh/mesh_vertex_layout.h"

#include <algorithm>

namespace Platform {

void InterleaveVertices(const Mesh& mesh, uint32_t first, uint32_t end, float* out) {
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& colors = mesh.colors();
  // With 12 vertices, a request for [10, 20) writes two, 24 floats, and vertex 10 lands at out[0].
  end = std::min<uint32_t>(end, static_cast<uint32_t>(positions.size()));
  for (uint32_t i = first; i < end; ++i, out += kVertexLayoutFloats) {
    const glm::vec3 p = positions[i];
    // Only emptiness is tested, so a channel that has data needs an entry for each position.
    const glm::vec3 n = normals.empty() ? glm::vec3(0, 1, 0) : normals[i];
    const glm::vec2 t = uv.empty() ? glm::vec2(0) : uv[i];
    const glm::vec4 c = colors.empty() ? glm::vec4(1) : colors[i];
    const float values[kVertexLayoutFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.x, c.y, c.z, c.w};
    std::copy(std::begin(values), std::end(values), out);
  }
}

}  // namespace Platform

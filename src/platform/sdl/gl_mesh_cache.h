#pragma once
// GPU copies of meshes: one vertex array (interleaved position, normal, uv, colour) and one
// index buffer per mesh, keyed by the mesh and refreshed when its version changes.
//
// An entry keeps a weak handle to its mesh, never the mesh itself: Sweep() frees the buffers
// of meshes that are gone, and a new mesh that happens to reuse a dead one's memory is told
// apart by that handle and uploaded afresh.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

namespace Platform {

class Mesh;

struct GlMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei indexCount = 0;
};

class GlMeshCache {
 public:
  // Vertex attribute locations the mesh shaders use.
  static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The mesh's buffers, uploaded first when new or changed; null for an empty mesh.
  const GlMesh* Get(const std::shared_ptr<Mesh>& mesh);
  // Frees the buffers of meshes that are gone.
  void Sweep();
  size_t size() const { return _entries.size(); }
  // Uploads since the cache was made, for tests.
  uint64_t uploads() const { return _uploads; }

 private:
  struct Entry {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GlMesh gl;
  };
  void Upload(const Mesh& mesh, Entry& entry);
  static void Free(GlMesh& gl);

  std::unordered_map<const Mesh*, Entry> _entries;
  std::vector<float> _scratch;  // interleaved vertices of the mesh being uploaded
  uint64_t _uploads = 0;
};

}  // namespace Platform

#pragma once
// GPU copies of meshes: one vertex array (interleaved position, normal, uv, colour, see
// mesh_vertex_layout.h) and one index buffer per mesh, keyed by the mesh and refreshed when
// its version changes.
//
// A refresh sends what Mesh::ChangesSince reports: a deformed mesh sends only the range of
// vertices that changed (glBufferSubData) and keeps its index buffer while the triangles stay
// the same. A mesh is first uploaded as static data; the first time it changes afterwards its
// vertex buffer is made again as dynamic data, and from then on only changed ranges go up.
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
  // Refreshes since the cache was made (each sends whatever changed), for tests.
  uint64_t uploads() const { return _uploads; }
  // Bytes of vertex data sent, and how many times an index buffer was sent, for tests.
  uint64_t vertexBytesUploaded() const { return _vertexBytes; }
  uint64_t indexUploads() const { return _indexUploads; }

 private:
  struct Entry {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GlMesh gl;
    uint32_t vertexCount = 0;  // vertices in the buffer
    bool dynamic = false;      // the vertex buffer was made for updates
  };
  void Upload(const Mesh& mesh, Entry& entry);
  static void Free(GlMesh& gl);

  std::unordered_map<const Mesh*, Entry> _entries;
  std::vector<float> _scratch;  // interleaved vertices of the mesh being uploaded
  uint64_t _uploads = 0;
  uint64_t _vertexBytes = 0;
  uint64_t _indexUploads = 0;
};

}  // namespace Platform

/*
 * Copies mesh data into GL buffers on demand and refreshes the copy when the mesh changes. Get
 * finds or makes the entry, drops buffers left by an earlier mesh at the same address, and calls
 * Upload when the stored version differs from the mesh's. Upload chooses between sending
 * everything and sending a range, then records the version it sent. Get, Sweep and the destructor
 * make GL calls, so they need the context current.
 */
#include "platform/sdl/gl_mesh_cache.h"

#include <algorithm>

#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_vertex_layout.h"

namespace Platform {

GlMeshCache::~GlMeshCache() {
  for (auto& [key, e] : _entries) Free(e.gl);
}

// Resetting the names to 0 lets the same GlMesh be freed twice without harm, and a vao of 0 is
// what tells Upload to build the buffers from nothing.
void GlMeshCache::Free(GlMesh& gl) {
  if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
  if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
  if (gl.ibo) glDeleteBuffers(1, &gl.ibo);
  gl = GlMesh{};
}

// The returned pointer refers into a map node. Later Get calls that add entries leave it in place,
// but Sweep may erase it, so it should not be held across a sweep.
const GlMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->triangleCount() == 0) return nullptr;
  Entry& e = _entries[mesh.get()];
  // The key is a bare address, which a new mesh can inherit. For a dead mesh lock() gives null,
  // which never equals the live mesh asked for, so the old buffers go.
  if (e.gl.vao == 0 || e.source.lock() != mesh) {
    Free(e.gl);
    e.source = mesh;
    e.version = 0;
  }
  if (e.version != mesh->version()) Upload(*mesh, e);
  return &e.gl;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
  const uint32_t n = static_cast<uint32_t>(mesh.vertexCount());
  const bool fresh = e.gl.vao == 0;
  // A new buffer, or the mirror is too old to tell what changed: everything goes up.
  const MeshChanges changes = fresh ? MeshChanges{true, true, 0, n} : mesh.ChangesSince(e.version);
  if (fresh) {
    glGenVertexArrays(1, &e.gl.vao);
    glGenBuffers(1, &e.gl.vbo);
    glGenBuffers(1, &e.gl.ibo);
    glBindVertexArray(e.gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.ibo);
    const GLsizei stride = kVertexLayoutFloats * sizeof(float);
    auto attribute = [&](GLuint location, int size, int offsetFloats) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(static_cast<uintptr_t>(offsetFloats) * sizeof(float)));
    };
    attribute(kPosition, 3, kLayoutPosition);
    attribute(kNormal, 3, kLayoutNormal);
    attribute(kUv, 2, kLayoutUv);
    attribute(kColor, 4, kLayoutColor);
  } else {
    glBindVertexArray(e.gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
  }

  constexpr GLsizeiptr kVertexBytes = kVertexLayoutFloats * sizeof(float);
  if (changes.vertexData()) {
    // A range can only be written into storage of the same vertex count, so a changed count takes
    // the full path, as does the first change of a static buffer.
    const bool whole = fresh || changes.everything || n != e.vertexCount || !e.dynamic;
    if (whole) {
      // A mesh changed after its first upload is one that deforms: its buffer becomes dynamic.
      e.dynamic = !fresh;
      _scratch.resize(static_cast<size_t>(n) * kVertexLayoutFloats);
      InterleaveVertices(mesh, 0, n, _scratch.data());
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n) * kVertexBytes, _scratch.data(),
                   e.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
      e.vertexCount = n;
      _vertexBytes += static_cast<uint64_t>(n) * kVertexBytes;
    } else {
      // The range is half open and clamped to the mesh: 10 to 14 sends 4 vertices, written at byte
      // 10 * kVertexBytes.
      const uint32_t first = std::min(changes.firstVertex, n), end = std::min(changes.endVertex, n);
      _scratch.resize(static_cast<size_t>(end - first) * kVertexLayoutFloats);
      InterleaveVertices(mesh, first, end, _scratch.data());
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * kVertexBytes,
                      static_cast<GLsizeiptr>(end - first) * kVertexBytes, _scratch.data());
      _vertexBytes += static_cast<uint64_t>(end - first) * kVertexBytes;
    }
  }
  if (fresh || changes.triangles) {
    // The vertex array remembers its element buffer; binding it again is what sends new data to it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.ibo);
    const auto& triangles = mesh.triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    e.gl.indexCount = static_cast<GLsizei>(triangles.size());
    ++_indexUploads;
  }
  glBindVertexArray(0);
  // Stored after the data is sent, so the next Get with the same version skips Upload.
  e.version = mesh.version();
  ++_uploads;
}

void GlMeshCache::Sweep() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    Free(it->second.gl);
    it = _entries.erase(it);
  }
}

}  // namespace Platform

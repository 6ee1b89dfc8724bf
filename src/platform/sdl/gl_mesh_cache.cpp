#include "platform/sdl/gl_mesh_cache.h"

#include <algorithm>

#include "platform/mesh/mesh.h"

namespace Platform {

namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
}

GlMeshCache::~GlMeshCache() {
  for (auto& [key, e] : _entries) Free(e.gl);
}

void GlMeshCache::Free(GlMesh& gl) {
  if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
  if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
  if (gl.ibo) glDeleteBuffers(1, &gl.ibo);
  gl = GlMesh{};
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->triangleCount() == 0) return nullptr;
  Entry& e = _entries[mesh.get()];
  if (e.gl.vao == 0 || e.source.lock() != mesh) {
    Free(e.gl);
    e.source = mesh;
    e.version = 0;
  }
  if (e.version != mesh->version()) Upload(*mesh, e);
  return &e.gl;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& colors = mesh.colors();
  const size_t n = positions.size();
  _scratch.resize(n * kFloatsPerVertex);
  for (size_t i = 0; i < n; ++i) {
    float* v = &_scratch[i * kFloatsPerVertex];
    glm::vec3 normal = normals.empty() ? glm::vec3(0, 1, 0) : normals[i];
    glm::vec2 t = uv.empty() ? glm::vec2(0) : uv[i];
    glm::vec4 c = colors.empty() ? glm::vec4(1) : colors[i];
    const float values[kFloatsPerVertex] = {positions[i].x, positions[i].y, positions[i].z, normal.x, normal.y,
                                            normal.z,       t.x,            t.y,            c.x,      c.y,
                                            c.z,            c.w};
    std::copy(std::begin(values), std::end(values), v);
  }

  if (e.gl.vao == 0) {
    glGenVertexArrays(1, &e.gl.vao);
    glGenBuffers(1, &e.gl.vbo);
    glGenBuffers(1, &e.gl.ibo);
    glBindVertexArray(e.gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.ibo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    auto attribute = [&](GLuint location, int size, int offsetFloats) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(static_cast<uintptr_t>(offsetFloats) * sizeof(float)));
    };
    attribute(kPosition, 3, 0);
    attribute(kNormal, 3, 3);
    attribute(kUv, 2, 6);
    attribute(kColor, 4, 8);
  } else {
    glBindVertexArray(e.gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_scratch.size() * sizeof(float)), _scratch.data(),
               GL_STATIC_DRAW);
  const auto& triangles = mesh.triangles();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(uint32_t)),
               triangles.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  e.gl.indexCount = static_cast<GLsizei>(triangles.size());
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

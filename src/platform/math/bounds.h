#pragma once
// An axis-aligned box by centre and size, as meshes and renderers report their extent.
// An empty box (no points yet) has size zero and grows from its first point.

#include <glm/glm.hpp>

namespace Platform {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};

  Bounds() = default;
  Bounds(const glm::vec3& c, const glm::vec3& s) : center(c), size(s) {}
  static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) { return {(mn + mx) * 0.5f, mx - mn}; }

  glm::vec3 extents() const { return size * 0.5f; }
  glm::vec3 min() const { return center - extents(); }
  glm::vec3 max() const { return center + extents(); }

  // Grows the box to hold the point (or the other box).
  void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
  }
  bool Contains(const glm::vec3& p) const {
    glm::vec3 mn = min(), mx = max();
    return p.x >= mn.x && p.y >= mn.y && p.z >= mn.z && p.x <= mx.x && p.y <= mx.y && p.z <= mx.z;
  }
  // The box that holds this one after the matrix moved it (the eight corners transformed).
  Bounds Transformed(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e = extents();
    glm::vec3 half(0.0f);
    for (int axis = 0; axis < 3; ++axis) half += glm::abs(glm::vec3(m[axis]) * e[axis]);
    return {c, half * 2.0f};
  }

  friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.size == b.size; }
};

}  // namespace Platform

#pragma once
// A ray: an origin and a unit direction, in world space unless a caller says otherwise.
// Cameras make them from screen points; physics casts them.

#include <glm/glm.hpp>

namespace Platform {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length when made through the constructor

  Ray() = default;
  // Normalises the direction; a zero direction becomes +Z rather than NaN.
  Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
    float len = glm::length(d);
    direction = len > 0.0f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
  }

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Platform

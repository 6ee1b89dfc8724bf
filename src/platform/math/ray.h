#pragma once
// A ray: an origin and a direction, in world space unless a caller says otherwise. Cameras
// make them from screen points; physics casts them. The constructor normalises the
// direction; a zero direction stays zero and meets nothing in a query.

#include <glm/glm.hpp>

namespace Platform {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length, or zero

  Ray() = default;
  Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
    float len = glm::length(d);
    direction = len > 0.0f ? d / len : glm::vec3(0.0f);
  }

  // The point `distance` along the direction (the origin for a zero direction).
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Platform

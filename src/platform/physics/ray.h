#pragma once
// A ray: an origin and a direction. The direction need not be unit length; queries normalise
// it, and a zero direction meets nothing.

#include <glm/glm.hpp>

namespace Platform {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  // The point `distance` along the normalised direction (the origin for a zero direction).
  glm::vec3 GetPoint(float distance) const {
    float length = glm::length(direction);
    return length > 0.0f ? origin + direction * (distance / length) : origin;
  }
};

}  // namespace Platform

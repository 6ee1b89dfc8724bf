/*
 * Plane arithmetic for rays and points; the constructor makes the normal unit length or zero, and
 * both queries build on that.
 */
#include "input/plane.h"

#include <cmath>

namespace Brightwick::Casual::Yewfield {

namespace {
// Below this |dot(direction, normal)| the ray counts as parallel to the plane.
constexpr float kParallelEpsilon = 1e-6f;
}  // namespace

Plane::Plane(const glm::vec3& inNormal, const glm::vec3& inPoint) {
  const float length = glm::length(inNormal);
  normal = length > 0.0f ? inNormal / length : glm::vec3(0.0f);
  distance = -glm::dot(normal, inPoint);
}

float Plane::GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }

bool Plane::Raycast(const Platform::Ray& ray, float& enter) const {
  const float along = glm::dot(ray.direction, normal);
  // Solves dot(normal, origin + t * direction) + distance = 0 for t. From (0, 5, 0) along (0, -1,
  // 0) to the plane y = 3 (distance -3), along is -1, from is -2 and enter is 2.
  const float from = -glm::dot(ray.origin, normal) - distance;
  if (std::fabs(along) < kParallelEpsilon) {
    enter = 0.0f;
    return false;
  }
  enter = from / along;
  // An origin lying on the plane gives 0 and so counts as no meeting.
  return enter > 0.0f;
}

}  // namespace Brightwick::Casual::Yewfield

#pragma once
// A plane: a unit normal and a signed distance from the origin, so that a point p lies on it
// when dot(normal, p) + distance == 0. Built from a normal and a point it normalises the
// normal and sets distance = -dot(normal, point).

#include <glm/glm.hpp>

#include "platform/math/ray.h"

namespace Brightwick::Casual::Yewfield {

struct Plane {
  glm::vec3 normal{0.0f};
  float distance = 0.0f;

  Plane() = default;
  Plane(const glm::vec3& inNormal, const glm::vec3& inPoint);

  // Signed distance of a point: positive on the side the normal points to.
  float GetDistanceToPoint(const glm::vec3& point) const;
  // Where the ray meets the plane: true with `enter` the distance along the ray. A ray
  // parallel to the plane (or a zero normal or direction) does not meet it, enter = 0; a plane
  // behind the origin does not meet it either, enter = that negative distance.
  bool Raycast(const Platform::Ray& ray, float& enter) const;
};

}  // namespace Brightwick::Casual::Yewfield

#pragma once
// MoveTowards: a point moved from `from` toward `to` by at most `maxStep`, never past `to`; the
// step of the tools that follow a finger or pull things at a capped speed.

#include <glm/glm.hpp>

namespace Brightwick::Casual::Yewfield {

inline glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 delta = to - from;
  const float length = glm::length(delta);
  if (length <= maxStep || length == 0.0f) return to;
  return from + delta / length * maxStep;
}

}  // namespace Brightwick::Casual::Yewfield

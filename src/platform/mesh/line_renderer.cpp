/*
 * Edits the points of a polyline and derives its world-space points and box from them. The box is
 * built from the converted points, so it is right for local and world positions alike.
 */
#include "platform/mesh/line_renderer.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {

void LineRenderer::SetPositionCount(int count) {
  count = std::max(0, count);
  // Copied before the resize, which may cut the last point or move the storage. Growing 2 points
  // to 4 repeats the second one twice.
  glm::vec3 fill = positions.empty() ? glm::vec3(0.0f) : positions.back();
  positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : glm::vec3(0.0f);
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<glm::vec3> world;
  world.reserve(positions.size());
  for (const glm::vec3& p : positions) world.push_back(transform().TransformPoint(p));
  return world;
}

Bounds LineRenderer::bounds() const {
  std::vector<glm::vec3> world = WorldPositions();
  if (world.empty()) return Bounds(transform().position(), glm::vec3(0.0f));
  // Starts at the first point because a default box sits at the origin and would keep the origin
  // inside.
  Bounds b(world[0], glm::vec3(0.0f));
  for (const glm::vec3& p : world) b.Encapsulate(p);
  // Absolute values keep a negative width from shrinking the box. Widths 0.1 and 0.3 with
  // multiplier 2 add 0.6 to the size, so each face moves out by 0.3.
  float grow = std::max(std::abs(startWidth), std::abs(endWidth)) * std::abs(widthMultiplier);
  b.size += glm::vec3(grow);
  return b;
}

YEWFIELD_REGISTER_COMPONENT_BASED(LineRenderer, Renderer) {
  type.Field("positions", &LineRenderer::positions);
  type.Field("startWidth", &LineRenderer::startWidth);
  type.Field("endWidth", &LineRenderer::endWidth);
  type.Field("widthMultiplier", &LineRenderer::widthMultiplier);
  type.Field("startColor", &LineRenderer::startColor);
  type.Field("endColor", &LineRenderer::endColor);
  type.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  type.Field("loop", &LineRenderer::loop);
}

}  // namespace Platform

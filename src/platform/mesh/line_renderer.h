#pragma once
// A polyline drawn as a camera-facing strip (the paint jet, guide lines). Data only; the
// renderer builds the strip each frame. Positions are world points with useWorldSpace, else
// points local to the object's transform. Width and colour run from the start values at the
// first point to the end values at the last. The material (slot 0, "_Color") tints the
// strip on top of the vertex colours.
//
// Template fields: "positions", "startWidth", "endWidth", "widthMultiplier", "startColor",
// "endColor", "useWorldSpace", "loop", plus the Renderer fields.

#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh/renderer.h"

namespace Platform {

class LineRenderer : public Renderer {
 public:
  std::vector<glm::vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point back to the first

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Grows with copies of the last point (or the origin), or cuts the tail.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored by the setter and read the origin.
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(const glm::vec4& colour) { startColor = endColor = colour; }

  // The points in world space, whatever useWorldSpace says.
  std::vector<glm::vec3> WorldPositions() const;
  // Around the world points, grown by half the widest width.
  Bounds bounds() const override;
};

}  // namespace Platform

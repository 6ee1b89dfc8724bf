#pragma once
// DragAndDropConstraintsData: per-object limits of a drag, a component a designer puts on a
// draggable object. Each frame's target goes through Apply:
//   1. while UseMinValues is set, every axis whose UseLimits... is set is clamped, lower limit
//      first, then upper limit, with Min() / Max() (the override limits while Override is set);
//   2. then, whatever UseMinValues says, every axis whose Freaze... is set keeps the previous
//      target's value.
// Nothing resets Override once ActivateOverride has set it. ID is the designer's own label.
//
// Template fields: "MinPosition", "MaxPosition", "UseLimitsX", "UseLimitsY", "UseLimitsZ",
// "UseMinValues" (default true), "FreazeX", "FreazeY", "FreazeZ", "Override",
// "OverrideMinPosition", "OverrideMaxPosition", "ID". Methods by name: "ActivateOverride".

#include <glm/glm.hpp>

#include "platform/component.h"

namespace Brightwick::Casual::Yewfield {

class DragAndDropConstraintsData : public Platform::Component {
 public:
  glm::vec3 MinPosition{0.0f};
  glm::vec3 MaxPosition{0.0f};
  bool UseLimitsX = false;
  bool UseLimitsY = false;
  bool UseLimitsZ = false;
  bool UseMinValues = true;
  bool FreazeX = false;
  bool FreazeY = false;
  bool FreazeZ = false;
  bool Override = false;
  glm::vec3 OverrideMinPosition{0.0f};
  glm::vec3 OverrideMaxPosition{0.0f};
  int ID = 0;

  glm::vec3 Min() const { return Override ? OverrideMinPosition : MinPosition; }
  glm::vec3 Max() const { return Override ? OverrideMaxPosition : MaxPosition; }
  void ActivateOverride() { Override = true; }

  // The target after clamping and freezing (see the top of this file).
  glm::vec3 Apply(glm::vec3 target, const glm::vec3& previous) const;
};

}  // namespace Brightwick::Casual::Yewfield

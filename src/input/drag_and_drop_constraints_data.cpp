/*
 * Limits a drag target axis by axis, in two passes whose order matters: clamping first, freezing
 * second. It changes no state of the component, and hands the result back to the caller.
 */
#include "input/drag_and_drop_constraints_data.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

glm::vec3 DragAndDropConstraintsData::Apply(glm::vec3 target, const glm::vec3& previous) const {
  if (UseMinValues) {
    // Both limits are read on each call, so ActivateOverride in mid-drag counts from the next
    // target on.
    const glm::vec3 low = Min();
    const glm::vec3 high = Max();
    const bool limits[3] = {UseLimitsX, UseLimitsY, UseLimitsZ};
    for (int axis = 0; axis < 3; ++axis) {
      if (!limits[axis]) continue;
      if (target[axis] < low[axis]) target[axis] = low[axis];
      // Comes second, so the upper limit wins if the two cross: with low 5 and high 2, a target of
      // 3 becomes 5, then 2.
      if (target[axis] > high[axis]) target[axis] = high[axis];
    }
  }
  // A frozen axis ignores the limits: a previous y of 7 stays 7 even under an upper limit of 5.
  const bool frozen[3] = {FreazeX, FreazeY, FreazeZ};
  for (int axis = 0; axis < 3; ++axis)
    if (frozen[axis]) target[axis] = previous[axis];
  return target;
}

YEWFIELD_REGISTER_COMPONENT(DragAndDropConstraintsData) {
  using C = DragAndDropConstraintsData;
  type.Field("MinPosition", &C::MinPosition);
  type.Field("MaxPosition", &C::MaxPosition);
  type.Field("UseLimitsX", &C::UseLimitsX);
  type.Field("UseLimitsY", &C::UseLimitsY);
  type.Field("UseLimitsZ", &C::UseLimitsZ);
  type.Field("UseMinValues", &C::UseMinValues);
  type.Field("FreazeX", &C::FreazeX);
  type.Field("FreazeY", &C::FreazeY);
  type.Field("FreazeZ", &C::FreazeZ);
  type.Field("Override", &C::Override);
  type.Field("OverrideMinPosition", &C::OverrideMinPosition);
  type.Field("OverrideMaxPosition", &C::OverrideMaxPosition);
  type.Field("ID", &C::ID);
  type.Method("ActivateOverride", &C::ActivateOverride);
}

}  // namespace Brightwick::Casual::Yewfield

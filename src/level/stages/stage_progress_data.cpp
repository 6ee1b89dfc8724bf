/*
 * Judges how far a stage's pieces have been worked and registers the four progress components with
 * the template fields they expose.
 */
#include "level/stages/stage_progress_data.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

bool VacuumStageProgressData::CheckMinimalPercent(float percentForShowNext) const {
  // One live piece below the threshold fails the whole test, and equality passes: against 0.98,
  // pieces at 1.0 and 0.97 give false, 1.0 and 0.98 give true.
  for (const auto& piece : _deformables)
    if (const DeformableProgress* deformable = piece.Get(); deformable && deformable->DeformedProgress() < percentForShowNext)
      return false;
  return true;
}

YEWFIELD_REGISTER_COMPONENT(DeformableProgress) {}

YEWFIELD_REGISTER_COMPONENT(VacuumStageProgressData) {
  type.Field("_deformables", &VacuumStageProgressData::_deformables);
  type.Field("AutoCompletePercent", &VacuumStageProgressData::AutoCompletePercent);
}

YEWFIELD_REGISTER_COMPONENT(GrassProgressCheckerData) {
  type.Field("NeedProgress", &GrassProgressCheckerData::NeedProgress, Platform::FieldBounds::AtLeast(0));
}

YEWFIELD_REGISTER_COMPONENT(GraveFillingData) {
  type.Field("DeactivateWhenDone", &GraveFillingData::DeactivateWhenDone);
}

}  // namespace Brightwick::Casual::Yewfield

#pragma once
// How a drag lays its plane at pick-up (see drag_plane_creators.h for each strategy).

#include "platform/field_codec.h"

namespace Brightwick::Casual::Yewfield {

enum class DragPlaneMode : int { BasedOnCurrentPosition = 0, BasedOnCamera = 1, Combo = 2 };

}  // namespace Brightwick::Casual::Yewfield

YEWFIELD_ENUM_NAMES(Brightwick::Casual::Yewfield::DragPlaneMode,
                    {{Brightwick::Casual::Yewfield::DragPlaneMode::BasedOnCurrentPosition, "BasedOnCurrentPosition"},
                     {Brightwick::Casual::Yewfield::DragPlaneMode::BasedOnCamera, "BasedOnCamera"},
                     {Brightwick::Casual::Yewfield::DragPlaneMode::Combo, "Combo"}});

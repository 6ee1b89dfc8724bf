#include "level/level_controller.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

YEWFIELD_REGISTER_COMPONENT(LevelController) {
  type.Field("NeededProgression", &LevelController::NeededProgression, Platform::FieldBounds::AtLeast(0));
}

}  // namespace Brightwick::Casual::Yewfield

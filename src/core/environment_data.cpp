/*
 * Registers the two environment components and the material preset record with the type registry,
 * so that their object references and material sets can be filled in by name from data.
 */
#include "core/environment_controller.h"
#include "core/environment_data.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

YEWFIELD_REGISTER_COMPONENT(EnvironmentData) {
  type.Field("CellMechanicsEnv", &EnvironmentData::CellMechanicsEnv);
  type.Field("Fog", &EnvironmentData::Fog);
}

YEWFIELD_RECORD(EnvironmentMaterialsPreset) { record.Field("Materials", &EnvironmentMaterialsPreset::Materials); }

YEWFIELD_REGISTER_COMPONENT(EnvironmentController) { type.Field("Preset", &EnvironmentController::Preset); }

}  // namespace Brightwick::Casual::SDK

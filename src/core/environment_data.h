#pragma once
// EnvironmentData: on an environment template, the two parts the level controller switches:
// the surroundings shown for the vacuum, coffin and old-tomb stages, and the fog.
//
// Template fields: "CellMechanicsEnv", "Fog" (references).

#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::SDK {

class EnvironmentData : public Platform::Component {
 public:
  Platform::Ref<Platform::SceneObject> CellMechanicsEnv;
  Platform::Ref<Platform::SceneObject> Fog;
};

}  // namespace Brightwick::Casual::SDK

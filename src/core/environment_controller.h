#pragma once
// EnvironmentController and EnvironmentMaterialsPreset: holders of a designer's material sets
// for an environment. Nothing in the game acts on them.
//
// Record file: {"$type": "EnvironmentMaterialsPreset", "Materials": [{"name": ..., "colors": ...}]}.
// Template fields of EnvironmentController: "Preset" (a record path).

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/mesh/material.h"
#include "platform/resources/assets.h"

namespace Brightwick::Casual::SDK {

struct EnvironmentMaterialsPreset {
  std::vector<std::shared_ptr<Platform::Material>> Materials;
};
YEWFIELD_RECORD(EnvironmentMaterialsPreset);

class EnvironmentController : public Platform::Component {
 public:
  Platform::AssetRef<EnvironmentMaterialsPreset> Preset;
};

}  // namespace Brightwick::Casual::SDK

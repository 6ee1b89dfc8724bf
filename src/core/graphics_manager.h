#pragma once
// GraphicsManager: switches the scene's look to a designer preset (fog, camera background,
// main light, ambient colour). The level applies its preset when it starts.
//
// Template fields: "GraphicsSettingsConfig" (a record path, e.g. "config/graphics_settings"),
// "MainCamera", "DirectionalLight" (references). Methods by name: "ChangePreset" (a preset
// name).

#include "core/generic_mb_singletone.h"
#include "core/graphics_settings.h"
#include "platform/camera/camera.h"
#include "platform/render/light.h"
#include "platform/resources/assets.h"

namespace Brightwick::Casual::SDK {

class GraphicsManager : public GenericMBSingletone<GraphicsManager> {
 public:
  Platform::AssetRef<SDK::GraphicsSettingsConfig> GraphicsSettingsConfig;
  Platform::Ref<Platform::Camera> MainCamera;
  Platform::Ref<Platform::Light> DirectionalLight;

  // Applies the first preset of that kind; a kind the configuration lacks is logged at error
  // level ("No graphics settings found for {0} preset") and changes nothing.
  void ChangePreset(GraphicsPresetsEnum Preset);

 private:
  const GraphicsSettings* GetSettingsForPreset(GraphicsPresetsEnum Preset);
  std::shared_ptr<const SDK::GraphicsSettingsConfig> _config;  // holds what GetSettingsForPreset returns
};

}  // namespace Brightwick::Casual::SDK

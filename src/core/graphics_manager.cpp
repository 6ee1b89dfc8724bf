/*
 * Finds the record entry for a requested preset and copies its values onto the current render
 * settings, the referenced camera and the referenced light. ChangePreset drives the work:
 * GetSettingsForPreset returns a pointer into the loaded record, and four independent switches in
 * that entry then decide which groups are written. The record descriptions bind each field to the
 * key it has in the configuration file.
 */
#include "core/graphics_manager.h"

#include "platform/log.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

using Platform::Log;

// The string is the key in the record file and the member pointer is where its value goes, so
// changing a string changes the file format while renaming a member does not.
YEWFIELD_RECORD(GraphicsSettings) {
  using G = GraphicsSettings;
  record.Field("OverrideFogSettings", &G::OverrideFogSettings);
  record.Field("UseFog", &G::UseFog);
  record.Field("FogColor", &G::FogColor);
  record.Field("FogStartDistance", &G::FogStartDistance);
  record.Field("FogEndDistance", &G::FogEndDistance);
  record.Field("OverrideCameraSettings", &G::OverrideCameraSettings);
  record.Field("CameraBackgroundColor", &G::CameraBackgroundColor);
  record.Field("OverrideDirectionalLightSettings", &G::OverrideDirectionalLightSettings);
  record.Field("DirectionalLightRotation", &G::DirectionalLightRotation);
  record.Field("DirectionalLightIntensity", &G::DirectionalLightIntensity);
  record.Field("DirectionalLightShadows", &G::DirectionalLightShadows);
  record.Field("DirectionalLightColor", &G::DirectionalLightColor);
  record.Field("OverrideAmbientSkySettings", &G::OverrideAmbientSkySettings);
  record.Field("AmbientSkyColor", &G::AmbientSkyColor);
}

YEWFIELD_RECORD(GraphicsPresetsSettings) {
  record.Field("GraphicPreset", &GraphicsPresetsSettings::GraphicPreset);
  record.Field("PresetDescription", &GraphicsPresetsSettings::PresetDescription);
  record.Field("PresetSettings", &GraphicsPresetsSettings::PresetSettings);
}

YEWFIELD_RECORD(GraphicsSettingsConfig) { record.Field("GraphicsPresets", &GraphicsSettingsConfig::GraphicsPresets); }

// Keeps the shared pointer in _config before searching, because the result points inside that
// record: a later call may replace _config, so use the result at once and don't store it. The
// first matching entry wins over later duplicates. Null means either no configuration or no such
// preset.
const GraphicsSettings* GraphicsManager::GetSettingsForPreset(GraphicsPresetsEnum Preset) {
  _config = GraphicsSettingsConfig.Get();
  if (!_config) return nullptr;
  for (const GraphicsPresetsSettings& entry : _config->GraphicsPresets)
    if (entry.GraphicPreset == Preset) return &entry.PresetSettings;
  return nullptr;
}

void GraphicsManager::ChangePreset(GraphicsPresetsEnum Preset) {
  const GraphicsSettings* settings = GetSettingsForPreset(Preset);
  if (!settings) {
    const char* name = Platform::EnumName(Preset);
    // Falls back to the number when the value has no name, since a std::string must not be built
    // from a null pointer.
    Log::Error("No graphics settings found for " + (name ? std::string(name) : std::to_string(static_cast<int>(Preset))) +
               " preset");
    return;
  }
  Platform::RenderSettings& scene = Platform::RenderSettings::Current();
  // With the switch on, colour and distances are written even when UseFog is false.
  if (settings->OverrideFogSettings) {
    scene.fog = settings->UseFog;
    scene.fogColor = settings->FogColor;
    scene.fogStart = settings->FogStartDistance;
    scene.fogEnd = settings->FogEndDistance;
  }
  if (settings->OverrideCameraSettings) {
    // A missing camera is only logged, so the light and ambient groups below still apply.
    if (Platform::Camera* camera = MainCamera.Get())
      camera->backgroundColor = settings->CameraBackgroundColor;
    else
      Log::Error("Overriding camera settings failed: No camera specified for GraphicsManager");
  }
  if (settings->OverrideDirectionalLightSettings) {
    if (Platform::Light* light = DirectionalLight.Get()) {
      light->color = settings->DirectionalLightColor;
      light->transform().SetEulerAngles(settings->DirectionalLightRotation);
      light->intensity = settings->DirectionalLightIntensity;
      light->shadows = settings->DirectionalLightShadows != LightShadows::None;
    } else {
      Log::Error("Overriding directional light settings failed: No light source specified for GraphicsManager");
    }
  }
  if (settings->OverrideAmbientSkySettings) scene.ambientColor = settings->AmbientSkyColor;
}

YEWFIELD_REGISTER_COMPONENT(GraphicsManager) {
  using G = GraphicsManager;
  type.Field("GraphicsSettingsConfig", &G::GraphicsSettingsConfig);
  type.Field("MainCamera", &G::MainCamera);
  type.Field("DirectionalLight", &G::DirectionalLight);
  type.Method("ChangePreset", &G::ChangePreset);
}

}  // namespace Brightwick::Casual::SDK

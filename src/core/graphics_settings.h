#pragma once
// The graphics presets: fog, camera background, main light and ambient colour per preset,
// switched by GraphicsManager::ChangePreset. A record whose switch is off leaves that part of
// the scene as the previous preset or the scene set it.
//
// Record file: {"$type": "GraphicsSettingsConfig", "GraphicsPresets": [{"GraphicPreset":
// "Preset_1", "PresetDescription": "...", "PresetSettings": {"OverrideFogSettings": true, ...}}]}.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/field_codec.h"
#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

enum class GraphicsPresetsEnum : int32_t {
  Default = 0,
  Preset_1 = 1,
  Preset_2 = 2,
  Preset_3 = 3,
  Preset_4 = 4,
  Preset_5 = 5,
  Preset_6 = 6,
  Preset_7 = 7,
};

// Shadow mode of the main light. The renderer knows shadows on or off: Hard and Soft both
// switch them on.
enum class LightShadows : int32_t { None = 0, Hard = 1, Soft = 2 };

struct GraphicsSettings {
  bool OverrideFogSettings = false;
  bool UseFog = false;
  glm::vec4 FogColor{0.0f};
  float FogStartDistance = 0;
  float FogEndDistance = 0;
  bool OverrideCameraSettings = false;
  glm::vec4 CameraBackgroundColor{0.0f};
  bool OverrideDirectionalLightSettings = false;
  glm::vec3 DirectionalLightRotation{0.0f};  // Euler degrees
  float DirectionalLightIntensity = 0;
  LightShadows DirectionalLightShadows = LightShadows::None;
  glm::vec4 DirectionalLightColor{0.0f};
  bool OverrideAmbientSkySettings = false;
  glm::vec4 AmbientSkyColor{0.0f};
};
YEWFIELD_RECORD(GraphicsSettings);

struct GraphicsPresetsSettings {
  GraphicsPresetsEnum GraphicPreset = GraphicsPresetsEnum::Default;
  std::string PresetDescription;  // a designer's note
  GraphicsSettings PresetSettings;
};
YEWFIELD_RECORD(GraphicsPresetsSettings);

struct GraphicsSettingsConfig {
  std::vector<GraphicsPresetsSettings> GraphicsPresets;
};
YEWFIELD_RECORD(GraphicsSettingsConfig);

}  // namespace Brightwick::Casual::SDK

YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::GraphicsPresetsEnum,
                    {{Brightwick::Casual::SDK::GraphicsPresetsEnum::Default, "Default"},
                     {Brightwick::Casual::SDK::GraphicsPresetsEnum::Preset_1, "Preset_1"},
                     {Brightwick::Casual::SDK::GraphicsPresetsEnum::Preset_2, "Preset_2"},
                     {Brightwick::Casual::SDK::GraphicsPresetsEnum::Preset_3, "Preset_3"},
                     {Brightwick::Casual::SDK::GraphicsPresetsEnum::Preset_4, "Preset_4"},
                     {Brightwick::Casual::SDK::GraphicsPresetsEnum::Preset_5, "Preset_5"},
                     {Brightwick::Casual::SDK::GraphicsPresetsEnum::Preset_6, "Preset_6"},
                     {Brightwick::Casual::SDK::GraphicsPresetsEnum::Preset_7, "Preset_7"}});
YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::LightShadows, {{Brightwick::Casual::SDK::LightShadows::None, "None"},
                                                            {Brightwick::Casual::SDK::LightShadows::Hard, "Hard"},
                                                            {Brightwick::Casual::SDK::LightShadows::Soft, "Soft"}});

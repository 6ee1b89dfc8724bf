#pragma once
// A light of the scene. The renderer uses the first active directional light for diffuse
// shading (it shines along its transform's forward) and the scene's ambient colour for the
// rest; point lights are not drawn yet.

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/field_codec.h"

namespace Platform {

enum class LightType : int { Directional = 0, Point = 1 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  bool shadows = false;  // soft shadows are optional; the renderer may ignore the flag
};

// Look of the whole scene: ambient light, linear fog. One per engine; the active scene's
// template may set it through a RenderSettingsHolder component.
struct RenderSettings {
  glm::vec4 ambientColor{0.45f, 0.47f, 0.52f, 1.0f};
  bool fog = false;
  glm::vec4 fogColor{0.7f, 0.75f, 0.8f, 1.0f};
  float fogStart = 20.0f;
  float fogEnd = 60.0f;

  static RenderSettings& Current();  // the current engine's
};

// Applies its values to the engine's RenderSettings when enabled, so a scene template can
// carry its ambient and fog.
class RenderSettingsHolder : public Component {
 public:
  RenderSettings settings;
  void OnEnable() override { RenderSettings::Current() = settings; }
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::LightType, {{Platform::LightType::Directional, "Directional"},
                                          {Platform::LightType::Point, "Point"}});

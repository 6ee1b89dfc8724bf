/*
 * Gives an engine one shared set of ambient and fog values, and registers the light and settings
 * components with their fields under the names data uses. The values live in an engine system that
 * does no work in any frame phase. RenderSettings::Current returns them by reference, so a write
 * through it changes what later callers read.
 */
#include "platform/render/light.h"

#include "platform/engine.h"
#include "platform/type_registry.h"

namespace Platform {

namespace {
// Holds the engine's render settings; created on first use.
class RenderSettingsSystem : public EngineSystem {
 public:
  explicit RenderSettingsSystem(Engine&) {}
  void OnPhase(FramePhase) override {}
  RenderSettings settings;
};
}  // namespace

RenderSettings& RenderSettings::Current() { return Engine::Current().System<RenderSettingsSystem>().settings; }

YEWFIELD_REGISTER_COMPONENT(Light) {
  type.Field("type", &Light::type);
  type.Field("color", &Light::color);
  type.Field("intensity", &Light::intensity);
  type.Field("shadows", &Light::shadows);
}

// The values sit in a nested struct, so each goes through a getter and setter pair. A setter
// changes only the holder's copy; the engine's settings follow when OnEnable next copies it over.
YEWFIELD_REGISTER_COMPONENT(RenderSettingsHolder) {
  type.Property<glm::vec4>("ambientColor", [](const RenderSettingsHolder& h) { return h.settings.ambientColor; },
                           [](RenderSettingsHolder& h, glm::vec4 v) { h.settings.ambientColor = v; });
  type.Property<bool>("fog", [](const RenderSettingsHolder& h) { return h.settings.fog; },
                      [](RenderSettingsHolder& h, bool v) { h.settings.fog = v; });
  type.Property<glm::vec4>("fogColor", [](const RenderSettingsHolder& h) { return h.settings.fogColor; },
                           [](RenderSettingsHolder& h, glm::vec4 v) { h.settings.fogColor = v; });
  type.Property<float>("fogStart", [](const RenderSettingsHolder& h) { return h.settings.fogStart; },
                       [](RenderSettingsHolder& h, float v) { h.settings.fogStart = v; });
  type.Property<float>("fogEnd", [](const RenderSettingsHolder& h) { return h.settings.fogEnd; },
                       [](RenderSettingsHolder& h, float v) { h.settings.fogEnd = v; });
}

}  // namespace Platform

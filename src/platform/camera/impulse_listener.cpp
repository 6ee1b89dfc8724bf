/*
 * Turns the summed impulses on a listener's channels into a position and rotation offset for one
 * frame.
 */
#include "platform/camera/impulse_listener.h"

#include "platform/camera/impulse_manager.h"
#include "platform/engine.h"
#include "platform/type_registry.h"

namespace Platform {

bool ImpulseListener::Shake(glm::vec3& position, glm::vec3& rotationDegrees) const {
  position = glm::vec3(0.0f);
  rotationDegrees = glm::vec3(0.0f);
  ImpulseManager* manager = engine().FindSystem<ImpulseManager>();
  // activeCount covers every channel, so the zero test on d is still needed for a mask that
  // matches nothing.
  if (!manager || manager->activeCount() == 0) return false;
  glm::vec3 d = manager->Displacement(ChannelMask);
  if (d == glm::vec3(0.0f)) return false;
  position = d * Gain;
  // Uses d before Gain is applied, so the two gains are independent: d.y = -1 with RotationGain 2
  // gives 2 degrees about X.
  rotationDegrees = glm::vec3(-d.y, d.x, 0.0f) * RotationGain;
  return true;
}

YEWFIELD_REGISTER_COMPONENT(ImpulseListener) {
  type.Field("ChannelMask", &ImpulseListener::ChannelMask);
  type.Field("Gain", &ImpulseListener::Gain);
  type.Field("RotationGain", &ImpulseListener::RotationGain);
}

}  // namespace Platform

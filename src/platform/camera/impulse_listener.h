#pragma once
// Lets a virtual camera feel impulses. While its camera is live the brain reads Shake() and
// moves the camera by it on top of its pose: the summed impulse displacement x Gain in world
// space, and, with RotationGain, a nod and turn in degrees per unit of displacement (down
// pitches down, right yaws right). Both are exactly zero when no impulse on ChannelMask runs.
//
// Template fields: "ChannelMask", "Gain", "RotationGain".

#include <glm/glm.hpp>

#include "platform/component.h"

namespace Platform {

class ImpulseListener : public Component {
 public:
  int ChannelMask = -1;
  float Gain = 1.0f;
  float RotationGain = 0.0f;

  // False (and both zero) when nothing shakes this frame.
  bool Shake(glm::vec3& position, glm::vec3& rotationDegrees) const;
};

}  // namespace Platform

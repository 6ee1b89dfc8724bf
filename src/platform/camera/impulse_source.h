#pragma once
// Fires camera impulses of its definition. GenerateImpulse(force) sends DefaultVelocity x
// force; GenerateImpulse() sends DefaultVelocity as it is (the default strength). A source
// fires whether or not it is enabled: it is an emitter, not a behaviour.
//
// Template fields: "ImpulseDefinition" (impulse_definition.h form), "DefaultVelocity".
// Methods by name: "GenerateImpulse", "GenerateImpulseWithForce" (a number),
// "GenerateImpulseWithVelocity" (a vector).

#include <glm/glm.hpp>

#include "platform/camera/impulse_definition.h"
#include "platform/component.h"

namespace Platform {

class ImpulseSource : public Component {
 public:
  ImpulseDefinition Definition;
  glm::vec3 DefaultVelocity{0.0f, -1.0f, 0.0f};

  void GenerateImpulse();
  void GenerateImpulse(float force);
  void GenerateImpulseWithForce(float force) { GenerateImpulse(force); }
  void GenerateImpulseWithVelocity(const glm::vec3& velocity);
};

}  // namespace Platform

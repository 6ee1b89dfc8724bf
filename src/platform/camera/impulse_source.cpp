/*
 * Sends a component's impulse definition to the engine's ImpulseManager. Each way of firing ends
 * in GenerateImpulseWithVelocity, so the overloads differ only in the velocity they pass.
 */
#include "platform/camera/impulse_source.h"

#include "platform/camera/impulse_manager.h"
#include "platform/engine.h"
#include "platform/type_registry.h"

namespace Platform {

void ImpulseSource::GenerateImpulse() { GenerateImpulseWithVelocity(DefaultVelocity); }

void ImpulseSource::GenerateImpulse(float force) { GenerateImpulseWithVelocity(DefaultVelocity * force); }

void ImpulseSource::GenerateImpulseWithVelocity(const glm::vec3& velocity) {
  engine().System<ImpulseManager>().Add(Definition, velocity);
}

YEWFIELD_REGISTER_COMPONENT(ImpulseSource) {
  type.Field("ImpulseDefinition", &ImpulseSource::Definition);
  type.Field("DefaultVelocity", &ImpulseSource::DefaultVelocity);
  // The cast picks the overload without arguments; the one taking a force is registered through
  // GenerateImpulseWithForce, whose name is not overloaded.
  type.Method("GenerateImpulse", static_cast<void (ImpulseSource::*)()>(&ImpulseSource::GenerateImpulse));
  type.Method("GenerateImpulseWithForce", &ImpulseSource::GenerateImpulseWithForce);
  type.Method("GenerateImpulseWithVelocity", &ImpulseSource::GenerateImpulseWithVelocity);
}

}  // namespace Platform

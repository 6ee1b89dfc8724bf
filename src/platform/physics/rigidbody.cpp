/*
 * Holds the settings of a rigid body and passes them on to its Bullet body while the component is
 * registered with the physics world. OnEnable registers it, and OnDisable and the destructor
 * unregister it. The setters keep their value in a field, so it outlives the Bullet body, and then
 * update the body or report the change to the world. Most methods reach Bullet through BodyOf,
 * which builds pending changes first; the two Move methods only leave a target in the shared
 * record for the world to pick up.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics_internal.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {

using detail::ToBt;
using detail::ToGlm;

namespace {
// Above zero because Bullet treats a mass of zero as a static body.
constexpr float kMinMass = 1e-4f;

// The Bullet body once pending changes are built, or null while out of the world.
btRigidBody* BodyOf(PhysicsWorld* world, detail::BodyRecord*& record) {
  if (!world || !record) return nullptr;
  // The body may still be waiting to be built, so it is read only after Flush and may be null even
  // then.
  world->impl().Flush();
  return record ? record->body.get() : nullptr;
}
}  // namespace

// Covers a component destroyed while still registered, so the world is not left pointing at it.
Rigidbody::~Rigidbody() {
  if (_world && _record) _world->impl().Unregister(*this);
}

void Rigidbody::OnEnable() { engine().System<PhysicsWorld>().impl().Register(*this); }

void Rigidbody::OnDisable() {
  if (_world) _world->impl().Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
  // Written as !(mass > 0) so that NaN is rejected too. 0, -2, NaN and infinity all warn and
  // become 0.0001.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Warning("Rigidbody on '" + gameObject().Path() + "': mass " + std::to_string(mass) +
                 " is not a positive number; using " + std::to_string(kMinMass));
    mass = kMinMass;
  }
  // A tiny positive mass such as 0.00001 passes the check above and is raised to 0.0001 without a
  // warning.
  mass = std::max(mass, kMinMass);
  // Compared after clamping, so setting 0 twice reports only one change to the world.
  if (_mass == mass) return;
  _mass = mass;
  if (_world) _world->impl().BodyChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
  // Negative, NaN and infinite drag all become 0.
  _drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
  if (BodyOf(_world, _record)) _world->impl().ApplyBodyParameters(*_record);
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
  if (BodyOf(_world, _record)) _world->impl().ApplyBodyParameters(*_record);
}

void Rigidbody::SetUseGravity(bool use) {
  if (_useGravity == use) return;
  _useGravity = use;
  if (btRigidBody* body = BodyOf(_world, _record)) {
    _world->impl().ApplyBodyParameters(*_record);
    // Bullet does not simulate a sleeping body, so without the wake a resting body would not react
    // to the new gravity setting.
    body->activate(true);
  }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  if (_world) _world->impl().BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  if (btRigidBody* body = BodyOf(_world, _record)) {
    _world->impl().ApplyBodyParameters(*_record);
    // Bullet's factors scale forces, not motion already under way, so the current velocity is
    // scaled here too. With a linear factor of (1, 0, 1), a velocity of (3, -2, 1) becomes (3, 0,
    // 1).
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
  }
}

glm::vec3 Rigidbody::velocity() const {
  // BodyOf takes the pointer by non-const reference, which a const method cannot give for its
  // field, so a local copy is passed.
  detail::BodyRecord* record = _record;
  if (btRigidBody* body = BodyOf(_world, record)) return ToGlm(body->getLinearVelocity());
  return _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) return;
  // Stored before the body is looked up, so the value is kept even when there is no body or it is
  // kinematic.
  _velocity = velocity;
  btRigidBody* body = BodyOf(_world, _record);
  if (!body || _isKinematic) return;
  body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
  body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  detail::BodyRecord* record = _record;
  if (btRigidBody* body = BodyOf(_world, record)) return ToGlm(body->getAngularVelocity());
  return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) return;
  _angularVelocity = velocity;
  btRigidBody* body = BodyOf(_world, _record);
  if (!body || _isKinematic) return;
  body->setAngularVelocity(ToBt(velocity) * body->getAngularFactor());
  body->activate(true);
}

glm::vec3 Rigidbody::position() const {
  detail::BodyRecord* record = _record;
  if (btRigidBody* body = BodyOf(_world, record)) return ToGlm(body->getWorldTransform().getOrigin());
  return transform().position();
}

glm::quat Rigidbody::rotation() const {
  detail::BodyRecord* record = _record;
  if (btRigidBody* body = BodyOf(_world, record)) return ToGlm(body->getWorldTransform().getRotation());
  return transform().rotation();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return;
  // Checks the record without BodyOf, so no pending changes are built. With a record, the target
  // waits for the world to apply it and a later call replaces it; without one, the transform moves
  // at once.
  if (!_record) {
    transform().SetPosition(position);
    return;
  }
  _record->hasMovePosition = true;
  _record->movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  // A quaternion of almost zero length has no usable direction and is ignored. Other lengths are
  // normalized below: w = 2 with x, y and z zero becomes the identity.
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
      !std::isfinite(rotation.w) || glm::length(rotation) < 1e-6f)
    return;
  if (!_record) {
    transform().SetRotation(glm::normalize(rotation));
    return;
  }
  _record->hasMoveRotation = true;
  _record->moveRotation = glm::normalize(rotation);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) return;
  btRigidBody* body = BodyOf(_world, _record);
  // Without a dynamic body the force is dropped, not stored for later.
  if (!body || _isKinematic) return;
  btVector3 f = ToBt(force);
  // Bullet divides forces and impulses by mass, so the two modes that ignore mass multiply by it
  // first. For mass 2, force 4 and a 0.02 s step, the speed gained before drag is 0.04 for Force,
  // 0.08 for Acceleration, 2 for Impulse and 4 for VelocityChange.
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    case ForceMode::Acceleration: body->applyCentralForce(f * _mass); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(f * _mass); break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!std::isfinite(torque.x) || !std::isfinite(torque.y) || !std::isfinite(torque.z)) return;
  btRigidBody* body = BodyOf(_world, _record);
  if (!body || _isKinematic) return;
  btVector3 t = ToBt(torque);
  // Force and Impulse are subject to the body's inertia. The other two bypass it by changing the
  // angular velocity directly: an Acceleration of 10 adds 10 * 0.02 = 0.2 rad/s on each free axis
  // at once.
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
    case ForceMode::Acceleration:
      // Over one step, whatever the inertia.
      body->setAngularVelocity(body->getAngularVelocity() +
                               t * body->getAngularFactor() * btScalar(GameClock::kFixedDeltaTime));
      break;
  }
  body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  detail::BodyRecord* record = _record;
  btRigidBody* body = BodyOf(_world, record);
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  btRigidBody* body = BodyOf(_world, _record);
  if (!body || _isKinematic) return;
  // Cleared first so that the body starts from rest when it is woken.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // Passing true forces the wake for kinematic bodies too, which Bullet otherwise skips.
  if (btRigidBody* body = BodyOf(_world, _record)) body->activate(true);
}

// Writes go through the setters, so property values get the same clamping: a mass of 0 ends up as
// 0.0001.
YEWFIELD_REGISTER_COMPONENT(Rigidbody) {
  type.Property<float>(
      "mass", [](const Rigidbody& r) { return r.mass(); }, [](Rigidbody& r, float v) { r.SetMass(v); });
  type.Property<float>(
      "drag", [](const Rigidbody& r) { return r.drag(); }, [](Rigidbody& r, float v) { r.SetDrag(v); });
  type.Property<float>(
      "angularDrag", [](const Rigidbody& r) { return r.angularDrag(); }, [](Rigidbody& r, float v) { r.SetAngularDrag(v); });
  type.Property<bool>(
      "useGravity", [](const Rigidbody& r) { return r.useGravity(); }, [](Rigidbody& r, bool v) { r.SetUseGravity(v); });
  type.Property<bool>(
      "isKinematic", [](const Rigidbody& r) { return r.isKinematic(); }, [](Rigidbody& r, bool v) { r.SetIsKinematic(v); });
  type.Property<RigidbodyConstraints>(
      "constraints", [](const Rigidbody& r) { return r.constraints(); },
      [](Rigidbody& r, RigidbodyConstraints v) { r.SetConstraints(v); });
}

}  // namespace Platform

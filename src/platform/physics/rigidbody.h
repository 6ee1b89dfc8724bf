#pragma once
// A rigid body: makes its object move under physics. It is in the physics world while it is
// active and enabled; its shape is made of the solid colliders on its object and on
// descendants that have no body of their own (none: a point mass that collides with nothing).
// The centre of mass is the object's origin.
//
// Kinds: dynamic (the default) moves by gravity, forces and contacts, and its pose is written
// to the transform after every step; kinematic (isKinematic) moves only where it is put and
// pushes dynamic bodies without being pushed.
//
// Moving it: setting the transform directly is a teleport, honoured at the next step (a
// dynamic body keeps its velocity). MovePosition / MoveRotation move it at the next step; a
// kinematic body then carries what it touches along with the velocity of that move.
//
// Sleeping: a dynamic body that stays slower than 0.15 m/s and 0.15 rad/s for two seconds
// sleeps (costs nothing, is not written back) until something touches it, it is moved, or a
// velocity or force is given.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"
#include "platform/field_codec.h"

namespace Platform {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

enum class ForceMode : int {
  Force = 0,           // newtons, over the next step
  Impulse = 1,         // newton-seconds, at once
  VelocityChange = 2,  // metres per second, at once, whatever the mass
  Acceleration = 5,    // metres per second squared, over the next step, whatever the mass
};

// Axes a body may not move along or turn about; combine with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  // Kilograms (default 1); values at or below zero are raised to 0.0001 with a warning.
  float mass() const { return _mass; }
  void SetMass(float mass);
  // Linear drag: velocity falls by 1 / (1 + drag * dt) each step (default 0).
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }  // default 0.05
  void SetAngularDrag(float drag);
  bool useGravity() const { return _useGravity; }  // default true
  void SetUseGravity(bool use);
  bool isKinematic() const { return _isKinematic; }  // default false
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);

  // Metres per second, world axes. Setting it wakes the body; a kinematic body ignores it.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // Radians per second about world axes.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  // The body's pose in the world (the transform's while it is out of the world).
  glm::vec3 position() const;
  glm::quat rotation() const;
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // True while the body is in the physics world.
  bool inWorld() const { return _record != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
  detail::BodyRecord* _record = nullptr;
  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  glm::vec3 _velocity{0.0f};         // kept here while the body is out of the world
  glm::vec3 _angularVelocity{0.0f};  // likewise
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::RigidbodyConstraints,
                    {{Platform::RigidbodyConstraints::None, "None"},
                     {Platform::RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
                     {Platform::RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
                     {Platform::RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
                     {Platform::RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
                     {Platform::RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
                     {Platform::RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
                     {Platform::RigidbodyConstraints::FreezePosition, "FreezePosition"},
                     {Platform::RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
                     {Platform::RigidbodyConstraints::FreezeAll, "FreezeAll"}});
YEWFIELD_ENUM_NAMES(Platform::ForceMode, {{Platform::ForceMode::Force, "Force"},
                                          {Platform::ForceMode::Impulse, "Impulse"},
                                          {Platform::ForceMode::VelocityChange, "VelocityChange"},
                                          {Platform::ForceMode::Acceleration, "Acceleration"}});

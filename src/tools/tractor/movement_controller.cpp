/*
 * Steers a rigidbody from a joystick and flattens the deformable ground beneath it. Each physics
 * step with a push sets the body's heading and velocity, then GroundStep casts a ray and passes
 * the hit to the deformer found there, whose report triggers the owner's progress check. Both
 * callbacks come from Initialize and are optional; MovementEnabled gates the driving but not a
 * direct call to GroundStep.
 */
#include "tools/tractor/movement_controller.h"

#include <string>

#include "core/sdk_logger.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/resources/layers.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/type_registry.h"
#include "tools/vacuum/peeling_mesh_deformer.h"

namespace Brightwick::Casual::Yewfield {

// Leaves _wasInvoked as it is, so calling this again after the first move does not announce
// another one.
void MovementController::Initialize(bool enableMovement, std::function<void()> checkCommonProgress,
                                    std::function<void()> firstMoveCallback) {
  _checkCommonProgress = std::move(checkCommonProgress);
  _firstMoveCallback = std::move(firstMoveCallback);
  MovementEnabled = enableMovement;
}

void MovementController::StopMovement() {
  MovementEnabled = false;
  // FixedUpdate returns before touching the body once the flag is off, so without this the last
  // velocity would stay.
  if (Platform::Rigidbody* body = _body.Get()) body->SetVelocity(glm::vec3(0.0f));
}

void MovementController::Start() {
  if (Platform::Rigidbody* body = _body.Get()) body->SetVelocity(glm::vec3(0.0f));
  transform().SetPosition(glm::vec3(0.0f));
  transform().SetRotation(glm::quat(1, 0, 0, 0));
}

void MovementController::FixedUpdate() {
  if (!MovementEnabled) return;
  const Platform::UI::DynamicJoystick* joystick = _joystick.Get();
  // A missing joystick reads as no push, which leads to the standstill branch below.
  const float h = joystick ? joystick->Horizontal() : 0.0f;
  const float v = joystick ? joystick->Vertical() : 0.0f;
  const float s = Platform::Time::fixedDeltaTime() * Speed;
  const glm::vec3 m(s * h, 0.0f, s * v);
  Platform::Rigidbody* body = _body.Get();
  if (m == glm::vec3(0.0f)) {
    if (body) body->SetVelocity(glm::vec3(0.0f));
    return;
  }
  if (!_wasInvoked) {
    // Set before the call, so the callback cannot be entered twice. It runs ahead of GroundStep,
    // so the owner hears of the first move before any progress from it.
    _wasInvoked = true;
    if (_firstMoveCallback) _firstMoveCallback();
  }
  if (body) {
    // The push is added to a forward of length 1, so the turn is gradual: facing +z, a sideways m
    // of 0.09 swings the heading by about 5 degrees in one step.
    const glm::vec3 facing = body->rotation() * glm::vec3(0, 0, 1) + m;
    // A push that exactly cancels the forward leaves no direction, and normalizing it would give
    // NaN.
    if (glm::dot(facing, facing) > 1e-12f) body->MoveRotation(Platform::LookRotation(glm::normalize(facing)));
    body->SetVelocity(glm::vec3(m.x, body->velocity().y, m.z));
  }
  GroundStep();
}

void MovementController::GroundStep() {
  const Platform::Transform* raycaster = _raycasterTransform.Get();
  if (!raycaster) return;
  const int layer = Platform::LayerMask::NameToLayer("Default");
  // The layer index becomes a bit in the mask; a negative index cannot be shifted by, so it falls
  // back to layer 0.
  const auto hit = Platform::Physics::Raycast(raycaster->position(), raycaster->TransformDirection(glm::vec3(0, -1, 0)),
                                              GROUND_RAY_LENGTH, 1 << (layer < 0 ? 0 : layer));
  if (!hit || !hit->collider) return;
  Platform::SceneObject& object = hit->collider->gameObject();
  if (!object.CompareTag(DEFORMABLE_MESH_TAG)) return;
  PeelingMeshDeformer* deformer = object.GetComponent<PeelingMeshDeformer>();
  if (!deformer) {
    if (_reportedWithoutDeformer.Get() != &object) {  // once per object, not every step
      _reportedWithoutDeformer = &object;
      Platform::Log::Error("MovementController: \"" + object.Path() + "\" is tagged " + DEFORMABLE_MESH_TAG +
                           " without a PeelingMeshDeformer; the vehicle leaves it as it is");
    }
    return;
  }
  _peelingMeshDeformer = deformer;
  // The report holds a Ref instead of this, so it can tell when the vehicle no longer exists.
  const Platform::Ref<MovementController> self(this);
  // The reach is the last step below _radius: 0.6 with steps of 0.1 tries 0 to 0.5, so vertices
  // nearer than 0.5 are squashed. An initialized deformer reports even when it squashed nothing.
  deformer->Deform(hit->point, _radius, _stepRadius, [self](int deformed, int, int) {
    MovementController* vehicle = self.Get();
    if (!vehicle) return;
    if (deformed > 0) SDK::SdkLogger::Info("deformed " + std::to_string(deformed));
    if (vehicle->_checkCommonProgress) vehicle->_checkCommonProgress();
  });
}

YEWFIELD_REGISTER_COMPONENT(MovementController) {
  using M = MovementController;
  type.Field("Speed", &M::Speed);
  type.Field("_joystick", &M::_joystick);
  type.Field("_body", &M::_body);
  type.Field("_raycasterTransform", &M::_raycasterTransform);
  type.Field("_radius", &M::_radius);
  type.Field("_stepRadius", &M::_stepRadius);
  type.Field("MovementEnabled", &M::MovementEnabled);
  type.Method("StopMovement", &M::StopMovement);
}

}  // namespace Brightwick::Casual::Yewfield

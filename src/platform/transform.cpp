/*
 * Stores a local pose per object and derives the world pose through the parent chain. SetPosition
 * and SetRotation convert their argument into the parent's space and end in the local setters,
 * which mark the cached matrix of the node and its descendants stale; the next read rebuilds it.
 * World rotation and scale bypass that cache and walk up the parents on each call. Parents and
 * children come from the scene object.
 */
#include "platform/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/scene_object.h"

namespace Platform {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

glm::quat EulerToQuat(const glm::vec3& d) {
  glm::quat qx = glm::angleAxis(d.x * kDeg, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(d.y * kDeg, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(d.z * kDeg, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);  // Z first, then X, then Y
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
  // Inverse of R = Ry * Rx * Rz. With m = R: m[2][1] (row 1, col 2) = -sin(x).
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm is column-major: m[col][row].
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold all of the remaining turn into Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  // Brings angles into 0 to 360: -90 becomes 270, and a rounding leftover such as -0.0001 becomes
  // 0 instead of 359.9999.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    if (deg >= 359.9995f) deg = 0;
    return deg;
  };
  return {wrap(x / kDeg), wrap(y / kDeg), wrap(z / kDeg)};
}

glm::quat LookRotation(const glm::vec3& forwardIn, const glm::vec3& upIn) {
  float len = glm::length(forwardIn);
  if (len < 1e-7f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forwardIn / len;
  glm::vec3 r = glm::cross(upIn, f);
  if (glm::length(r) < 1e-6f) {
    // Up parallel to forward: any right will do; pick one that is stable.
    r = glm::cross(std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  // Both inputs are unit length and perpendicular, so u needs no normalizing and the matrix is a
  // pure rotation, as quat_cast requires.
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(_localRotation); }

void Transform::SetLocalPosition(const glm::vec3& p) {
  _localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  // The matrix and the composed world rotation expect a unit quaternion; normalizing here also
  // stops repeated Rotate calls from drifting.
  _localRotation = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  _localScale = s;
  MarkDirty();
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

Transform* Transform::parent() const {
  SceneObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkDirty() {
  if (_worldDirty) {
    // Descendants of a dirty node are dirty already, unless they were read since; walk anyway
    // when any child is clean.
    bool anyClean = false;
    // Looking at direct children is enough because reading a matrix cleans the ancestors before
    // the node itself.
    for (int i = 0; i < gameObject().childCount(); ++i)
      anyClean |= !gameObject().child(i).transform()._worldDirty;
    if (!anyClean) return;
  }
  _worldDirty = true;
  for (int i = 0; i < gameObject().childCount(); ++i) gameObject().child(i).transform().MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (_worldDirty) {
    // Scale applies first, then rotation, then translation. Under an unrotated parent at x = 10
    // with scale 2, a local x of 1 lands at world x = 12.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    Transform* p = parent();
    _world = p ? p->localToWorldMatrix() * local : local;
    _worldDirty = false;
  }
  return _world;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// Composed from quaternions, not extracted from the matrix, where scale would distort the axes.
glm::quat Transform::rotation() const {
  Transform* p = parent();
  return p ? glm::normalize(p->rotation() * _localRotation) : _localRotation;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

// Multiplies scales per axis and ignores rotations between levels, so it is only approximate when
// a rotated child sits under a non-uniformly scaled parent.
glm::vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * _localScale : _localScale;
}

// Inverts the parent's matrix, so no ancestor may have a zero scale on any axis.
void Transform::SetPosition(const glm::vec3& p) {
  Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
  Transform* par = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Directions are only rotated, so they keep their length; points above also take scale and
// translation.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const glm::vec3& delta, bool inWorldSpace) {
  // A local delta follows the object's axes but is measured in world units, whatever the scale.
  SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace) {
  glm::quat q = EulerToQuat(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (inWorldSpace) SetRotation(q * rotation());
  else SetLocalRotation(_localRotation * q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // Keeps the current rotation when the target is at this position; LookRotation would return
  // identity and snap the object round.
  if (glm::length(dir) < 1e-7f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  gameObject().SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject().childCount(); }
Transform& Transform::GetChild(int index) const { return gameObject().child(index).transform(); }

Transform* Transform::Find(const std::string& path) const {
  SceneObject* o = gameObject().Find(path);
  return o ? &o->transform() : nullptr;
}

}  // namespace Platform

#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.
// Y is up, +Z forward, +X right (left-handed), metres. Euler angles are degrees applied
// Z, then X, then Y. World values are cached and recomputed when the object or an ancestor
// moved.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"

namespace Platform {

class Transform : public Component {
 public:
  // Local pose, relative to the parent (the world for a root object).
  const glm::vec3& localPosition() const { return _localPosition; }
  const glm::quat& localRotation() const { return _localRotation; }
  const glm::vec3& localScale() const { return _localScale; }
  glm::vec3 localEulerAngles() const;
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World pose.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  void Translate(const glm::vec3& delta, bool inWorldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);
  // Turns so forward points at the target, with up as close to worldUp as it can be.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Hierarchy, delegated to the scene object. worldPositionStays keeps the world pose (the
  // local pose is recomputed); false keeps the local values under the new parent.
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform& GetChild(int index) const;
  // Finds a descendant by a "Child/Grandchild" path of names; nullptr when there is none.
  Transform* Find(const std::string& path) const;

  // Marks this and every descendant's cached world pose stale.
  void MarkDirty();

 private:
  friend class SceneObject;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  mutable glm::mat4 _world{1.0f};
  mutable bool _worldDirty = true;
};

// Euler helpers in the engine's convention (degrees, applied Z, X, Y).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace Platform

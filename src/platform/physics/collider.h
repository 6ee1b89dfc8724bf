#pragma once
// A collider: the shape physics sees on a scene object. It is in the physics world while it is
// active and enabled (OnEnable adds it, OnDisable removes it).
//
// Belonging: a collider belongs to the nearest active Rigidbody on its own object or an
// ancestor (attachedRigidbody). A solid collider becomes part of that body's shape; a trigger
// rides along with the body and pushes nothing. A collider without a body is static: it stays
// where its transform puts it, and moving the transform moves it (honoured at the next step).
//
// Scale: the shape is sized by the transform's lossy scale (absolute values; a box scales per
// axis, a sphere by the largest axis, a capsule's radius by the larger of its two cross axes).
// Sizes at or below zero are taken as their absolute value and never smaller than 0.1 mm, so a
// degenerate collider stays a tiny, well-defined shape.
//
// Triggers: when a collider starts to overlap a trigger (one of the two belonging to a body,
// kinematic or dynamic, so static scenery never triggers static scenery;
// PhysicsWorld::SetTriggersNeedRigidbody(false) allows any pair, two static ones and two
// triggers included), OnTriggerEnter(other) is raised once, in the
// fixed step right after the physics step that made the overlap, on every component of the
// trigger's object (with the other collider) and of the other collider's object (with the
// trigger). Disabled components get it too: the overlap is the object's, not a component's. It is raised again only after the
// two separated (by more than 1 cm, so a resting contact does not flicker) or one of them left
// the world and came back. Colliders of one object, or of one body, never trigger each other.
//
// A collider moved under another body (SetParent) belongs to it once it is next enabled.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace Platform {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderRecord;
}

// A collider's shape in its object's local space, before scale; the physics world builds the
// engine shape from it.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  glm::vec3 size{1.0f};   // box: edge lengths
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule: length from end to end
  int direction = 1;      // capsule: axis 0 = X, 1 = Y, 2 = Z
  const std::vector<glm::vec3>* vertices = nullptr;  // mesh
  const std::vector<uint32_t>* indices = nullptr;    // mesh: three per triangle
  bool convex = false;    // mesh: use the convex hull of the vertices
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  // Centre of the shape in the object's local space (scaled with the object).
  const glm::vec3& center() const { return _center; }
  void SetCenter(const glm::vec3& center);
  // The object's layer (0-31), which the layer collision matrix and ray masks read.
  int layer() const;
  // The body this collider belongs to, or none.
  Rigidbody* attachedRigidbody() const;
  // True while the collider is in the physics world.
  bool inWorld() const { return _record != nullptr; }

  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this when a dimension changes; the shape is rebuilt before the next step
  // or query.
  void ShapeChanged();
  // Builds what changed now instead of at the next step or query.
  void ApplyPendingChanges();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
  detail::ColliderRecord* _record = nullptr;
  bool _isTrigger = false;
  glm::vec3 _center{0.0f};
};

}  // namespace Platform

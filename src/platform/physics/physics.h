#pragma once
// Physics queries on the current engine's world: rays and overlaps, filtered by a layer mask
// (bit n = layer n). They see colliders as of the last step plus whatever was added, removed
// or resized since; a transform set directly is seen after the next step or SyncTransforms().
//
// Rays: the direction is normalised; a zero or non-finite direction or origin, or a
// maxDistance at or below zero, hits nothing. An infinite maxDistance is taken as 10 km.
// A ray that starts inside a convex collider does not hit that collider. A box is hit exactly
// where its face is, with that face's normal, however long and thin it is. Mesh triangles are
// hit from their front only: the side (v1 - v0) x (v2 - v0) points to, from which the
// triangle's corners run clockwise in this left-handed world.
// Triggers are hit when `triggers` says Collide, or UseGlobal and the world's
// queriesHitTriggers (default true).

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object.h"
#include "platform/physics/ray.h"

namespace Platform {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit surface normal at the point, facing the ray's origin side
  float distance = 0.0f;   // from the ray's origin
  Ref<Collider> collider;
  Ref<Transform> transform;  // the hit collider's transform
  Ref<Rigidbody> rigidbody;  // the body the collider belongs to, or none
};

class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  // Every layer but 2 ("Ignore Raycast"): what a ray hits when no mask is given.
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  static constexpr float kInfinity = 1e30f;
  // Longest ray cast; longer ones are cut here (10 km keeps hit points exact to a millimetre).
  static constexpr float kMaxRayLength = 10000.0f;

  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           int layerMask = kDefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray meets, nearest first, one hit per collider.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider that touches or lies in the sphere, in the order they joined the world.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Applies transforms set directly since the last step, so the next query sees them.
  static void SyncTransforms();
};

}  // namespace Platform

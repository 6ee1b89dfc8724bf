#pragma once
// The physics world of an engine (engine.System<PhysicsWorld>()): rigid bodies and colliders
// simulated by Bullet. Each fixed step (0.02 s) it
//   1. applies what changed since the last step: colliders and bodies added or removed,
//      shapes rebuilt, transforms that were set directly (teleports), MovePosition targets;
//   2. advances the simulation by one step;
//   3. writes the pose of every moving dynamic body to its transform;
//   4. raises OnTriggerEnter for every overlap with a trigger that began in this step.
// Queries (Physics::Raycast and friends) first build pending changes, so they see colliders
// and bodies added, removed or resized in the same frame. Transforms set directly since the
// last step are seen from the next step on; SyncTransforms() (or
// SetAutoSyncTransforms(true)) applies them at once.
//
// Layer collision matrix: every pair of layers collides until the matrix says otherwise. It
// governs contacts between solid colliders and trigger overlaps alike. Its JSON form (what
// assets/config/layers.json holds):
//   {
//     "layers": {"Default": 0, "TransparentFX": 1, "Ignore Raycast": 2, "DragDrop": 8},
//     "ignoreCollisions": [["Default", "DragDrop"], ["DragDrop", 12]]
//   }
// "layers" names layer numbers 0-31; each "ignoreCollisions" entry is a pair of layers, by
// name or number, that do not collide (a layer with itself is allowed). Both keys are optional.
//
// Determinism: the same scene built the same way and stepped the same way gives the same
// poses and the same trigger enters in the same order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace Platform {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void OnPhase(FramePhase phase) override;
  void OnObjectDestroyed(Object& object) override;

  // One fixed step, as the engine's fixed step runs it.
  void Step();
  uint64_t stepCount() const;

  glm::vec3 gravity() const;  // default (0, -9.81, 0)
  void SetGravity(const glm::vec3& gravity);
  // Whether queries that leave it to the world hit triggers (default true).
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  // Applies transforms set directly since the last step (and MovePosition targets) now.
  void SyncTransforms();
  bool autoSyncTransforms() const;  // default false: queries do not sync first
  void SetAutoSyncTransforms(bool sync);
  // Whether a trigger overlap counts only when one of the two colliders belongs to a rigid
  // body (kinematic or dynamic). On by default, so static scenery never triggers static
  // scenery: a static trigger that rests on the floor hears what moves into it, not the
  // floor. Off, overlaps count for any combination, two static colliders too.
  bool triggersNeedRigidbody() const;
  void SetTriggersNeedRigidbody(bool need);
  // Speeds under which a dynamic body may fall asleep (default 0.15 m/s, 0.15 rad/s); zero
  // keeps every body awake.
  void SetSleepThresholds(float linear, float angular);

  // Layer collision matrix (see the top of this file). Resets the matrix to "everything
  // collides", then applies the config; a wrong field logs one error naming `source` and the
  // field and is skipped. Returns false when anything was skipped.
  bool SetCollisionMatrix(const nlohmann::json& config, const std::string& source);
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // Queries (Physics:: forwards to these on the current engine's world).
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask,
                                    QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                       QueryTriggerInteraction triggers);

  // Counts for tests and tools: colliders and bodies registered, Bullet objects in the world.
  int colliderCount() const;
  int bodyCount() const;
  int worldObjectCount() const;

  // The Bullet side; complete only inside the physics package.
  struct Impl;
  Impl& impl() { return *_impl; }

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace Platform

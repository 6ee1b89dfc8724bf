// Trigger overlaps: candidates from the broadphase, exact tests after each step, and the
// OnTriggerEnter calls for overlaps that began in that step.
//
// Sections: candidates · exact tests · enters.

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

namespace Platform {

using detail::BodyRecord;
using detail::Candidate;
using detail::ColliderRecord;
using detail::PairKey;
using detail::WorldObject;

// ---- candidates ----------------------------------------------------------------------------

void PhysicsWorld::Impl::OnPairAdded(WorldObject* a, WorldObject* b) {
  if (!a || !b || !(a->trigger || b->trigger)) return;
  if (a->id > b->id) std::swap(a, b);
  Candidate& candidate = candidates[PairKey(a->id, b->id)];
  candidate.a = a;
  candidate.b = b;
  candidate.evaluatedSerial = 0;
  candidate.overlaps.clear();
}

void PhysicsWorld::Impl::OnPairRemoved(WorldObject* a, WorldObject* b) {
  if (!a || !b) return;
  candidates.erase(PairKey(a->id, b->id));
}

void PhysicsWorld::Impl::OnObjectPairsRemoved(WorldObject* object) {
  if (!object) return;
  std::erase_if(candidates, [object](const auto& entry) { return entry.second.a == object || entry.second.b == object; });
}

// ---- exact tests ---------------------------------------------------------------------------

namespace {
// Keeps the smallest signed distance the collision algorithm reports.
class DistanceResult : public btManifoldResult {
 public:
  DistanceResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    if (!found || depth < distance) distance = depth;
    found = true;
  }
  bool found = false;
  btScalar distance = 0;
};
}  // namespace

std::optional<float> PhysicsWorld::Impl::Distance(const btCollisionShape& shapeA, const btTransform& poseA,
                                                  const btCollisionObject& objectA, const btCollisionShape& shapeB,
                                                  const btTransform& poseB, const btCollisionObject& objectB,
                                                  float maxDistance) {
  btCollisionObjectWrapper a(nullptr, &shapeA, &objectA, poseA, -1, -1);
  btCollisionObjectWrapper b(nullptr, &shapeB, &objectB, poseB, -1, -1);
  btCollisionAlgorithm* algorithm = dispatcher->findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  if (!algorithm) return std::nullopt;
  DistanceResult result(&a, &b);
  result.m_closestPointDistanceThreshold = maxDistance;
  algorithm->processCollision(&a, &b, world->getDispatchInfo(), &result);
  algorithm->~btCollisionAlgorithm();
  dispatcher->freeCollisionAlgorithm(algorithm);
  if (!result.found) return std::nullopt;
  return static_cast<float>(result.distance);
}

void PhysicsWorld::Impl::ForEachCollider(WorldObject& object, std::vector<ColliderRecord*>& out) {
  if (object.kind == WorldObject::Kind::Collider) {
    out.push_back(static_cast<ColliderRecord*>(&object));
    return;
  }
  for (ColliderRecord* m : static_cast<BodyRecord&>(object).members)
    if (m->shape.shape) out.push_back(m);
}

btTransform PhysicsWorld::Impl::WorldPose(const ColliderRecord& record) const {
  if (record.member) return record.body->body->getWorldTransform() * record.local;
  return record.object->getWorldTransform();
}

namespace {
const btCollisionObject& BulletObjectOf(const ColliderRecord& record) {
  return record.member ? *record.body->body : *record.object;
}
}  // namespace

void PhysicsWorld::Impl::Evaluate(Candidate& candidate) {
  candidate.overlaps.clear();
  scratchA.clear();
  scratchB.clear();
  ForEachCollider(*candidate.a, scratchA);
  ForEachCollider(*candidate.b, scratchB);
  for (ColliderRecord* a : scratchA) {
    for (ColliderRecord* b : scratchB) {
      if (!a->trigger && !b->trigger) continue;
      if (!LayersCollide(a->layer, b->layer)) continue;
      uint64_t key = PairKey(a->id, b->id);
      bool overlapping = std::binary_search(previousOverlaps.begin(), previousOverlaps.end(), key);
      float limit = overlapping ? detail::kReleaseDistance : detail::kTouchDistance;
      std::optional<float> d =
          Distance(*a->shape.shape, WorldPose(*a), BulletObjectOf(*a), *b->shape.shape, WorldPose(*b), BulletObjectOf(*b), limit);
      if (d && *d <= limit) candidate.overlaps.push_back(key);
    }
  }
}

void PhysicsWorld::Impl::EvaluateTriggers() {
  overlaps.clear();
  for (auto& [key, candidate] : candidates) {
    uint64_t changed = std::max({candidate.a->changedSerial, candidate.b->changedSerial, matrixSerial});
    if (candidate.evaluatedSerial == 0 || changed > candidate.evaluatedSerial) {
      Evaluate(candidate);
      candidate.evaluatedSerial = serial;
    }
    overlaps.insert(overlaps.end(), candidate.overlaps.begin(), candidate.overlaps.end());
  }
  std::sort(overlaps.begin(), overlaps.end());
  overlaps.erase(std::unique(overlaps.begin(), overlaps.end()), overlaps.end());
  enters.clear();
  std::set_difference(overlaps.begin(), overlaps.end(), previousOverlaps.begin(), previousOverlaps.end(),
                      std::back_inserter(enters));
  previousOverlaps.swap(overlaps);
}

// ---- enters --------------------------------------------------------------------------------

namespace {
// Calls OnTriggerEnter(other) on every live component of the receiver's object while the
// receiver is still in the world and its object active.
void Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other) {
  Collider* r = receiver.Get();
  if (!r || !other || !r->inWorld()) return;
  SceneObject& object = r->gameObject();
  int count = object.componentCount();  // components added by a callback wait for the next enter
  for (int i = 0; i < count && i < object.componentCount(); ++i) {
    if (!object.activeInHierarchy() || !other) return;
    Component& c = object.component(i);
    if (!c.IsAlive()) continue;
    try {
      c.OnTriggerEnter(*other);
    } catch (const std::exception& e) {
      Log::Exception("OnTriggerEnter of " + c.TypeName() + " on '" + object.Path() + "': " + e.what());
    }
  }
}
}  // namespace

void PhysicsWorld::Impl::DispatchEnters() {
  if (enters.empty()) return;
  dispatchBatch.swap(enters);
  enters.clear();
  dispatching = true;
  for (uint64_t key : dispatchBatch) {
    // Either side may have left the world in an earlier callback of this batch.
    auto a = colliderById.find(static_cast<uint32_t>(key >> 32));
    auto b = colliderById.find(static_cast<uint32_t>(key & 0xffffffffu));
    if (a == colliderById.end() || b == colliderById.end()) continue;
    ColliderRecord* first = a->second;
    ColliderRecord* second = b->second;
    if (!first->trigger && second->trigger) std::swap(first, second);  // the trigger's side first
    Ref<Collider> trigger(first->collider), other(second->collider);
    Deliver(trigger, other);
    Deliver(other, trigger);
  }
  dispatching = false;
  dispatchBatch.clear();
}

}  // namespace Platform

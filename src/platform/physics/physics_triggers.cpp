// Trigger overlaps: candidates from the broadphase, exact tests after each step, and the
// OnTriggerEnter calls for overlaps that began in that step.
//
// Sections: candidates · exact tests · enters.

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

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
  candidatesChanged = true;
  Candidate& candidate = candidates[PairKey(a->id, b->id)];
  candidate.a = a;
  candidate.b = b;
  candidate.evaluatedSerial = 0;
  candidate.overlaps.clear();
}

void PhysicsWorld::Impl::OnPairRemoved(WorldObject* a, WorldObject* b) {
  if (!a || !b) return;
  if (candidates.erase(PairKey(a->id, b->id))) candidatesChanged = true;
}

void PhysicsWorld::Impl::OnObjectPairsRemoved(WorldObject* object) {
  if (!object) return;
  candidatesChanged = true;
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

namespace {
// Whether two oriented boxes lie within `limit` of each other, by the 15 separating axes
// (Gottschalk's test, as in Ericson's Real-Time Collision Detection, 4.4.1). Exact for
// overlap; apart, the largest gap along an axis is a lower bound of the true distance, which is
// all the release distance needs. `gap` gets the largest gap along the face axes.
bool BoxesWithin(const btBoxShape& boxA, const btTransform& poseA, const btBoxShape& boxB, const btTransform& poseB,
                 btScalar limit, btScalar& gap) {
  const btVector3 ha = boxA.getHalfExtentsWithMargin(), hb = boxB.getHalfExtentsWithMargin();
  const btMatrix3x3& ra = poseA.getBasis();
  const btMatrix3x3 c = ra.transposeTimes(poseB.getBasis());  // c[i][j] = a_i . b_j
  const btVector3 d = poseB.getOrigin() - poseA.getOrigin();
  const btScalar t[3] = {ra.tdotx(d), ra.tdoty(d), ra.tdotz(d)};  // in A's axes
  btScalar absC[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absC[i][j] = btFabs(c[i][j]) + btScalar(1e-6);  // parallel edges
  gap = -BT_LARGE_FLOAT;
  for (int i = 0; i < 3; ++i) {
    btScalar s = btFabs(t[i]) - (ha[i] + hb[0] * absC[i][0] + hb[1] * absC[i][1] + hb[2] * absC[i][2]);
    if (s > limit) return false;
    gap = std::max(gap, s);
  }
  for (int j = 0; j < 3; ++j) {
    btScalar s = btFabs(t[0] * c[0][j] + t[1] * c[1][j] + t[2] * c[2][j]) -
                 (ha[0] * absC[0][j] + ha[1] * absC[1][j] + ha[2] * absC[2][j] + hb[j]);
    if (s > limit) return false;
    gap = std::max(gap, s);
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      btScalar extentA = ha[i1] * absC[i2][j] + ha[i2] * absC[i1][j];
      btScalar extentB = hb[j1] * absC[i][j2] + hb[j2] * absC[i][j1];
      btScalar s = btFabs(t[i2] * c[i1][j] - t[i1] * c[i2][j]) - extentA - extentB;
      // The axis a_i x b_j has length sqrt(1 - c_ij^2): compare without the root.
      if (s > 0 && s * s > limit * limit * (1 - c[i][j] * c[i][j])) return false;
    }
  }
  return true;
}

// Signed distance from a sphere to an oriented box.
btScalar SphereBoxDistance(const btSphereShape& sphere, const btTransform& spherePose, const btBoxShape& box,
                           const btTransform& boxPose) {
  const btVector3 h = box.getHalfExtentsWithMargin();
  const btVector3 local = boxPose.invXform(spherePose.getOrigin());
  btVector3 clamped(btClamped(local.x(), -h.x(), h.x()), btClamped(local.y(), -h.y(), h.y()),
                    btClamped(local.z(), -h.z(), h.z()));
  btScalar outside = (local - clamped).length();
  if (outside > 0) return outside - sphere.getRadius();
  btScalar inside = std::min({h.x() - btFabs(local.x()), h.y() - btFabs(local.y()), h.z() - btFabs(local.z())});
  return -inside - sphere.getRadius();
}
}  // namespace

std::optional<float> PhysicsWorld::Impl::Distance(const btCollisionShape& shapeA, const btTransform& poseA,
                                                  const btCollisionObject& objectA, const btCollisionShape& shapeB,
                                                  const btTransform& poseB, const btCollisionObject& objectB,
                                                  float maxDistance) {
  // Boxes and balls, the common triggers and litter, have closed forms.
  int typeA = shapeA.getShapeType(), typeB = shapeB.getShapeType();
  std::optional<btScalar> exact;
  if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
    btScalar gap;
    if (!BoxesWithin(static_cast<const btBoxShape&>(shapeA), poseA, static_cast<const btBoxShape&>(shapeB), poseB,
                     maxDistance, gap))
      return std::nullopt;
    return static_cast<float>(std::min(gap, btScalar(maxDistance)));
  }
  if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
    exact = SphereBoxDistance(static_cast<const btSphereShape&>(shapeA), poseA, static_cast<const btBoxShape&>(shapeB), poseB);
  else if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)
    exact = SphereBoxDistance(static_cast<const btSphereShape&>(shapeB), poseB, static_cast<const btBoxShape&>(shapeA), poseA);
  else if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)
    exact = (poseB.getOrigin() - poseA.getOrigin()).length() - static_cast<const btSphereShape&>(shapeA).getRadius() -
            static_cast<const btSphereShape&>(shapeB).getRadius();
  if (exact) {
    if (*exact > maxDistance) return std::nullopt;
    return static_cast<float>(*exact);
  }
  if (shapeA.isConvex() && shapeB.isConvex()) {
    // Convex pairs (all but triangle meshes): GJK on the shapes' cores, then the margins taken
    // off. A trigger needs "how far apart, if close", never the penetration depth, so the
    // costly depth search Bullet's contact algorithms run for overlapping shapes is skipped.
    auto& a = static_cast<const btConvexShape&>(shapeA);
    auto& b = static_cast<const btConvexShape&>(shapeB);
    btScalar margins = a.getMarginNonVirtual() + b.getMarginNonVirtual();
    btGjkEpaSolver2::sResults result;
    btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    float distance;
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result))
      distance = static_cast<float>(result.distance - margins);
    else if (result.status == btGjkEpaSolver2::sResults::Penetrating)
      distance = -static_cast<float>(std::max(margins, btScalar(1e-6)));  // the cores overlap
    else
      distance = 0;  // GJK gave up: the shapes just touch
    if (distance > maxDistance) return std::nullopt;
    return distance;
  }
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
      if (triggersNeedRigidbody && !a->body && !b->body) continue;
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
  enters.clear();
  // Nothing moved or changed and no pair came or went since the last pass: the overlaps stand.
  if (serial == evaluatedSerial && !candidatesChanged) return;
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
  std::set_difference(overlaps.begin(), overlaps.end(), previousOverlaps.begin(), previousOverlaps.end(),
                      std::back_inserter(enters));
  previousOverlaps.swap(overlaps);
  evaluatedSerial = serial;
  candidatesChanged = false;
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

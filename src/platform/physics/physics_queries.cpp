// Ray and overlap queries, and the Physics facade over the current engine's world.
//
// Sections: rays · overlaps · facade.

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

namespace Platform {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::RecordOf;
using detail::ToBt;
using detail::ToGlm;
using detail::WorldObject;

namespace {

struct QueryFilter {
  uint32_t mask;
  bool triggers;
  bool Accept(const ColliderRecord& record) const {
    const Collider& c = *record.collider;
    return ((mask >> (c.gameObject().layer() & 31)) & 1u) && (triggers || !c.isTrigger());
  }
};

struct RayHitRecord {
  ColliderRecord* collider;
  btScalar fraction;
  btVector3 normal;
};

// Where a ray from `from` to `to` enters a box shape at `pose`: the fraction along the ray and
// the entered face's normal in the world. Bullet casts rays at convex shapes iteratively, with
// a tolerance that grows with the shape, so a box many times longer than it is wide (a ground
// strip, a long board) is missed at some points along it or struck millimetres off; a box is
// clipped here against its three pairs of faces instead, in its own frame and in double
// precision. Nothing when the ray misses, starts inside or on the box (a ray that starts inside
// a convex shape does not hit it), or reaches the box only at or after `closest`.
bool RayEntersBox(const btVector3& from, const btVector3& to, const btBoxShape& box, const btTransform& pose,
                  btScalar closest, btScalar& fraction, btVector3& normal) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btMatrix3x3& basis = pose.getBasis();
  const btVector3 origin = pose.getOrigin();
  double localFrom[3], localDelta[3];
  for (int i = 0; i < 3; ++i) {
    // Row i of the transposed basis is column i: the box's axis i in the world.
    double f = 0, d = 0;
    for (int k = 0; k < 3; ++k) {
      double axis = basis[k][i];
      f += axis * (double(from[k]) - double(origin[k]));
      d += axis * (double(to[k]) - double(from[k]));
    }
    localFrom[i] = f;
    localDelta[i] = d;
  }
  double enter = -INFINITY, exit = INFINITY;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    const double h = half[i];
    if (std::abs(localDelta[i]) < 1e-12) {
      if (localFrom[i] < -h || localFrom[i] > h) return false;  // runs beside this pair of faces
      continue;
    }
    double t0 = (-h - localFrom[i]) / localDelta[i], t1 = (h - localFrom[i]) / localDelta[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
    }
    exit = std::min(exit, t1);
  }
  if (enterAxis < 0 || !(enter > 0) || enter > exit || !(enter < double(closest))) return false;
  fraction = static_cast<btScalar>(enter);
  btVector3 local(0, 0, 0);
  local[enterAxis] = localDelta[enterAxis] > 0 ? -1 : 1;
  normal = basis * local;
  return true;
}

const btBoxShape* BoxShapeOf(const ColliderRecord& record) {
  const btCollisionShape* shape = record.shape.shape.get();
  return shape && shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape) : nullptr;
}

// Collects hits on standalone colliders; bodies are put aside so their members can be tested
// one by one and a hit names the collider it struck, and boxes so they can be tested exactly.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(QueryFilter filter, bool all) : _filter(filter), _all(all) {
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    WorldObject* record = RecordOf(proxy);
    if (!record) return false;
    if (record->kind == WorldObject::Kind::Body) {
      bodies.push_back(static_cast<BodyRecord*>(record));
      return false;
    }
    auto* collider = static_cast<ColliderRecord*>(record);
    if (!_filter.Accept(*collider)) return false;
    if (BoxShapeOf(*collider)) {
      boxes.push_back(collider);
      return false;
    }
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    auto* record = static_cast<ColliderRecord*>(RecordOf(result.m_collisionObject));
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    Add(record, result.m_hitFraction, normal);
    return result.m_hitFraction;
  }

  void Add(ColliderRecord* record, btScalar fraction, const btVector3& normal) {
    hits.push_back({record, fraction, normal});
    m_collisionObject = record->object;
    if (!_all) m_closestHitFraction = std::min(m_closestHitFraction, fraction);
  }

  mutable std::vector<BodyRecord*> bodies;
  mutable std::vector<ColliderRecord*> boxes;  // standalone boxes, tested exactly after the pass
  std::vector<RayHitRecord> hits;

 private:
  QueryFilter _filter;
  bool _all;
};

// One member of a body, tested on its own with its pose in the world.
class MemberRayCollector : public btCollisionWorld::RayResultCallback {
 public:
  MemberRayCollector(const btTransform& pose, btScalar closest, unsigned flags) : _pose(pose) {
    m_closestHitFraction = closest;
    m_flags = flags;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    if (!hit || result.m_hitFraction < fraction) {
      hit = true;
      fraction = result.m_hitFraction;
      normal = normalInWorldSpace ? result.m_hitNormalLocal : _pose.getBasis() * result.m_hitNormalLocal;
      m_closestHitFraction = fraction;
    }
    m_collisionObject = result.m_collisionObject;
    return result.m_hitFraction;
  }
  bool hit = false;
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};

 private:
  btTransform _pose;
};


}  // namespace

// ---- rays ----------------------------------------------------------------------------------

namespace {
std::vector<RaycastHit> CastRay(PhysicsWorld::Impl& impl, const Ray& ray, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers, bool all) {
  std::vector<RaycastHit> out;
  float length = glm::length(ray.direction);
  if (!FiniteVec(ray.origin) || !FiniteVec(ray.direction) || !std::isfinite(length) || length <= 1e-12f ||
      !(maxDistance > 0.0f))
    return out;
  impl.PrepareQuery();
  float distance = std::min(maxDistance, Physics::kMaxRayLength);
  glm::vec3 direction = ray.direction / length;
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + direction * distance);
  QueryFilter filter{static_cast<uint32_t>(layerMask),
                     triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && impl.queriesHitTriggers)};
  RayCollector collector(filter, all);
  impl.world->rayTest(from, to, collector);

  auto reach = [&] { return all ? btScalar(1) : collector.m_closestHitFraction; };
  btScalar fraction;
  btVector3 normal;
  for (ColliderRecord* box : collector.boxes)
    if (RayEntersBox(from, to, *BoxShapeOf(*box), box->object->getWorldTransform(), reach(), fraction, normal))
      collector.Add(box, fraction, normal);

  btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
  std::sort(collector.bodies.begin(), collector.bodies.end());
  collector.bodies.erase(std::unique(collector.bodies.begin(), collector.bodies.end()), collector.bodies.end());
  for (BodyRecord* body : collector.bodies) {
    for (ColliderRecord* member : body->members) {
      if (!member->shape.shape || !filter.Accept(*member)) continue;
      btTransform pose = impl.WorldPose(*member);
      if (const btBoxShape* box = BoxShapeOf(*member)) {
        if (RayEntersBox(from, to, *box, pose, reach(), fraction, normal)) collector.Add(member, fraction, normal);
        continue;
      }
      MemberRayCollector one(pose, reach(), collector.m_flags);
      btCollisionWorld::rayTestSingle(fromPose, toPose, body->body.get(), member->shape.shape.get(), pose, one);
      if (one.hit) collector.Add(member, one.fraction, one.normal);
    }
  }

  // One hit per collider, the nearest; a ray that starts inside a convex shape (fraction 0)
  // does not hit it.
  std::vector<RayHitRecord>& hits = collector.hits;
  std::stable_sort(hits.begin(), hits.end(), [](const RayHitRecord& a, const RayHitRecord& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
  });
  std::vector<uint32_t> seen;
  for (const RayHitRecord& h : hits) {
    if (!(h.fraction > 0)) continue;
    if (std::find(seen.begin(), seen.end(), h.collider->id) != seen.end()) continue;
    seen.push_back(h.collider->id);
    RaycastHit hit;
    hit.distance = static_cast<float>(h.fraction) * distance;
    hit.point = ray.origin + direction * hit.distance;
    glm::vec3 normal = ToGlm(h.normal);
    float n = glm::length(normal);
    hit.normal = n > 0 ? normal / n : -direction;
    Collider* c = h.collider->collider;
    hit.collider = c;
    hit.transform = &c->transform();
    hit.rigidbody = h.collider->body ? h.collider->body->rigidbody : nullptr;
    out.push_back(std::move(hit));
    if (!all) break;
  }
  return out;
}
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits = CastRay(*_impl, ray, maxDistance, layerMask, triggers, false);
  if (hits.empty()) return std::nullopt;
  return std::move(hits.front());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  return CastRay(*_impl, ray, maxDistance, layerMask, triggers, true);
}

// ---- overlaps ------------------------------------------------------------------------------

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (!FiniteVec(center) || !std::isfinite(radius) || radius < 0) return out;
  Impl& impl = *_impl;
  impl.PrepareQuery();
  radius = std::max(radius, detail::kMinExtent);
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  btTransform pose(btQuaternion::getIdentity(), ToBt(center));
  probe.setWorldTransform(pose);

  struct Gather : btBroadphaseAabbCallback {
    std::vector<WorldObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
      if (WorldObject* record = RecordOf(proxy)) found.push_back(record);
      return true;
    }
  } gather;
  btVector3 extent(radius, radius, radius);
  impl.broadphase->aabbTest(pose.getOrigin() - extent, pose.getOrigin() + extent, gather);

  QueryFilter filter{static_cast<uint32_t>(layerMask),
                     triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && impl.queriesHitTriggers)};
  std::vector<ColliderRecord*> colliders, touching;
  for (WorldObject* object : gather.found) impl.ForEachCollider(*object, colliders);
  for (ColliderRecord* c : colliders) {
    if (!filter.Accept(*c)) continue;
    const btCollisionObject& owner = c->member ? *c->body->body : *c->object;
    std::optional<float> d = impl.Distance(sphere, pose, probe, *c->shape.shape, impl.WorldPose(*c), owner, 0);
    if (d && *d <= 0) touching.push_back(c);
  }
  std::sort(touching.begin(), touching.end(), [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  for (ColliderRecord* c : touching) out.push_back(c->collider);
  return out;
}

// ---- facade --------------------------------------------------------------------------------

namespace {
PhysicsWorld& CurrentWorld() { return Engine::Current().System<PhysicsWorld>(); }
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
  return CurrentWorld().Raycast(ray, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction triggers) {
  return CurrentWorld().Raycast(Ray{origin, direction}, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return CurrentWorld().RaycastAll(ray, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms() { CurrentWorld().SyncTransforms(); }

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return CurrentWorld().OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace Platform

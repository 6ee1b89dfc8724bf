/*
 * Keeps a Bullet world in step with scene colliders and rigidbodies. Registration makes a record
 * and queues it; a flush brings queued records up to date in Bullet, and a step then copies
 * transforms in, simulates, writes dynamic poses back and reports trigger enters. The Bullet
 * subclasses at the top decide which pairs exist, which of them make contacts, and which are
 * handed to the trigger code as candidates. Records are owned by two vectors and pointed to from
 * components, queues and candidates, so unregistering has to clear those pointers before the
 * record goes. A serial number, raised by layer and setting changes, tells which trigger
 * candidates need a new test.
 */
#include "platform/physics/physics_world.h"
#include "platform/resources/layers.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

// Sections: Bullet hooks · world set-up · registration · stepping · layers · public surface.

namespace Platform {

using detail::BodyRecord;
using detail::Finite;
using detail::ShapeScale;
using detail::ColliderRecord;
using detail::RecordOf;
using detail::ToBt;
using detail::ToGlm;
using detail::WorldObject;

// ---- Bullet hooks ------------------------------------------------------------------------

namespace detail {

// Bullet calls this during collision detection. The flag is used up by one call: the first after
// RefreshAabbs is skipped, the next does the full work. Code that moves an object in between
// therefore has to refresh its box itself, as SyncBody and SyncStandalone do through
// updateSingleAabb.
void DynamicsWorld::updateAabbs() {
  if (aabbsFresh) {
    aabbsFresh = false;
    return;
  }
  btDiscreteDynamicsWorld::updateAabbs();
}

// Calls the base class directly, so it runs whatever the flag says. Step uses it after simulating,
// so that the broadphase has pairs for the new poses before triggers are evaluated; the flag then
// spares the next step the same work.
void DynamicsWorld::RefreshAabbs() {
  btDiscreteDynamicsWorld::updateAabbs();
  aabbsFresh = true;
}

// Decides which broadphase pairs get contacts. Triggers are refused here because EvaluateTriggers
// tests them separately, and a pair needs one awake side, so a change that affects sleeping bodies
// has to wake them to take effect.
bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a->isActive() && !b->isActive()) return false;  // most pairs of a settled world
  const WorldObject* ra = RecordOf(a);
  const WorldObject* rb = RecordOf(b);
  if (!ra || !rb || ra->trigger || rb->trigger) return false;
  if (!_impl.LayersCollide(ra->layer, rb->layer)) return false;
  return btCollisionDispatcher::needsCollision(a, b);
}

// Decides which pairs the broadphase keeps. Two standalone colliders on one object share an owner
// and are dropped; a trigger pairs even with a fixed object; otherwise one side must be dynamic.
// Layers are left to Dispatcher and Evaluate, because the matrix can change while a pair stays
// cached.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const WorldObject* ra = RecordOf(a);
  const WorldObject* rb = RecordOf(b);
  if (!ra || !rb || ra->owner == rb->owner) return false;
  if (ra->trigger || rb->trigger) return true;
  return ra->dynamic || rb->dynamic;
}

// Records the pair under both proxies, so that dropping one proxy looks up its partners instead of
// scanning the whole cache. The base returns null for a pair the filter refuses, and such a pair
// leaves no partner entry.
btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  if (pair) {
    _partners[a].insert(b);
    _partners[b].insert(a);
  }
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
  auto forget = [this](btBroadphaseProxy* from, btBroadphaseProxy* other) {
    auto it = _partners.find(from);
    if (it == _partners.end()) return;
    it->second.erase(other);
    // An emptied set goes too, so the map keeps no key for a proxy that has lost its last partner
    // and may be destroyed.
    if (it->second.empty()) _partners.erase(it);
  };
  forget(a, b);
  forget(b, a);
  return btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
}

// Sorted by unique id, which follows creation order, because the order of a container of pointers
// can differ between runs and would make the order of removals differ too. An unknown proxy gives
// an empty list.
void PairCache::PartnersInOrder(btBroadphaseProxy* proxy, std::vector<btBroadphaseProxy*>& out) const {
  out.clear();
  auto it = _partners.find(proxy);
  if (it == _partners.end()) return;
  out.assign(it->second.begin(), it->second.end());
  if (out.size() > 1)
    std::sort(out.begin(), out.end(),
              [](const btBroadphaseProxy* x, const btBroadphaseProxy* y) { return x->m_uniqueId < y->m_uniqueId; });
}

// Both walk a copy: removing a pair changes the partner sets. The copy is the kept scratch
// buffer, taken out while in use so a nested call would get a buffer of its own.
void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  std::vector<btBroadphaseProxy*> partners = std::move(_partnersScratch);
  PartnersInOrder(proxy, partners);
  for (btBroadphaseProxy* other : partners)
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
  _partnersScratch = std::move(partners);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  std::vector<btBroadphaseProxy*> partners = std::move(_partnersScratch);
  PartnersInOrder(proxy, partners);
  // Calls the override above, so both partner entries, the cached pair and the trigger candidate
  // go together.
  for (btBroadphaseProxy* other : partners) removeOverlappingPair(proxy, other, dispatcher);
  _partnersScratch = std::move(partners);
}

namespace {
// Reports each tree leaf a new proxy's box overlaps as a pair, as Bullet's own collider does.
struct NewProxyPairs : btDbvt::ICollide {
  NewProxyPairs(btDbvtBroadphase& b, btDbvtProxy& p) : broadphase(b), proxy(p) {}
  void Process(const btDbvtNode* leaf) override {
    // The new leaf is already in the fixed tree when the search runs, so it finds itself.
    if (leaf == proxy.leaf) return;
    // Goes through the pair cache, so the filter and the tracker apply as they do to pairs found
    // later by movement.
    broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(leaf->data), &proxy);
    // Bullet paces its gradual clean-up of stale pairs by this count.
    ++broadphase.m_newpairs;
  }
  btDbvtBroadphase& broadphase;
  btDbvtProxy& proxy;
};
}  // namespace

// Puts a static proxy straight into the fixed tree. Bullet's own version starts each proxy in the
// moving tree and shifts it over after some stages without movement. Other groups, and deferred
// collision, where pairs are not to be searched for at once, take Bullet's path.
btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                           void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher* dispatcher) {
  if (!(collisionFilterGroup & btBroadphaseProxy::StaticFilter) || m_deferedcollide)
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                         collisionFilterMask, dispatcher);
  // Bullet destroys the proxy and frees it with its aligned allocator, so it has to be allocated
  // with the matching call.
  auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
      btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  // This stage value marks membership of the fixed set; Bullet reads it on a move or removal to
  // pick the tree that holds the leaf.
  proxy->stage = STAGECOUNT;
  proxy->m_uniqueId = ++m_gid;
  proxy->leaf = m_sets[1].insert(box, proxy);
  // At the head of the fixed objects' list.
  proxy->links[0] = nullptr;
  proxy->links[1] = m_stageRoots[STAGECOUNT];
  if (m_stageRoots[STAGECOUNT]) m_stageRoots[STAGECOUNT]->links[0] = proxy;
  m_stageRoots[STAGECOUNT] = proxy;
  m_fixedleft = m_sets[1].m_leaves;  // the fixed tree's gradual rebalancing covers it, as after a move
  // Both trees are searched: the moving one for bodies, the fixed one because a static trigger and
  // a static collider also form a pair. The leaf must be set by now for the self check in Process
  // to work.
  NewProxyPairs pairs(*this, *proxy);
  m_sets[0].collideTV(m_sets[0].m_root, box, pairs);
  m_sets[1].collideTV(m_sets[1].m_root, box, pairs);
  return proxy;
}

// The pair cache calls the tracker as its ghost pair callback once a pair has passed the filter.
// It stores nothing for Bullet, hence the null result; OnPairAdded keeps the pair if one side is a
// trigger.
btBroadphasePair* PairTracker::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  _impl.OnPairAdded(RecordOf(a), RecordOf(b));
  return nullptr;
}

void* PairTracker::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) {
  _impl.OnPairRemoved(RecordOf(a), RecordOf(b));
  return nullptr;
}

void PairTracker::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher*) {
  _impl.OnObjectPairsRemoved(RecordOf(proxy));
}

}  // namespace detail

// ---- world set-up ------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
  // All 32 bits of each row set: every layer collides with every other until a pair is cleared.
  matrix.fill(0xffffffffu);
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<detail::Dispatcher>(configuration.get(), *this);
  pairCache = std::make_unique<detail::PairCache>();
  broadphase = std::make_unique<detail::Broadphase>(pairCache.get());
  filter = std::make_unique<detail::PairFilter>();
  tracker = std::make_unique<detail::PairTracker>(*this);
  // Both callbacks are in place before the first object is added, so the filter and the tracker
  // see each pair from its beginning.
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
  broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(tracker.get());
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<detail::DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
  world->setGravity(ToBt(gravity));
  // Sleeping and static objects keep their boxes; whatever moves one refreshes its box.
  world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  // Components may outlive the world (an engine torn down in an unusual order): they must not
  // keep pointers into it.
  for (auto& c : colliders) {
    c->collider->_record = nullptr;
    c->collider->_world = nullptr;
    // A record's object is null while it is not in the Bullet world, for instance when it was
    // registered but not yet flushed.
    if (c->object) world->removeCollisionObject(c->object);
    c->object = nullptr;
  }
  for (auto& b : bodies) {
    b->rigidbody->_record = nullptr;
    b->rigidbody->_world = nullptr;
    if (b->object) world->removeRigidBody(b->body.get());
    b->object = nullptr;
  }
  candidates.clear();
}

PhysicsWorld::PhysicsWorld(Engine& engine) : _impl(std::make_unique<Impl>(engine)) {
  // Register copies this pointer into the components, so it has to be set before the first
  // registration.
  _impl->self = this;
  // The designer's layer matrix (config/layers.json) holds from the first step.
  const LayerTable& layers = Layers::Table();
  for (int a = 0; a < LayerTable::kCount; ++a)
    for (int b = a; b < LayerTable::kCount; ++b)
      if (!layers.Collide(a, b)) SetLayerCollision(a, b, false);
}

// Defined here, where Impl is a complete type, as destroying it requires.
PhysicsWorld::~PhysicsWorld() = default;

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::Impl::Register(Collider& collider) {
  // A second registration does nothing, so a component has at most one record.
  if (collider._record) return;
  auto record = std::make_unique<ColliderRecord>();
  // Colliders and bodies draw from one counter, because trigger candidates are keyed by the ids of
  // objects of either kind.
  record->id = nextId++;
  record->collider = &collider;
  record->index = colliders.size();
  record->layer = collider.gameObject().layer();
  record->owner = &collider.gameObject();
  collider._record = record.get();
  collider._world = self;
  colliderById[record->id] = record.get();
  // Nothing enters Bullet yet. The first flag is passed where the collider's kind or body may have
  // changed, the second where its shape has to be built again.
  QueueCollider(*record, true, true);
  colliders.push_back(std::move(record));
}

void PhysicsWorld::Impl::Unregister(Collider& collider) {
  ColliderRecord* record = collider._record;
  if (!record) return;
  if (record->object) {
    // Woken before the removal, while the object still has its place in the world. Bodies asleep
    // on it would otherwise stay hanging where it was.
    if (!record->trigger) WakeAround(*record->object);
    RemoveStandalone(*record);
  }
  Detach(*record);
  // The queue holds plain pointers, and this record is freed at the end of the method.
  if (record->queued) std::erase(dirtyColliders, record);
  Retire(record->shape);
  colliderById.erase(record->id);
  // Swap with the last and pop, which keeps removal cheap and the stored indices right. With five
  // colliders, removing index 1 moves the one at 4 into slot 1 and sets its index to 1.
  size_t index = record->index;
  if (index + 1 != colliders.size()) {
    std::swap(colliders[index], colliders.back());
    colliders[index]->index = index;
  }
  collider._record = nullptr;
  collider._world = nullptr;
  // Destroys the record, so it comes after the last use of it.
  colliders.pop_back();
}

namespace {
// Number of ancestors, 0 for a root. WriteBack sorts by it.
int DepthOf(const SceneObject& object) {
  int depth = 0;
  for (const SceneObject* o = object.parent(); o; o = o->parent()) ++depth;
  return depth;
}
}  // namespace

void PhysicsWorld::Impl::Register(Rigidbody& rigidbody) {
  if (rigidbody._record) return;
  auto record = std::make_unique<BodyRecord>();
  record->id = nextId++;
  record->rigidbody = &rigidbody;
  record->index = bodies.size();
  record->layer = rigidbody.gameObject().layer();
  // A body is its own owner, so the same-owner check in PairFilter does not drop its pairs with
  // other records.
  record->owner = record.get();
  record->dynamic = !rigidbody._isKinematic;
  record->depth = DepthOf(rigidbody.gameObject());
  rigidbody._record = record.get();
  rigidbody._world = self;
  QueueBody(*record);
  bodies.push_back(std::move(record));
  writeBackOrderStale = true;
  // Colliders already in the world on this object or below may now belong to this body.
  for (Collider* c : rigidbody.gameObject().GetComponentsInChildren<Collider>())
    if (c->_record && c->_world == self) QueueCollider(*c->_record, true, false);
}

void PhysicsWorld::Impl::Unregister(Rigidbody& rigidbody) {
  BodyRecord* record = rigidbody._record;
  if (!record) return;
  if (record->object) {
    WakeAround(*record->object);
    world->removeRigidBody(record->body.get());
    record->object = nullptr;
  }
  // Members and riders outlive the body, so they are let go and queued to be placed anew. The
  // member flag must go with the pointer: WorldPose follows the body pointer while it is set.
  for (ColliderRecord* m : record->members) {
    m->body = nullptr;
    m->member = false;
    QueueCollider(*m, true, false);
  }
  for (ColliderRecord* r : record->riders) {
    r->body = nullptr;
    QueueCollider(*r, true, false);
  }
  record->members.clear();
  record->riders.clear();
  if (record->queued) std::erase(dirtyBodies, record);
  Retire(record->ownShape);
  // The btRigidBody goes with the record; nothing in the world names it any more.
  size_t index = record->index;
  if (index + 1 != bodies.size()) {
    std::swap(bodies[index], bodies.back());
    bodies[index]->index = index;
  }
  rigidbody._record = nullptr;
  rigidbody._world = nullptr;
  // The component keeps no speed from the world it has left.
  rigidbody._velocity = glm::vec3(0.0f);
  rigidbody._angularVelocity = glm::vec3(0.0f);
  bodies.pop_back();
  writeBackOrderStale = true;
}

// Changes are queued, so several edits before a flush can share one rebuild. An unregistered
// collider needs nothing, since Register queues it with both flags.
void PhysicsWorld::Impl::ColliderShapeChanged(Collider& collider) {
  if (collider._record) QueueCollider(*collider._record, false, true);
}

void PhysicsWorld::Impl::ColliderKindChanged(Collider& collider) {
  if (collider._record) QueueCollider(*collider._record, true, true);
}

void PhysicsWorld::Impl::BodyChanged(Rigidbody& rigidbody) {
  if (rigidbody._record) QueueBody(*rigidbody._record);
}

namespace {
// Our drag scales velocity by 1 / (1 + drag * dt) each step; Bullet's damping d scales it
// by (1 - d)^dt. With the fixed step both agree when d = 1 - (1 + drag * dt)^(-1 / dt).
btScalar DampingFor(float drag) {
  // The negated test also catches NaN. For a step of 0.02 s and drag 1 the result is 1 - 1.02^-50,
  // about 0.63; Bullet's factor 0.37^0.02 is then about 1 / 1.02, as wanted.
  if (!(drag > 0.0f)) return 0;
  double dt = GameClock::kFixedDeltaTime;
  return static_cast<btScalar>(std::clamp(1.0 - std::pow(1.0 + drag * dt, -1.0 / dt), 0.0, 1.0));
}
}  // namespace

void PhysicsWorld::Impl::ApplyBodyParameters(BodyRecord& record) {
  btRigidBody& body = *record.body;
  const Rigidbody& rb = *record.rigidbody;
  // Stops Bullet from replacing the body's own gravity with the world's when the body is added or
  // the world's gravity is set; otherwise a body with gravity switched off would fall.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet turns an acceleration into a force with the mass it has now: set after the mass.
  body.setGravity(record.dynamic && rb._useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
  body.setDamping(DampingFor(rb._drag), DampingFor(rb._angularDrag));
  // A factor of 0 freezes an axis, 1 leaves it free.
  auto free = [&](RigidbodyConstraints axis) { return HasConstraint(rb._constraints, axis) ? btScalar(0) : btScalar(1); };
  body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                 free(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                  free(RigidbodyConstraints::FreezeRotationZ)));
  body.setSleepingThresholds(sleepLinear, sleepAngular);
}

// ---- stepping ------------------------------------------------------------------------------

void PhysicsWorld::Impl::Step() {
  // DispatchEnters is walking its batch at this moment, and a nested step would swap and clear
  // that batch under it.
  if (dispatching) {
    Log::Error("PhysicsWorld::Step called from a trigger callback; ignored");
    return;
  }
  // Gives queued records their Bullet objects first, because the sync below skips records without
  // one.
  Flush();
  SyncBeforeStep();
  ++steps;
  // With zero substeps allowed, Bullet runs one step of exactly the given length and carries no
  // leftover time into the next call.
  world->stepSimulation(static_cast<btScalar>(GameClock::kFixedDeltaTime), 0,
                        static_cast<btScalar>(GameClock::kFixedDeltaTime));
  world->RefreshAabbs();
  // Comes before the trigger work because it also moves the riders, and so that callbacks read the
  // transforms of this step.
  WriteBack();
  EvaluateTriggers();
  DispatchEnters();
}

void PhysicsWorld::Impl::SyncBeforeStep() {
  // Bodies go first: a pending move in SyncBody changes the transform, and standalone colliders
  // below that object must read the result.
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i]->object) SyncBody(*bodies[i]);
  for (size_t i = 0; i < colliders.size(); ++i)
    if (colliders[i]->object) SyncStandalone(*colliders[i]);
  // The syncs may have queued rebuilds, for a changed scale or a moved child, which have to be in
  // place before the simulation.
  Flush();
}

// Takes over layers, then a transform changed by the scene, then a pending move, so a move
// requested in the same step as a teleport starts from the teleported pose.
void PhysicsWorld::Impl::SyncBody(BodyRecord& record) {
  Rigidbody& rb = *record.rigidbody;
  Transform& t = rb.transform();
  int layer = rb.gameObject().layer();
  if (layer != record.layer) {
    record.layer = layer;
    LayerChanged(record);
  }
  for (ColliderRecord* m : record.members) {
    // Contacts go by the body's layer, but trigger tests read each member's own, so a change marks
    // the body for a new test without touching its contacts.
    int memberLayer = m->collider->gameObject().layer();
    if (memberLayer != m->layer) {
      m->layer = memberLayer;
      Touch(record);
    }
  }
  btRigidBody& body = *record.body;
  const glm::mat4& matrix = t.localToWorldMatrix();
  // The synced matrix is the last one read here or written by WriteBack, so a difference means
  // that other code moved the object.
  if (matrix != record.synced) {
    // Set directly on the transform: a teleport. A dynamic body keeps its velocity; a kinematic
    // one gets none from the jump.
    record.synced = matrix;
    for (ColliderRecord* m : record.members)
      if (ShapeScale(m->collider->transform()) != m->builtScale) QueueBody(record);
    btTransform pose = BodyPose(record);
    if (PoseUsable(record, pose, rb)) {
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      // Setting the world transform leaves the world-space inertia as it was for the old rotation.
      body.updateInertiaTensor();
      body.activate(true);
      world->updateSingleAabb(&body);
      Touch(record);
    }
  }
  // A member on a child object can move relative to the body while the body's own matrix stays the
  // same; comparing its chain with the stored one catches that.
  if (record.hasRemoteMembers)
    for (ColliderRecord* m : record.members)
      if (&m->collider->gameObject() != &rb.gameObject() && ChainToBody(*m) != m->chain) QueueBody(record);
  if (record.hasMovePosition || record.hasMoveRotation) {
    // Starts from the current pose, so a request for position alone keeps the rotation, and the
    // reverse.
    btTransform pose = body.getWorldTransform();
    if (record.hasMovePosition) pose.setOrigin(ToBt(record.movePosition));
    if (record.hasMoveRotation) pose.setRotation(ToBt(glm::normalize(record.moveRotation)));
    if (PoseUsable(record, pose, rb)) {
      // For a kinematic body this keeps the previous pose as the interpolation pose, so the
      // step gives it the velocity of the move and it carries what it touches.
      body.setCenterOfMassTransform(pose);
      if (record.dynamic) body.setInterpolationWorldTransform(pose);
      body.activate(true);
      world->updateSingleAabb(&body);
      // The scene follows at once, and the matrix is stored afterwards so that the next sync does
      // not take this move for a teleport.
      if (record.hasMovePosition) t.SetPosition(record.movePosition);
      if (record.hasMoveRotation) t.SetRotation(glm::normalize(record.moveRotation));
      record.synced = t.localToWorldMatrix();
      Touch(record);
    }
    // Cleared even when the pose was refused, so a bad request is not tried again in the next
    // step.
    record.hasMovePosition = record.hasMoveRotation = false;
  }
}

void PhysicsWorld::Impl::SyncStandalone(ColliderRecord& record) {
  Transform& t = record.collider->transform();
  int layer = record.collider->gameObject().layer();
  if (layer != record.layer) {
    record.layer = layer;
    LayerChanged(record);
  }
  const glm::mat4& matrix = t.localToWorldMatrix();
  if (matrix == record.synced) return;
  record.synced = matrix;
  if (ShapeScale(t) != record.builtScale) {
    QueueCollider(record, false, true);  // rebuilt and put in place by the flush
    return;
  }
  btTransform pose = ColliderPose(record);
  if (!PoseUsable(record, pose, *record.collider)) return;
  btCollisionObject& object = *record.object;
  btVector3 oldMin, oldMax;
  // The old box has to be taken before the move: bodies may rest where the collider was as well as
  // where it arrives.
  if (!record.trigger) object.getCollisionShape()->getAabb(object.getWorldTransform(), oldMin, oldMax);
  object.setWorldTransform(pose);
  world->updateSingleAabb(&object);
  Touch(record);
  if (!record.trigger) {
    // Bodies resting on a moved static collider must notice it is gone.
    WakeAround(oldMin, oldMax);
    WakeAround(object);
  }
}

void PhysicsWorld::Impl::WriteBack() {
  if (writeBackOrderStale) {
    writeBackOrder.clear();
    for (auto& b : bodies) writeBackOrder.push_back(b.get());
    // Writing a parent's pose carries its children along, so a child body is written after its
    // parent and ends at its own simulated pose. Equal depths go by id, which keeps the order
    // repeatable.
    std::sort(writeBackOrder.begin(), writeBackOrder.end(), [](const BodyRecord* a, const BodyRecord* b) {
      return a->depth != b->depth ? a->depth < b->depth : a->id < b->id;
    });
    writeBackOrderStale = false;
  }
  for (BodyRecord* record : writeBackOrder) {
    // Kinematic bodies are driven from the scene through SyncBody, so there is nothing to write
    // back.
    if (!record->object || !record->dynamic) continue;
    bool active = record->body->isActive();
    // The step in which a body falls asleep may still have moved it: write that one too.
    if (!active && !record->wasActive) continue;
    record->wasActive = active;
    const btTransform& pose = record->body->getWorldTransform();
    Transform& t = record->rigidbody->transform();
    t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    // Without this the next SyncBody would read the simulation's own result as a teleport.
    record->synced = t.localToWorldMatrix();
    Touch(*record);
    // Riders have Bullet objects of their own and follow the body through the scene hierarchy.
    // Moving them here lets this step's trigger tests see them in place, and storing their matrix
    // spares them a second sync.
    for (ColliderRecord* rider : record->riders) {
      if (!rider->object) continue;
      rider->synced = rider->collider->transform().localToWorldMatrix();
      btTransform riderPose = ColliderPose(*rider);
      if (!PoseUsable(*rider, riderPose, *rider->collider)) continue;
      rider->object->setWorldTransform(riderPose);
      world->updateSingleAabb(rider->object);
      Touch(*rider);
    }
  }
}

// Returns false for a pose with a non-finite number, and callers then leave the Bullet object
// where it is. The warning is logged once per record, so a lasting fault does not fill the log at
// each step.
bool PhysicsWorld::Impl::PoseUsable(WorldObject& record, const btTransform& pose, const Component& owner) {
  if (Finite(pose)) return true;
  if (!record.warnedPose) {
    record.warnedPose = true;
    Log::Warning(owner.TypeName() + " on '" + owner.gameObject().Path() +
                 "': its transform is not a finite number; physics keeps its last good pose");
  }
  return false;
}

// ---- layers --------------------------------------------------------------------------------

void PhysicsWorld::Impl::LayerChanged(WorldObject& object) {
  Touch(object);
  if (!object.object) return;
  // Contacts Bullet already keeps for the object may no longer be allowed.
  if (btBroadphaseProxy* proxy = object.object->getBroadphaseHandle())
    broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
  // The cleaned contacts are computed again for awake pairs, so the body itself is woken, or the
  // bodies around a solid collider. A trigger holds nothing up and needs neither.
  if (object.kind == WorldObject::Kind::Body) object.object->activate(true);
  else if (!object.trigger) WakeAround(*object.object);
}

void PhysicsWorld::Impl::MatrixChanged() {
  // Newer than the serial of any earlier test, so EvaluateTriggers tests each candidate again: one
  // evaluated at 41 is out of date once this becomes 42.
  matrixSerial = ++serial;
  struct CleanAll : btOverlapCallback {
    btOverlappingPairCache* cache;
    btDispatcher* dispatcher;
    bool processOverlap(btBroadphasePair& pair) override {
      cache->cleanOverlappingPair(pair, dispatcher);
      // False keeps the pair and drops just its cached contacts; true would remove it from the
      // broadphase, though the boxes still overlap.
      return false;
    }
  } clean;
  clean.cache = broadphase->getOverlappingPairCache();
  clean.dispatcher = dispatcher.get();
  clean.cache->processAllOverlappingPairs(&clean, dispatcher.get());
  // Dispatcher skips pairs in which both sides sleep, so a sleeping body would not notice that its
  // support no longer collides with it.
  for (auto& b : bodies)
    if (b->object && b->dynamic) b->object->activate(true);
}

// ---- public surface ------------------------------------------------------------------------

void PhysicsWorld::OnPhase(FramePhase phase) {
  if (phase == FramePhase::FixedStep) _impl->Step();
}

// Unregister returns early for a component without a record, so objects that never joined the
// world are harmless here.
void PhysicsWorld::OnObjectDestroyed(Object& object) {
  if (auto* collider = dynamic_cast<Collider*>(&object)) _impl->Unregister(*collider);
  else if (auto* body = dynamic_cast<Rigidbody*>(&object)) _impl->Unregister(*body);
}

void PhysicsWorld::Step() { _impl->Step(); }
uint64_t PhysicsWorld::stepCount() const { return _impl->steps; }

glm::vec3 PhysicsWorld::gravity() const { return _impl->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  _impl->gravity = gravity;
  _impl->world->setGravity(ToBt(gravity));
  // The world's value does not reach the bodies, which opt out of it in ApplyBodyParameters, so
  // each gets its own again. Dynamic ones are woken, or a sleeping body would ignore the new pull.
  for (auto& b : _impl->bodies)
    if (b->body) {
      _impl->ApplyBodyParameters(*b);
      if (b->object && b->dynamic) b->object->activate(true);
    }
}

// The part of Step before the simulation: afterwards Bullet has the scene's current poses, and no
// time has passed.
void PhysicsWorld::SyncTransforms() {
  _impl->Flush();
  _impl->SyncBeforeStep();
}
bool PhysicsWorld::autoSyncTransforms() const { return _impl->autoSyncTransforms; }
void PhysicsWorld::SetAutoSyncTransforms(bool sync) { _impl->autoSyncTransforms = sync; }

bool PhysicsWorld::triggersNeedRigidbody() const { return _impl->triggersNeedRigidbody; }
void PhysicsWorld::SetTriggersNeedRigidbody(bool need) {
  if (_impl->triggersNeedRigidbody == need) return;
  _impl->triggersNeedRigidbody = need;
  _impl->matrixSerial = ++_impl->serial;  // every candidate is tested again
}

bool PhysicsWorld::queriesHitTriggers() const { return _impl->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { _impl->queriesHitTriggers = hit; }

// Negative values become 0. The values are stored as well, because ApplyBodyParameters reads them.
void PhysicsWorld::SetSleepThresholds(float linear, float angular) {
  _impl->sleepLinear = std::max(0.0f, linear);
  _impl->sleepAngular = std::max(0.0f, angular);
  for (auto& b : _impl->bodies)
    if (b->body) b->body->setSleepingThresholds(_impl->sleepLinear, _impl->sleepAngular);
}

// Replaces the whole matrix, including earlier SetLayerCollision calls: every pair collides again,
// then the listed ones are cleared. A bad entry is logged and skipped while the good ones still
// apply, so false means that something was wrong, not that nothing changed.
bool PhysicsWorld::SetCollisionMatrix(const nlohmann::json& config, const std::string& source) {
  Impl& impl = *_impl;
  impl.matrix.fill(0xffffffffu);
  bool ok = true;
  auto fail = [&](const std::string& what) {
    Log::Error(source + ": " + what);
    ok = false;
  };
  if (!config.is_object()) {
    fail("the layer configuration is " + JsonTypeName(config) + ", not an object; every layer collides");
    impl.MatrixChanged();
    return false;
  }
  std::map<std::string, int> names;
  if (auto it = config.find("layers"); it != config.end()) {
    if (!it->is_object()) {
      fail("field \"layers\" is " + JsonTypeName(*it) + ", not an object of layer numbers");
    } else {
      for (auto& [name, value] : it->items()) {
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 31)
          fail("layers." + name + ": expected a layer number 0-31, got " + value.dump());
        else names[name] = value.get<int>();
      }
    }
  }
  // Accepts a number from 0 to 31 or a name defined under "layers". The range matters because the
  // result is used as a row index and a shift count.
  auto resolve = [&](const nlohmann::json& v, const std::string& field) -> std::optional<int> {
    if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31) return v.get<int>();
    if (v.is_string()) {
      auto found = names.find(v.get<std::string>());
      if (found != names.end()) return found->second;
      fail(field + ": unknown layer \"" + v.get<std::string>() + "\"");
      return std::nullopt;
    }
    fail(field + ": expected a layer name or a number 0-31, got " + v.dump());
    return std::nullopt;
  };
  if (auto it = config.find("ignoreCollisions"); it != config.end()) {
    if (!it->is_array()) {
      fail("field \"ignoreCollisions\" is " + JsonTypeName(*it) + ", not an array of layer pairs");
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& entry = (*it)[i];
        std::string field = "ignoreCollisions[" + std::to_string(i) + "]";
        if (!entry.is_array() || entry.size() != 2) {
          fail(field + ": expected a pair of layers, got " + entry.dump());
          continue;
        }
        std::optional<int> a = resolve(entry[0], field);
        // The second layer is looked up only if the first was found, so a pair logs one error at
        // most.
        std::optional<int> b = a ? resolve(entry[1], field) : std::nullopt;
        if (!a || !b) continue;
        // Both rows are changed, so the matrix stays symmetric. The pair 3 and 5 clears bit 5 (32)
        // in row 3 and bit 3 (8) in row 5; a layer paired with itself clears one bit.
        impl.matrix[size_t(*a)] &= ~(1u << *b);
        impl.matrix[size_t(*b)] &= ~(1u << *a);
      }
    }
  }
  impl.MatrixChanged();
  return ok;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("SetLayerCollision: layers must be 0-31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  Impl& impl = *_impl;
  // An unchanged setting stops here, which avoids cleaning all contacts and waking the dynamic
  // bodies. One lookup is enough because the matrix is symmetric.
  if (impl.LayersCollide(a, b) == collide) return;
  if (collide) {
    impl.matrix[size_t(a)] |= 1u << b;
    impl.matrix[size_t(b)] |= 1u << a;
  } else {
    impl.matrix[size_t(a)] &= ~(1u << b);
    impl.matrix[size_t(b)] &= ~(1u << a);
  }
  impl.MatrixChanged();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  // A layer outside 0-31 collides with nothing, and no error is logged.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return _impl->LayersCollide(a, b);
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(_impl->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(_impl->bodies.size()); }
int PhysicsWorld::worldObjectCount() const {
  // Queued changes are applied first so that the count includes them. Members share their body's
  // Bullet object, so the result can be lower than colliders and bodies together.
  _impl->Flush();
  return _impl->world->getNumCollisionObjects();
}

}  // namespace Platform

// Building Bullet objects from records: which body a collider belongs to, its shape, the
// standalone objects, the bodies and their compounds.
//
// Sections: queue and flush · placement · shapes · standalone objects · bodies · poses.

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

namespace Platform {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::kMinExtent;
using detail::ShapeHolder;
using detail::ToBt;
using detail::ToGlm;
using detail::WorldObject;

// ---- queue and flush -----------------------------------------------------------------------

void PhysicsWorld::Impl::QueueCollider(ColliderRecord& record, bool placement, bool shape) {
  // Flags add up until the next flush: a shape change followed by a placement change leaves both
  // set, while the record sits in the queue only once.
  record.placementDirty |= placement;
  record.shapeDirty |= shape;
  if (!record.queued) {
    record.queued = true;
    dirtyColliders.push_back(&record);
  }
}

void PhysicsWorld::Impl::QueueBody(BodyRecord& record) {
  record.dirty = true;
  if (!record.queued) {
    record.queued = true;
    dirtyBodies.push_back(&record);
  }
}

void PhysicsWorld::Impl::Flush() {
  // The flushing guard turns a nested call, such as attachedRigidbody() asked while colliders are
  // being placed, into a no-op instead of walking the same queues twice.
  if (flushing || (dirtyColliders.empty() && dirtyBodies.empty() && retired.empty())) return;
  flushing = true;
  // Placing colliders decides which bodies must be rebuilt; bodies come second.
  for (size_t i = 0; i < dirtyColliders.size(); ++i) {
    ColliderRecord* record = dirtyColliders[i];
    // Cleared before the work, so a record queued again meanwhile is appended and picked up by
    // this same indexed loop.
    record->queued = false;
    Place(*record);
  }
  dirtyColliders.clear();
  for (size_t i = 0; i < dirtyBodies.size(); ++i) {
    BodyRecord* record = dirtyBodies[i];
    record->queued = false;
    // A body whose dirty flag was cleared since it was queued is up to date and is skipped.
    if (record->dirty) RebuildBody(*record);
  }
  dirtyBodies.clear();
  // Nothing names a retired shape any more: every compound that held one was rebuilt above.
  retired.clear();
  flushing = false;
}

// Parks a replaced shape instead of freeing it, because a Bullet body or compound may still hold a
// raw pointer to it until RebuildBody has run. Flush frees the parked shapes last. The holder is
// left empty and ready for a new shape.
void PhysicsWorld::Impl::Retire(ShapeHolder& holder) {
  if (holder.shape || holder.mesh) retired.push_back(std::move(holder));
  holder = ShapeHolder{};
}

// ---- placement -----------------------------------------------------------------------------

BodyRecord* PhysicsWorld::Impl::FindBody(const Collider& collider) const {
  // The walk starts at the collider's own object, so the nearest body wins. Only bodies registered
  // in this world count.
  for (const SceneObject* o = &collider.gameObject(); o; o = o->parent())
    for (Rigidbody* rb : o->GetComponents<Rigidbody>())
      if (rb->_record && rb->_world == self) return rb->_record;
  return nullptr;
}

void PhysicsWorld::Impl::Detach(ColliderRecord& record) {
  BodyRecord* body = record.body;
  if (!body) return;
  // A member is part of the body's shape, so its leaving forces a rebuild. A rider contributes
  // nothing to shape or inertia, so dropping it from the list is enough.
  if (record.member) {
    std::erase(body->members, &record);
    QueueBody(*body);
  } else {
    std::erase(body->riders, &record);
  }
  record.body = nullptr;
  record.member = false;
}

// Settles one collider: first who it belongs to, then its shape, then how it enters Bullet. A
// solid collider under a body becomes a member and lives inside the body's shape; triggers and
// colliders without a body get a collision object of their own.
void PhysicsWorld::Impl::Place(ColliderRecord& record) {
  Collider& collider = *record.collider;
  if (record.placementDirty) {
    BodyRecord* body = FindBody(collider);
    bool member = body && !collider.isTrigger();
    // Both values matter: making a member a trigger keeps the same body but turns member from true
    // to false, which moves the record from members to riders.
    if (record.body != body || record.member != member) {
      // The standalone object goes first, or a collider that becomes a member would be in the
      // world twice.
      if (record.object) RemoveStandalone(record);
      Detach(record);
      record.body = body;
      record.member = member;
      if (body) (member ? body->members : body->riders).push_back(&record);
      if (member) QueueBody(*body);
    }
    record.placementDirty = false;
  }
  record.trigger = !record.member && collider.isTrigger();
  // Identifies what the collider belongs to. Two colliders without a body on one object share that
  // object's address, and all colliders of one body share the body's record.
  record.owner = record.body ? static_cast<const void*>(record.body) : static_cast<const void*>(&collider.gameObject());
  record.layer = collider.gameObject().layer();
  // Must follow the membership update, since a mesh's choice between triangles and hull depends on
  // the body.
  bool rebuilt = EnsureShape(record);
  if (record.member) {
    // The body still points at the retired shape, so it must be rebuilt in this flush, before
    // retired shapes are freed.
    if (rebuilt) QueueBody(*record.body);
  } else {
    // Flags, owner and pose may all have changed: put the object in afresh.
    if (record.object) RemoveStandalone(record);
    AddStandalone(record);
  }
  Touch(record);
}

// ---- shapes --------------------------------------------------------------------------------

bool PhysicsWorld::Impl::EnsureShape(ColliderRecord& record) {
  const Collider& collider = *record.collider;
  glm::vec3 scale = detail::ShapeScale(collider.transform());
  ColliderShape desc = collider.shape();
  // Triangle meshes serve only static and kinematic solids; the same mesh as a trigger or on a
  // dynamic body becomes a hull.
  bool convex = desc.kind == ColliderShape::Kind::Mesh &&
                (desc.convex || collider.isTrigger() || (record.member && record.body->dynamic));
  if (!record.shapeDirty && scale == record.builtScale && convex == record.builtConvex) return false;
  Retire(record.shape);
  BuildShape(record, scale, convex);
  record.shapeDirty = false;
  record.builtScale = scale;
  record.builtConvex = convex;
  return true;
}

namespace {

// Makes a dimension usable: -2 becomes 2, while 0, NaN and infinity become kMinExtent.
float Positive(float v) {
  v = std::abs(v);
  return std::isfinite(v) ? std::max(v, kMinExtent) : kMinExtent;
}

float MaxComponent(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }


}  // namespace

// Applies scale to the local description and stores the Bullet shape in record.shape. A mesh
// without a usable triangle stores nothing, and callers take the missing shape to mean that
// nothing collides.
void PhysicsWorld::Impl::BuildShape(ColliderRecord& record, const glm::vec3& scaleIn, bool convex) {
  ColliderShape desc = record.collider->shape();
  glm::vec3 scale(Positive(scaleIn.x), Positive(scaleIn.y), Positive(scaleIn.z));
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      // Bullet takes half extents: an edge of 2 under a scale of 3 gives 3.
      btVector3 half(Positive(desc.size.x * scale.x * 0.5f), Positive(desc.size.y * scale.y * 0.5f),
                     Positive(desc.size.z * scale.z * 0.5f));
      auto box = std::make_unique<btBoxShape>(half);
      // The margin lies inside a box; it must not exceed its thinnest half extent.
      btScalar smallest = std::min({half.x(), half.y(), half.z()});
      // With half extents 0.5, 0.5 and 0.01, the margin is at most 0.005, half of the thinnest
      // one.
      box->setMargin(std::min(btScalar(CONVEX_DISTANCE_MARGIN), smallest * btScalar(0.5)));
      record.shape.shape = std::move(box);
      return;
    }
    case ColliderShape::Kind::Sphere:
      record.shape.shape = std::make_unique<btSphereShape>(Positive(desc.radius * MaxComponent(scale)));
      return;
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(desc.direction, 0, 2);
      // The two axes other than the capsule's own: for Y (1) these are indices 2 and 0.
      float crossScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float radius = Positive(desc.radius * crossScale);
      // Bullet wants the length of the straight part only. Height 2 with radius 0.5 gives 1;
      // height 0.8 would give -0.2 and is held at 0, leaving a sphere.
      float cylinder = std::max(0.0f, Positive(desc.height * scale[axis]) - 2.0f * radius);
      if (axis == 0) record.shape.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (axis == 1) record.shape.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      else record.shape.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return;
    }
    case ColliderShape::Kind::Mesh: {
      static const std::vector<glm::vec3> kNoVertices;
      static const std::vector<uint32_t> kNoIndices;
      const std::vector<glm::vec3>& vertices = desc.vertices ? *desc.vertices : kNoVertices;
      const std::vector<uint32_t>& indices = desc.indices ? *desc.indices : kNoIndices;
      // Triangles that name a missing or non-finite vertex are left out (MeshCollider warned).
      auto usable = [&](uint32_t i) { return i < vertices.size() && FiniteVec(vertices[i]); };
      if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        int points = 0;
        // The bound drops an incomplete last triangle: 7 indices yield two triangles.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
          if (!usable(indices[t]) || !usable(indices[t + 1]) || !usable(indices[t + 2])) continue;
          // Only corners of usable triangles enter the hull, so a stray vertex cannot inflate it.
          // Passing false skips the bounds update for each point; recalcLocalAabb does it once at
          // the end.
          for (size_t k = 0; k < 3; ++k) hull->addPoint(ToBt(vertices[indices[t + k]] * scale), false);
          points += 3;
        }
        if (points == 0) return;  // nothing to collide with
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        // A hull's margin lies outside it; keep it to a few millimetres.
        hull->setMargin(btScalar(0.005));
        record.shape.shape = std::move(hull);
        return;
      }
      auto mesh = std::make_unique<detail::MeshStorage>();
      mesh->vertices.reserve(vertices.size() * 3);
      for (const glm::vec3& v : vertices) {
        // A non-finite vertex keeps its slot as zero so that later indices still match; no kept
        // triangle refers to it.
        glm::vec3 s = FiniteVec(v) ? v * scale : glm::vec3(0.0f);
        mesh->vertices.insert(mesh->vertices.end(), {s.x, s.y, s.z});
      }
      for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (!usable(indices[t]) || !usable(indices[t + 1]) || !usable(indices[t + 2])) continue;
        // Our front faces are those whose normal is cross(c - a, b - a) (the left-handed
        // rule of the mesh package); Bullet takes cross(b - a, c - a). Handing it a, c, b
        // makes the two agree, so a ray meets the side a renderer draws.
        mesh->indices.insert(mesh->indices.end(), {static_cast<int>(indices[t]), static_cast<int>(indices[t + 2]),
                                                   static_cast<int>(indices[t + 1])});
      }
      if (mesh->indices.empty()) return;  // nothing to collide with
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
      // Bullet reads these arrays in place, so they must neither be resized nor freed while the
      // shape exists.
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
      part.m_triangleIndexStride = 3 * sizeof(int);
      part.m_numVertices = static_cast<int>(vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
      part.m_vertexStride = 3 * sizeof(btScalar);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      mesh->array = std::make_unique<btTriangleIndexVertexArray>();
      mesh->array->addIndexedMesh(part, PHY_INTEGER);
      record.shape.shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true, true);
      // Moving the pointer leaves the storage where it is, so the addresses given to Bullet stay
      // valid. Shape and storage share one holder and are therefore retired together.
      record.shape.mesh = std::move(mesh);
      return;
    }
  }
}

// ---- standalone objects --------------------------------------------------------------------

void PhysicsWorld::Impl::AddStandalone(ColliderRecord& record) {
  if (!record.shape.shape) return;
  // Created once and then reused: RemoveStandalone only takes it out of the world, so its last
  // pose remains as the fallback below.
  if (!record.standalone) record.standalone.emplace();
  btCollisionObject& object = *record.standalone;
  object.setCollisionShape(record.shape.shape.get());
  object.setUserPointer(static_cast<WorldObject*>(&record));
  object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  btTransform pose = ColliderPose(record);
  if (!PoseUsable(record, pose, *record.collider)) pose = object.getWorldTransform();  // the last good one
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  // Sleeping: Bullet neither refreshes its box every step nor tests it against sleeping bodies.
  object.forceActivationState(ISLAND_SLEEPING);
  world->addCollisionObject(&object);
  record.object = &object;
  record.synced = record.collider->transform().localToWorldMatrix();
  // A new solid may touch or support sleeping bodies, so they must react to it. A trigger pushes
  // nothing and lets them sleep.
  if (!record.trigger) WakeAround(object);
}

void PhysicsWorld::Impl::RemoveStandalone(ColliderRecord& record) {
  if (!record.object) return;
  world->removeCollisionObject(record.object);
  record.object = nullptr;
}

// ---- bodies --------------------------------------------------------------------------------

void PhysicsWorld::Impl::RebuildBody(BodyRecord& record) {
  Rigidbody& rb = *record.rigidbody;
  btVector3 linear = ToBt(rb._velocity), angular = ToBt(rb._angularVelocity);
  // On the first build the velocity comes from the Rigidbody; for a body already in the world,
  // Bullet's current velocity is taken instead.
  if (record.object) {
    linear = record.body->getLinearVelocity();
    angular = record.body->getAngularVelocity();
    world->removeRigidBody(record.body.get());
    record.object = nullptr;
  }
  // Set before the members are visited, because EnsureShape reads it to choose hull or triangles.
  // A switch from kinematic to dynamic thus replaces mesh shapes in this same pass.
  record.dynamic = !rb._isKinematic;
  record.owner = &record;
  record.layer = rb.gameObject().layer();
  record.dirty = false;

  btTransform pose = BodyPose(record);
  if (!PoseUsable(record, pose, rb)) pose = record.body ? record.body->getWorldTransform() : btTransform::getIdentity();
  btTransform inverse = pose.inverse();
  record.hasRemoteMembers = false;
  std::vector<ColliderRecord*> shaped;
  for (ColliderRecord* m : record.members) {
    EnsureShape(*m);
    m->layer = m->collider->gameObject().layer();
    m->trigger = false;
    btTransform memberPose = ColliderPose(*m);
    // The member's pose as seen from the body: with an unrotated body at height 1 and the
    // collider's centre at height 3, the offset is 2 upwards.
    m->local = PoseUsable(*m, memberPose, *m->collider) ? inverse * memberPose : btTransform::getIdentity();
    if (&m->collider->gameObject() != &rb.gameObject()) {
      record.hasRemoteMembers = true;
      // A member on another object can shift relative to the body, so the local transforms between
      // them are recorded along with the shape.
      m->chain = ChainToBody(*m);
    }
    Touch(*m);
    if (m->shape.shape) shaped.push_back(m);
  }

  Retire(record.ownShape);
  btCollisionShape* shape = nullptr;
  // A single shape on the body's own object with a zero centre has exactly the body's pose, so it
  // can be used as is. Anything else needs a compound to carry the offsets.
  bool direct = shaped.size() == 1 && &shaped[0]->collider->gameObject() == &rb.gameObject() &&
                shaped[0]->collider->center() == glm::vec3(0.0f);
  if (direct) {
    shape = shaped[0]->shape.shape.get();
  } else if (shaped.empty()) {
    record.ownShape.shape = std::make_unique<btEmptyShape>();
    shape = record.ownShape.shape.get();
  } else {
    // The flag gives the compound a bounding-box tree over its children, used only above 8 of
    // them.
    auto compound = std::make_unique<btCompoundShape>(shaped.size() > 8);
    for (ColliderRecord* m : shaped) compound->addChildShape(m->local, m->shape.shape.get());
    shape = compound.get();
    record.ownShape.shape = std::move(compound);
  }

  float mass = rb._mass;
  btVector3 inertia(0, 0, 0);
  if (record.dynamic) {
    // A solid ball has inertia 0.4 m r², which for r = 0.5 is 0.1 m: a mass of 2 gives 0.2 on each
    // axis. Without it, a body with no shape could not be given a finite inertia.
    if (shaped.empty()) inertia = btVector3(1, 1, 1) * btScalar(0.1 * mass);  // a 0.5 m ball's worth
    else shape->calculateLocalInertia(mass, inertia);
  }
  if (!record.body) {
    btRigidBody::btRigidBodyConstructionInfo info(record.dynamic ? mass : 0, nullptr, shape, inertia);
    record.body = std::make_unique<btRigidBody>(info);
    record.body->setUserPointer(static_cast<WorldObject*>(&record));
  } else {
    record.body->setCollisionShape(shape);
  }
  btRigidBody& body = *record.body;
  // Mass 0 makes the inverse mass zero, so forces and contacts do not move a kinematic body.
  body.setMassProps(record.dynamic ? mass : 0, inertia);
  // setMassProps marks a massless body static; a kinematic body must stay kinematic so Bullet
  // gives it the velocity of its moves.
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (!record.dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  ApplyBodyParameters(record);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.updateInertiaTensor();
  if (record.dynamic) {
    // The factors are read after ApplyBodyParameters, so the kept velocity loses the part along
    // any axis whose factor is 0.
    body.setLinearVelocity(linear * body.getLinearFactor());
    body.setAngularVelocity(angular * body.getAngularFactor());
  } else {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  body.setInterpolationLinearVelocity(body.getLinearVelocity());
  body.setInterpolationAngularVelocity(body.getAngularVelocity());
  world->addRigidBody(&body);
  body.forceActivationState(ACTIVE_TAG);
  body.setDeactivationTime(0);
  record.object = &body;
  record.wasActive = true;
  record.synced = rb.transform().localToWorldMatrix();
  Touch(record);
  WakeAround(body);
  writeBackOrderStale = true;
}

// ---- poses ---------------------------------------------------------------------------------

btTransform PhysicsWorld::Impl::ColliderPose(const ColliderRecord& record) const {
  const Transform& t = record.collider->transform();
  // Scale reaches the pose only through the centre; the sizes carry it in the shape. An unrotated
  // object at height 2 with scale 3 and centre (0, 1, 0) puts the shape at height 5.
  return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(record.collider->center())));
}

btTransform PhysicsWorld::Impl::BodyPose(const BodyRecord& record) const {
  const Transform& t = record.rigidbody->transform();
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Multiplies the local transforms from the collider's object up to, but not including, the body's
// object. A collider on the body's own object gives the identity; one without a body gives the
// chain up to the root.
glm::mat4 PhysicsWorld::Impl::ChainToBody(const ColliderRecord& record) const {
  glm::mat4 chain(1.0f);
  const SceneObject* stop = record.body ? &record.body->rigidbody->gameObject() : nullptr;
  for (const SceneObject* o = &record.collider->gameObject(); o && o != stop; o = o->parent()) {
    const Transform& t = o->transform();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1.0f), t.localScale());
    // Each parent goes on the left, so a point is transformed by the child first.
    chain = local * chain;
  }
  return chain;
}

void PhysicsWorld::Impl::WakeAround(const btVector3& aabbMin, const btVector3& aabbMax) {
  // Only bodies sleep: a world without any has nothing to wake, and the box query is skipped.
  if (bodies.empty()) return;
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      const WorldObject* record = detail::RecordOf(object);
      // Kinematic and static objects are passed over, and objects without a record are ignored.
      if (record && record->dynamic) object->activate(true);
      // Returning true keeps the query going to the next overlapping box.
      return true;
    }
  } waker;
  // The box grows by 5 cm on every side, so a body resting with a slight gap is woken too: a top
  // face at height 1 reaches up to 1.05.
  btVector3 pad(btScalar(0.05), btScalar(0.05), btScalar(0.05));
  broadphase->aabbTest(aabbMin - pad, aabbMax + pad, waker);
}

void PhysicsWorld::Impl::WakeAround(btCollisionObject& object) {
  if (bodies.empty()) return;
  btVector3 aabbMin, aabbMax;
  // Uses the object's current shape and pose, so both must be set before this is called.
  object.getCollisionShape()->getAabb(object.getWorldTransform(), aabbMin, aabbMax);
  WakeAround(aabbMin, aabbMax);
}

}  // namespace Platform

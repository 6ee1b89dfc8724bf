#pragma once
// The Bullet side of the physics package: the world, the records it keeps for colliders and
// bodies, and the trigger bookkeeping. Only the package's own .cpp files include this header;
// nothing above the platform layer sees Bullet.
//
// Model. Every registered collider and body has a record. A body record owns one btRigidBody
// whose shape is its members' shapes (directly when there is one member on the body's own
// object at its origin, else a compound). A collider that is not a member (a trigger, or a
// collider without a body) owns a btCollisionObject of its own, "standalone". Each Bullet
// object's user pointer is its record (a WorldObject).
//
// Triggers never take part in Bullet's own narrow phase. Bullet's broadphase finds the pairs
// whose boxes overlap; a pair callback keeps those that involve a trigger as candidates, and
// after each step every candidate whose side moved or changed is tested exactly. Enters are
// the overlaps of this step that were not overlaps of the previous one.
//
// Hazards:
// - Unregistering is immediate (no Bullet object may point at a removed record), but a body's
//   compound may still name a removed member's shape until the body is rebuilt, so shapes are
//   retired and freed only at the end of the next Flush. Every step and query flushes first.
// - Bullet calls the pair callback while objects are added, removed or moved; the candidate
//   map may change under any Bullet call, so nothing iterates it across one.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object_memory.h"
#include "platform/physics/physics_world.h"
#include "platform/transform.h"

namespace Platform {

class Collider;
class Rigidbody;
class Transform;

// Whether all three coordinates are finite numbers (no NaN, no infinity).
inline bool FiniteVec(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

namespace detail {

struct BodyRecord;

// Distances for trigger overlaps: an overlap starts at contact and lasts until the two are
// this far apart, so a collider resting on a trigger's face does not enter again and again.
constexpr float kTouchDistance = 0.0f;
constexpr float kReleaseDistance = 0.01f;
constexpr float kMinExtent = 1e-4f;

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

inline bool Finite(const btTransform& t) {
  const btVector3& o = t.getOrigin();
  btQuaternion q = t.getRotation();
  return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
         std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

// The scale a shape is built for: the lossy scale's absolute values, a non-finite axis as 1.
inline glm::vec3 ShapeScale(const Transform& t) {
  glm::vec3 s = glm::abs(t.lossyScale());
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(s[i])) s[i] = 1.0f;
  return s;
}

// One Bullet collision object in the world: a standalone collider or a body.
struct WorldObject {
  enum class Kind : uint8_t { Collider, Body };
  explicit WorldObject(Kind k) : kind(k) {}
  virtual ~WorldObject() = default;

  // Records live in the object pools, beside the components they stand for.
  static void* operator new(std::size_t size) { return ObjectMemory().allocate(size); }
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return ObjectMemory().allocate(size, static_cast<std::size_t>(alignment));
  }
  static void operator delete(void* p, std::size_t size) noexcept { ObjectMemory().deallocate(p, size); }
  static void operator delete(void* p, std::size_t size, std::align_val_t alignment) noexcept {
    ObjectMemory().deallocate(p, size, static_cast<std::size_t>(alignment));
  }

  Kind kind;
  uint32_t id = 0;               // unique per registration; orders pairs and events
  const void* owner = nullptr;   // objects of one owner (scene object or body) never meet
  bool trigger = false;          // a standalone trigger collider
  bool dynamic = false;          // a dynamic body
  int layer = 0;
  uint64_t changedSerial = 0;    // last change of pose, shape or layer (Impl::serial)
  glm::mat4 synced{0.0f};        // the transform matrix the Bullet pose last came from or went to
  bool warnedPose = false;       // a non-finite pose was reported once
  btCollisionObject* object = nullptr;  // in the world while set
};

// Vertex and index arrays a triangle mesh shape reads from; they must outlive the shape.
struct MeshStorage {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

// A shape and the mesh data it reads: retired together, the shape freed first.
struct ShapeHolder {
  std::unique_ptr<MeshStorage> mesh;
  std::unique_ptr<btCollisionShape> shape;
};

struct ColliderRecord : WorldObject {
  ColliderRecord() : WorldObject(Kind::Collider) {}
  Collider* collider = nullptr;
  size_t index = 0;               // position in Impl::colliders
  BodyRecord* body = nullptr;     // member (solid) or rider (trigger) of this body
  bool member = false;
  ShapeHolder shape;              // null shape: nothing to collide with (an empty mesh)
  std::optional<btCollisionObject> standalone;  // inside the record: one block to touch, not two
  glm::vec3 builtScale{0.0f};     // the lossy scale the shape was built for
  bool builtConvex = false;
  bool shapeDirty = true;
  bool placementDirty = true;     // which body it belongs to must be worked out again
  bool queued = false;            // in Impl::dirtyColliders
  btTransform local = btTransform::getIdentity();  // member: pose relative to the body
  glm::mat4 chain{1.0f};          // member on a descendant: local matrices up to the body
};

struct BodyRecord : WorldObject {
  BodyRecord() : WorldObject(Kind::Body) {}
  Rigidbody* rigidbody = nullptr;
  size_t index = 0;               // position in Impl::bodies
  std::unique_ptr<btRigidBody> body;
  ShapeHolder ownShape;           // compound or empty shape, when no member shape serves directly
  std::vector<ColliderRecord*> members;
  std::vector<ColliderRecord*> riders;
  bool hasRemoteMembers = false;  // a member on a descendant object
  int depth = 0;                  // of its object in the hierarchy: parents write back first
  bool dirty = true;              // shape, mass or kind must be rebuilt
  bool queued = false;            // in Impl::dirtyBodies
  bool wasActive = false;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  glm::vec3 movePosition{0.0f};
  glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Collider pair keys, the first two inside the object: a standalone collider against a
// standalone trigger has one, so most candidates never allocate.
class PairKeys {
 public:
  void clear() {
    _size = 0;
    _more.clear();
  }
  void push_back(uint64_t key) {
    if (_more.empty() && _size < kInline) {
      _inline[_size++] = key;
      return;
    }
    if (_more.empty()) _more.assign(_inline, _inline + _size);
    _more.push_back(key);
  }
  const uint64_t* begin() const { return _more.empty() ? _inline : _more.data(); }
  const uint64_t* end() const { return _more.empty() ? _inline + _size : _more.data() + _more.size(); }

 private:
  static constexpr uint32_t kInline = 2;
  uint64_t _inline[kInline];
  uint32_t _size = 0;
  std::vector<uint64_t> _more;
};

// A pair of world objects whose boxes overlap and at least one of which is a trigger.
struct Candidate {
  WorldObject* a = nullptr;
  WorldObject* b = nullptr;
  uint64_t evaluatedSerial = 0;  // 0: never tested
  PairKeys overlaps;             // collider pair keys overlapping at the last test
};

inline uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

// Bullet refreshes the boxes of moving objects at the start of each step. Ours are refreshed
// right after the previous step instead (so trigger tests and queries between steps see where
// things are now), and every pose set in between refreshes its own box, so the start-of-step
// pass is skipped when nothing can have gone stale.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;
  void RefreshAabbs();
  bool aabbsFresh = false;
};

// Bullet's tree broadphase puts every new proxy into its tree of moving objects and moves the
// ones that stayed put into its tree of fixed objects one or two steps later: one more removal
// and insertion per object, all in one later step (thousands of scenery colliders made in
// one frame cost that step a walk down the tree for each). A static object here goes straight
// into the fixed tree, with its pairs found at once as Bullet finds them for any new proxy;
// the first time it moves, Bullet moves it to the other tree as usual.
class Broadphase : public btDbvtBroadphase {
 public:
  using btDbvtBroadphase::btDbvtBroadphase;
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
};

// Keeps triggers out of Bullet's own narrow phase and applies the layer collision matrix to
// solid contacts (read every step, so a layer change takes effect at once).
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* configuration, const PhysicsWorld::Impl& impl)
      : btCollisionDispatcher(configuration), _impl(impl) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

 private:
  const PhysicsWorld::Impl& _impl;
};

// Which box overlaps become broadphase pairs: anything with a trigger (for the trigger tests)
// or with a dynamic body (for contacts); never two objects of one owner.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's hashed pair cache finds the pairs of an object that leaves the world by scanning
// every pair, twice (to clean them, then to remove them), so taking many objects out of a
// world with many pairs (litter lying in a large trigger) grows with the square. This one
// keeps each proxy's partners and visits only those, in the order the partners' proxies were
// made, so a run repeats exactly.
class PairCache : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  // Fills `out` with the proxy's partners in the order their proxies were made.
  void PartnersInOrder(btBroadphaseProxy* proxy, std::vector<btBroadphaseProxy*>& out) const;
  // The partner tables' nodes come from pools of contiguous slots (declared first: it outlives
  // them), so the entries of objects added one after another lie side by side.
  std::pmr::unsynchronized_pool_resource _memory;
  std::pmr::unordered_map<btBroadphaseProxy*, std::pmr::unordered_set<btBroadphaseProxy*>> _partners{&_memory};
  std::vector<btBroadphaseProxy*> _partnersScratch;  // keeps its buffer: no allocation per removal
};

// Hears every pair the broadphase creates or drops, and keeps the trigger candidates.
class PairTracker : public btOverlappingPairCallback {
 public:
  explicit PairTracker(PhysicsWorld::Impl& impl) : _impl(impl) {}
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  PhysicsWorld::Impl& _impl;
};

inline WorldObject* RecordOf(const btCollisionObject* object) {
  return static_cast<WorldObject*>(object->getUserPointer());
}
inline WorldObject* RecordOf(const btBroadphaseProxy* proxy) {
  return RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

}  // namespace detail

struct PhysicsWorld::Impl {
  explicit Impl(Engine& engine);
  ~Impl();

  // ---- registration (physics_world.cpp)
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void ColliderShapeChanged(Collider& collider);
  void ColliderKindChanged(Collider& collider);
  void BodyChanged(Rigidbody& body);
  void ApplyBodyParameters(detail::BodyRecord& record);

  // ---- building (physics_build.cpp)
  void Flush();
  void QueueCollider(detail::ColliderRecord& record, bool placement, bool shape);
  void QueueBody(detail::BodyRecord& record);
  void Place(detail::ColliderRecord& record);
  detail::BodyRecord* FindBody(const Collider& collider) const;
  bool EnsureShape(detail::ColliderRecord& record);
  void BuildShape(detail::ColliderRecord& record, const glm::vec3& scale, bool convex);
  void AddStandalone(detail::ColliderRecord& record);
  void RemoveStandalone(detail::ColliderRecord& record);
  void Detach(detail::ColliderRecord& record);
  void RebuildBody(detail::BodyRecord& record);
  void Retire(detail::ShapeHolder& holder);
  btTransform ColliderPose(const detail::ColliderRecord& record) const;
  // False (with one warning per record) for a pose that is not finite; callers keep the last good one.
  bool PoseUsable(detail::WorldObject& record, const btTransform& pose, const Component& owner);
  btTransform BodyPose(const detail::BodyRecord& record) const;
  glm::mat4 ChainToBody(const detail::ColliderRecord& record) const;
  void WakeAround(const btVector3& aabbMin, const btVector3& aabbMax);
  void WakeAround(btCollisionObject& object);
  uint64_t Touch(detail::WorldObject& object) { return object.changedSerial = ++serial; }

  // ---- stepping (physics_world.cpp)
  void Step();
  void SyncBeforeStep();
  // What every query does first.
  void PrepareQuery() {
    Flush();
    if (autoSyncTransforms) SyncBeforeStep();
  }
  void SyncBody(detail::BodyRecord& record);
  void SyncStandalone(detail::ColliderRecord& record);
  void WriteBack();
  void LayerChanged(detail::WorldObject& object);
  void MatrixChanged();

  // ---- triggers (physics_triggers.cpp)
  void OnPairAdded(detail::WorldObject* a, detail::WorldObject* b);
  void OnPairRemoved(detail::WorldObject* a, detail::WorldObject* b);
  void OnObjectPairsRemoved(detail::WorldObject* object);
  void EvaluateTriggers();
  void Evaluate(detail::Candidate& candidate);
  void DispatchEnters();
  void ForEachCollider(detail::WorldObject& object, std::vector<detail::ColliderRecord*>& out);
  btTransform WorldPose(const detail::ColliderRecord& record) const;
  // Signed distance between two shapes when it is at most maxDistance (negative: overlap).
  std::optional<float> Distance(const btCollisionShape& shapeA, const btTransform& poseA, const btCollisionObject& objectA,
                                const btCollisionShape& shapeB, const btTransform& poseB, const btCollisionObject& objectB,
                                float maxDistance);

  bool LayersCollide(int a, int b) const { return (matrix[size_t(a & 31)] >> (b & 31)) & 1u; }

  Engine& engine;
  PhysicsWorld* self = nullptr;
  // The nodes of the record tables below come from pools of contiguous slots (declared before
  // them: it outlives them), so the entries of colliders added one after another lie side by
  // side and removing many touches memory in order.
  std::pmr::unsynchronized_pool_resource memory;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<detail::Dispatcher> dispatcher;
  std::unique_ptr<detail::PairCache> pairCache;  // outlives the broadphase that uses it
  std::unique_ptr<detail::Broadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<detail::DynamicsWorld> world;
  std::unique_ptr<detail::PairFilter> filter;
  std::unique_ptr<detail::PairTracker> tracker;

  std::array<uint32_t, 32> matrix;  // bit b of matrix[a]: layers a and b collide
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
  bool autoSyncTransforms = false;
  bool triggersNeedRigidbody = true;  // scenery never triggers scenery
  float sleepLinear = 0.15f;
  float sleepAngular = 0.15f;

  std::vector<std::unique_ptr<detail::ColliderRecord>> colliders;
  std::vector<std::unique_ptr<detail::BodyRecord>> bodies;
  std::pmr::unordered_map<uint32_t, detail::ColliderRecord*> colliderById{&memory};
  std::vector<detail::ColliderRecord*> dirtyColliders;
  std::vector<detail::BodyRecord*> dirtyBodies;
  std::vector<detail::BodyRecord*> writeBackOrder;  // dynamic bodies, parents first
  bool writeBackOrderStale = true;
  std::vector<detail::ShapeHolder> retired;
  bool flushing = false;
  bool dispatching = false;  // trigger callbacks are running

  // By world object pair key. Hashed, not ordered: the trigger pass sorts the overlaps it
  // gathers, so the order candidates are visited in changes nothing, and a pair leaving costs
  // one probe instead of a walk down a tree of every pair.
  std::pmr::unordered_map<uint64_t, detail::Candidate> candidates{&memory};
  std::vector<uint64_t> overlaps;                    // collider pair keys, sorted
  std::vector<uint64_t> previousOverlaps;
  std::vector<uint64_t> enters;
  std::vector<uint64_t> dispatchBatch;
  std::vector<detail::ColliderRecord*> scratchA, scratchB;
  uint64_t evaluatedSerial = 0;   // serial at the last trigger pass
  bool candidatesChanged = false;  // a candidate came or went since then

  uint64_t serial = 1;        // change counter; see WorldObject::changedSerial
  uint64_t matrixSerial = 0;  // last change of the layer collision matrix
  uint64_t steps = 0;
  uint32_t nextId = 1;
};

}  // namespace Platform

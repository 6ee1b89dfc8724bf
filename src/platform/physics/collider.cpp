/*
 * Ties a collider to the physics world: enabling registers it, and disabling or destroying it
 * takes it out. In between, setters store the value and report the change to the world; outside a
 * world they only store it, and the value is read when a shape is next built.
 */
#include "platform/physics/collider.h"

#include "platform/engine.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {

Collider::~Collider() {
  if (_world && _record) _world->impl().Unregister(*this);
}

void Collider::OnEnable() { engine().System<PhysicsWorld>().impl().Register(*this); }

void Collider::OnDisable() {
  if (_world) _world->impl().Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  if (_world) _world->impl().ColliderKindChanged(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  if (_center == center) return;
  _center = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (_world) _world->impl().ColliderShapeChanged(*this);
}

void Collider::ApplyPendingChanges() {
  if (_world) _world->impl().Flush();
}

int Collider::layer() const { return gameObject().layer(); }

Rigidbody* Collider::attachedRigidbody() const {
  if (_world && _record) {
    // Placement may still be queued, so it is settled first; otherwise the record could name the
    // body from before the change.
    _world->impl().Flush();
    if (_record) return _record->body ? _record->body->rigidbody : nullptr;
  }
  // Without a record the hierarchy decides: the nearest active and enabled Rigidbody, starting at
  // the collider's own object.
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    for (Rigidbody* rb : o->GetComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

YEWFIELD_REGISTER_COMPONENT(Collider) {
  type.Property<bool>(
      "isTrigger", [](const Collider& c) { return c.isTrigger(); }, [](Collider& c, bool v) { c.SetIsTrigger(v); });
  type.Property<glm::vec3>(
      "center", [](const Collider& c) { return c.center(); }, [](Collider& c, glm::vec3 v) { c.SetCenter(v); });
}

}  // namespace Platform

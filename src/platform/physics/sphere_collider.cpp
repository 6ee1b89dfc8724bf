/*
 * Describes a sphere by kind and radius; the registered property writes through SetRadius, so
 * those writes report shape changes too.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/type_registry.h"

namespace Platform {

void SphereCollider::SetRadius(float radius) {
  // Writing the same radius again must not trigger ShapeChanged.
  if (_radius == radius) return;
  _radius = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = _radius;
  return s;
}

YEWFIELD_REGISTER_COMPONENT_BASED(SphereCollider, Collider) {
  type.Property<float>(
      "radius", [](const SphereCollider& c) { return c.radius(); }, [](SphereCollider& c, float v) { c.SetRadius(v); });
}

}  // namespace Platform

/*
 * Stores a capsule's radius, end-to-end height and axis, and asks for a rebuild only when a value
 * differs. Scale, and the split into cylinder and round ends, are worked out when the physics
 * world builds the shape.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include "platform/type_registry.h"

namespace Platform {

void CapsuleCollider::SetRadius(float radius) {
  if (_radius == radius) return;
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (_height == height) return;
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Clamping comes before the comparison, so SetDirection(7) on a capsule already along Z (2) is
  // no change and rebuilds nothing.
  axis = std::clamp(axis, 0, 2);
  if (_direction == axis) return;
  _direction = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = _radius;
  s.height = _height;
  s.direction = _direction;
  return s;
}

YEWFIELD_REGISTER_COMPONENT_BASED(CapsuleCollider, Collider) {
  type.Property<float>(
      "radius", [](const CapsuleCollider& c) { return c.radius(); }, [](CapsuleCollider& c, float v) { c.SetRadius(v); });
  type.Property<float>(
      "height", [](const CapsuleCollider& c) { return c.height(); }, [](CapsuleCollider& c, float v) { c.SetHeight(v); });
  type.Property<int>(
      "direction", [](const CapsuleCollider& c) { return c.direction(); },
      [](CapsuleCollider& c, int v) { c.SetDirection(v); });
}

}  // namespace Platform

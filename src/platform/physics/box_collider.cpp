/*
 * Keeps the edge lengths of a box and asks for a rebuild only when they differ; the description it
 * hands out is unscaled, since scale is applied at build time.
 */
#include "platform/physics/box_collider.h"

#include "platform/type_registry.h"

namespace Platform {

void BoxCollider::SetSize(const glm::vec3& size) {
  if (_size == size) return;
  _size = size;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = _size;
  return s;
}

YEWFIELD_REGISTER_COMPONENT_BASED(BoxCollider, Collider) {
  type.Property<glm::vec3>(
      "size", [](const BoxCollider& c) { return c.size(); }, [](BoxCollider& c, glm::vec3 v) { c.SetSize(v); });
}

}  // namespace Platform

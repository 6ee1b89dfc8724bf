#pragma once
// A box collider: an axis-aligned box in its object's local space, centred on center().

#include "platform/physics/collider.h"

namespace Platform {

class BoxCollider : public Collider {
 public:
  // Edge lengths in local space (default 1 x 1 x 1).
  const glm::vec3& size() const { return _size; }
  void SetSize(const glm::vec3& size);

  ColliderShape shape() const override;

 private:
  glm::vec3 _size{1.0f};
};

}  // namespace Platform

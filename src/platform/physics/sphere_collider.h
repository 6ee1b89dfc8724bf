#pragma once
// A sphere collider, centred on center().

#include "platform/physics/collider.h"

namespace Platform {

class SphereCollider : public Collider {
 public:
  // Radius in local space (default 0.5), scaled by the largest axis of the lossy scale.
  float radius() const { return _radius; }
  void SetRadius(float radius);

  ColliderShape shape() const override;

 private:
  float _radius = 0.5f;
};

}  // namespace Platform

#pragma once
// A capsule collider: a cylinder with hemispherical ends along one local axis, centred on
// center(). A height below twice the radius leaves a sphere.

#include "platform/physics/collider.h"

namespace Platform {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return _radius; }  // default 0.5
  void SetRadius(float radius);
  float height() const { return _height; }  // end to end, default 2
  void SetHeight(float height);
  int direction() const { return _direction; }  // 0 = X, 1 = Y (default), 2 = Z
  void SetDirection(int axis);

  ColliderShape shape() const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace Platform

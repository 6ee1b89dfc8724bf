#pragma once
// BuyCellData: the tappable marker over the next cell of the grid. On its first frame it takes
// the main camera and the mask of the layer named ClickLayer and raises OnStart. Each frame,
// until it has been tapped, a press of the primary pointer (mouse button 0, also the first
// touch) casts a ray of MaxClickDistance from the camera through the pointer against that
// mask; a hit on any object carrying a BuyCellData marks this marker tapped, turns its
// collider off, completes the level (GraveyardManager::BuyCell), bursts coins at the marker
// (under the grid's object), plays a HeavyImpact haptic and raises OnClick. A second tap does
// nothing. The marker stays; the next level's start removes it.
//
// Template fields: "Collider" (reference), "ClickLayer", "MaxClickDistance", "OnStart",
// "OnClick" (events).

#include <string>

#include "platform/camera/camera.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/physics/collider.h"

namespace Brightwick::Casual::Yewfield {

class BuyCellData : public Platform::Component {
 public:
  Platform::Ref<Platform::Collider> Collider;  // the marker's tap target
  Platform::Ref<Platform::Camera> _camera;     // the main camera, captured on the first frame
  int _hitMask = 0;                            // mask of ClickLayer
  std::string ClickLayer = "Click";
  float MaxClickDistance = 100.0f;
  bool _wasInvoked = false;                    // the marker has been tapped
  Platform::Event<> OnStart;
  Platform::Event<> OnClick;

  void Start() override;
  void Update() override;

 private:
  void Tapped();
};

}  // namespace Brightwick::Casual::Yewfield

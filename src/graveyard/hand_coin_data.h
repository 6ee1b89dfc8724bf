#pragma once
// HandCoinData: the coin hand held out over a restored tomb at the end of a level. The
// finishing tap reaches it as the message "ClickToObject": its collider goes off, OnClick is
// raised and the hand's object is removed DelayForDestroyAfterClick seconds later, whatever
// happens meanwhile (a second tap changes nothing). The hand is tapped through that message,
// never by a ray of its own; the tap settings are kept beside the marker's.
//
// Template fields besides CustomObjectData's: "DelayForDestroyAfterClick", "Collider"
// (reference), "ClickLayer", "MaxClickDistance".

#include <string>

#include "graveyard/custom_object_data.h"
#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/physics/collider.h"

namespace Brightwick::Casual::Yewfield {

class HandCoinData : public CustomObjectData {
 public:
  float DelayForDestroyAfterClick = 5.0f;  // seconds from the tap to the hand's removal
  Platform::Ref<Platform::Collider> Collider;  // the hand's tap target
  Platform::Ref<Platform::Camera> _camera;     // the main camera, captured on the first frame
  int _hitMask = 0;                            // mask of ClickLayer, captured on the first frame
  std::string ClickLayer = "Click";
  float MaxClickDistance = 100.0f;

  void Start() override;
  void ClickToObject() override;
  bool wasClicked() const { return _wasClicked; }

 private:
  bool _wasClicked = false;
};

}  // namespace Brightwick::Casual::Yewfield

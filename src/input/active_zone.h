#pragma once
// The active touch zone: a screen area the pattern, engraver and paint tools move from.
//
//   ActiveZoneUIController  scene singleton; IsReadyForShooting is true while a finger that
//                           went down on the zone is held. ShowHide shows or hides the zone's
//                           element and leaves IsReadyForShooting as it is.
//   CustomButton            on the zone's element: pointer down on it sets IsReadyForShooting,
//                           the pointer up of that press clears it, wherever the finger is
//                           lifted (the press target gets the up).
//
// Template fields: ActiveZoneUIController "_activeZone" (the zone's element). Methods by
// name: ActiveZoneUIController "ShowHide" (bool).

#include "core/generic_mb_singletone.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/ui/pointer_events.h"

namespace Brightwick::Casual::Yewfield {

class ActiveZoneUIController : public SDK::GenericMBSingletone<ActiveZoneUIController> {
 public:
  Platform::Ref<Platform::SceneObject> _activeZone;  // editor-set: the zone's screen element
  bool IsReadyForShooting = false;                   // a finger is down on the zone

  void ShowHide(bool show);
};

// Shows or hides the scene's touch zone; nothing while the scene has none.
inline void ShowTouchZone(bool show) {
  if (ActiveZoneUIController* zone = ActiveZoneUIController::Instance().Get()) zone->ShowHide(show);
}

class CustomButton : public Platform::Component,
                     public Platform::UI::IPointerDownHandler,
                     public Platform::UI::IPointerUpHandler {
 public:
  void OnPointerDown(Platform::UI::PointerEventData& e) override;
  void OnPointerUp(Platform::UI::PointerEventData& e) override;
};

}  // namespace Brightwick::Casual::Yewfield

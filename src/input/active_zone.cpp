/*
 * Passes presses on the touch zone to a flag on the scene singleton; the button keeps no reference
 * and goes through SetReady for both press and release.
 */
#include "input/active_zone.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void ActiveZoneUIController::ShowHide(bool show) {
  if (Platform::SceneObject* zone = _activeZone.Get())
    zone->SetActive(show);
  else
    Platform::Log::Error("ActiveZoneUIController: " + gameObject().Path() + " has no _activeZone to show or hide");
}

namespace {
// The singleton is looked up on each call, so without a controller the press is only logged and no
// flag changes.
void SetReady(bool ready) {
  if (ActiveZoneUIController::InstanceExist())
    ActiveZoneUIController::Instance()->IsReadyForShooting = ready;
  else
    Platform::Log::Error("CustomButton: there is no ActiveZoneUIController to tell of the touch zone's press");
}
}  // namespace

void CustomButton::OnPointerDown(Platform::UI::PointerEventData& e) {
  (void)e;
  SetReady(true);
}

void CustomButton::OnPointerUp(Platform::UI::PointerEventData& e) {
  (void)e;
  SetReady(false);
}

// IsReadyForShooting is not registered as a field: it is runtime state that starts false.
YEWFIELD_REGISTER_COMPONENT(ActiveZoneUIController) {
  type.Field("_activeZone", &ActiveZoneUIController::_activeZone);
  type.Method("ShowHide", &ActiveZoneUIController::ShowHide);
}
YEWFIELD_REGISTER_COMPONENT(CustomButton) {}

}  // namespace Brightwick::Casual::Yewfield

/*
 * Relays the fade overlay's animation events to the full-screen controller. The controller is
 * found through its singleton at each event rather than held, so the overlay needs no reference to
 * it.
 */
#include "effects/black_screen_data.h"

#include "effects/full_screen_controller.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

namespace {
// Returns null after logging, and the callers then skip their call. No flag limits the warning, so
// each event that finds no controller logs again, with its own name.
FullScreenController* Controller(const Platform::Component& from, const char* event) {
  if (FullScreenController::InstanceExist()) return FullScreenController::Instance().Get();
  Platform::Log::Warning(std::string("BlackScreenData on ") + from.gameObject().Path() + ": " + event +
                         " with no FullScreenController in the scene");
  return nullptr;
}
}  // namespace

void BlackScreenData::Shown_AnimAction() {
  if (FullScreenController* c = Controller(*this, "Shown_AnimAction")) c->InvokeOnShown();
}

void BlackScreenData::Hide_AnimAction() {
  if (FullScreenController* c = Controller(*this, "Hide_AnimAction")) c->InvokeOnHide();
}

YEWFIELD_REGISTER_COMPONENT(BlackScreenData) {
  type.Field("Animator", &BlackScreenData::Animator);
  type.Method("Shown_AnimAction", &BlackScreenData::Shown_AnimAction);
  type.Method("Hide_AnimAction", &BlackScreenData::Hide_AnimAction);
}

}  // namespace Brightwick::Casual::SDK

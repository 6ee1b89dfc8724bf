/*
 * Forwards the end of the countdown to the interface held by the current game manager, which is
 * looked up at each call.
 */
#include "ui/win_lose/skip_or_revive_countdown_handler.h"

#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "ui/gui_controller.h"

namespace Brightwick::Casual::SDK {

void SkipOrReviveCountdownHandler::CountdownEnded() {
  GameManager* manager = CurrentGameManager();
  GuiController* gui = manager ? manager->Gui.Get() : nullptr;
  // A missing manager and a manager without an interface both end here, with one error and no
  // call.
  if (!gui) {
    Platform::Log::Error("SkipOrReviveCountdownHandler on " + gameObject().Path() +
                         ": no game manager interface to tell that the countdown ran out");
    return;
  }
  gui->SkipOrReviveCountdownFailed();
}

YEWFIELD_REGISTER_COMPONENT(SkipOrReviveCountdownHandler) {
  type.Method("CountdownEnded", &SkipOrReviveCountdownHandler::CountdownEnded);
}

}  // namespace Brightwick::Casual::SDK

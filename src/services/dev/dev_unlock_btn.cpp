/*
 * Writes a fixed level number to the player's store when the button's registered Click method is
 * called.
 */
#include "services/dev/dev_unlock_btn.h"

#include "platform/store/player_prefs.h"
#include "platform/type_registry.h"

namespace Brightwick::AppSDK::Dev {

void DevUnlockBtn::Click() { Platform::PlayerPrefs::SetInt(CURRENT_LEVEL_KEY, UNLOCKED_LEVEL); }

YEWFIELD_REGISTER_COMPONENT(DevUnlockBtn) { type.Method("Click", &DevUnlockBtn::Click); }

}  // namespace Brightwick::AppSDK::Dev

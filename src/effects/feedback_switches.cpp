/*
 * Reads the switches from the game manager at each call, testing first that it exists, so callers
 * need no check of their own and see a change at their next call.
 */
#include "effects/feedback_switches.h"

#include "core/game_manager.h"

namespace Brightwick::Casual::SDK::FeedbackSwitches {

bool SoundsMuted() { return GameManager::InstanceExist() && GameManager::Instance()->SoundsMuted; }
bool MusicMuted() { return GameManager::InstanceExist() && GameManager::Instance()->MusicMuted; }
bool VibrationMuted() { return GameManager::InstanceExist() && GameManager::Instance()->VibrationMuted; }

}  // namespace Brightwick::Casual::SDK::FeedbackSwitches

#include "effects/feedback_switches.h"

namespace Brightwick::Casual::SDK::FeedbackSwitches {

// Wired to the game manager's profile once it exists in the tree.
bool SoundsMuted() { return false; }
bool MusicMuted() { return false; }
bool VibrationMuted() { return false; }

}  // namespace Brightwick::Casual::SDK::FeedbackSwitches

#pragma once
// The player's three feedback switches as the feedback controllers read them: the game
// manager's profile fields. Without a live game manager (a sample or a test scene without
// one) every switch reads "not muted".

namespace Brightwick::Casual::SDK::FeedbackSwitches {

bool SoundsMuted();
bool MusicMuted();
bool VibrationMuted();

}  // namespace Brightwick::Casual::SDK::FeedbackSwitches

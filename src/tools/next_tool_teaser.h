#pragma once
// The choice of the next-tool teaser after a level's finishing tap, and its start.
//
//   no teaser     from level counter 20 on, or when the finished level's NextTool is None
//   starting %    the NextToolPercent of the level list's entry at index counter - 2 (the list
//                 itself, not the cycling level index) when the counter is above 1, that entry
//                 exists and it announces the same NextTool; 0 otherwise. A list too short for
//                 that index starts from 0: the teaser still shows and the game goes on.
//   target %      the finished level's NextToolPercent
//
// ShowNextToolTeaser always reaches its continuation exactly once: when the window closes, or
// at once when no teaser is due, or when the scene has no NextToolWindow (logged).

#include <functional>
#include <optional>

#include "level/level_enums.h"
#include "level/level_settings_profile.h"

namespace Brightwick::Casual::Yewfield {

struct NextToolTeaser {
  ToolsType Tool = ToolsType::None;
  int PreviousPercent = 0;
  int NewPercent = 0;
};

inline constexpr int kLastTeaserLevelCounter = 19;  // the teaser is skipped from counter 20 on

// The teaser due after `finished` at the 1-based level counter, or none.
std::optional<NextToolTeaser> ChooseNextToolTeaser(const LevelSettingsProfile& levels,
                                                   const LevelSettingsProfileEntity& finished, int currentLevel);

// Shows the chosen teaser in the scene's NextToolWindow and calls `continuation` when it closes;
// calls it at once when there is nothing to show.
void ShowNextToolTeaser(const LevelSettingsProfile& levels, const LevelSettingsProfileEntity& finished,
                        int currentLevel, std::function<void()> continuation);

}  // namespace Brightwick::Casual::Yewfield

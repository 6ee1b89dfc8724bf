/*
 * Decides which tool's progress to tease after a level and hands it to the window. The
 * continuation runs at once when there is nothing to show or no window; otherwise it is passed to
 * the window.
 */
#include "tools/next_tool_teaser.h"

#include <utility>

#include "platform/log.h"
#include "tools/next_tool_window.h"

namespace Brightwick::Casual::Yewfield {

std::optional<NextToolTeaser> ChooseNextToolTeaser(const LevelSettingsProfile& levels,
                                                   const LevelSettingsProfileEntity& finished, int currentLevel) {
  if (currentLevel > kLastTeaserLevelCounter || finished.NextTool == ToolsType::None) return std::nullopt;
  NextToolTeaser teaser{finished.NextTool, 0, finished.NextToolPercent};
  if (currentLevel > 1) {
    // Level 5 reads index 3, the fourth entry. Level 1 is kept out because 1 - 2 would wrap to a
    // huge unsigned index.
    const auto index = static_cast<size_t>(currentLevel - 2);
    // Progress carries on only for the same tool: with 40 before and 70 now the teaser runs from
    // 40, for another tool from 0.
    if (index < levels.Levels.size() && levels.Levels[index].NextTool == finished.NextTool)
      teaser.PreviousPercent = levels.Levels[index].NextToolPercent;
  }
  return teaser;
}

void ShowNextToolTeaser(const LevelSettingsProfile& levels, const LevelSettingsProfileEntity& finished,
                        int currentLevel, std::function<void()> continuation) {
  std::optional<NextToolTeaser> teaser = ChooseNextToolTeaser(levels, finished, currentLevel);
  if (!teaser) {
    if (continuation) continuation();
    return;
  }
  if (!NextToolWindow::InstanceExist()) {
    Platform::Log::Error("ShowNextToolTeaser: the scene has no NextToolWindow; the teaser is skipped");
    if (continuation) continuation();
    return;
  }
  NextToolWindow::Instance()->Show(teaser->Tool, teaser->PreviousPercent, teaser->NewPercent, std::move(continuation));
}

}  // namespace Brightwick::Casual::Yewfield

#pragma once
// NextToolWindow: the teaser at the end of some levels, a scene singleton. It shows which tool
// comes next and fills that tool's picture from the previous level's percentage to this
// level's, one percent at a time; at 100 percent the tool is unlocked and the window waits for
// a tap on its full-window ClickShape.
//
// Timing (game time), from Show:
//   +2 s        ShowTool (by name): inner panel "IdleWindow", the tool's picture at the starting
//               percentage, its unlock caption, "{0}%"; the window shown (shared window rule)
//   +3 s        UpdatePercents (by name) starts the count-up: one percent per 0.02 s
//   after that  below 100: 0.2 s later the window closes;
//               at 100: inner panel "ShowWindow", ClickShape shown, closed by the tap
// Closing plays the shared hide rule on Animator and then calls the caller's callback, once:
// the callback is dropped as it is called, so a second close (a second tap) calls nothing.
// A Show while an earlier teaser is under way replaces it: the earlier steps are dropped and
// the earlier callback runs at once.
// A teased tool without an entry in Tools is a scene error: logged with the tool's name, and
// the window closes at once so that the caller's continuation still runs.
//
// Template fields: "Tools" (records { "Tool", "ToolObject", "Fill" }), "ClickShape",
// "Animator", "ProxyAnimator", "Percent", "ToolUnlockedText". Methods by name: "ShowTool",
// "UpdatePercents", "ContinueClick_GUIAction".

#include <functional>
#include <string>
#include <vector>

#include "core/generic_mb_singletone.h"
#include "level/level_enums.h"
#include "platform/animation/animator.h"
#include "platform/object.h"
#include "platform/resources/record_reader.h"
#include "platform/scene_object.h"
#include "platform/task.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::Yewfield {

// One teaser entry: a tool's picture and the image whose fill amount (0..1) shows the percent.
struct ToolComponent {
  ToolsType Tool = ToolsType::None;
  Platform::Ref<Platform::SceneObject> ToolObject;
  Platform::Ref<Platform::UI::Image> Fill;
};
YEWFIELD_RECORD(ToolComponent);

class NextToolWindow : public SDK::GenericMBSingletone<NextToolWindow> {
 public:
  static constexpr double SHOW_TOOL_DELAY = 2.0;       // Show -> ShowTool
  static constexpr double UPDATE_PERCENTS_DELAY = 1.0; // ShowTool -> the count-up
  static constexpr double PERCENT_STEP_SECONDS = 0.02; // one percent
  static constexpr double CLOSE_DELAY = 0.2;           // end of a count below 100 -> closing
  static constexpr const char* SHOW_TOOL_METHOD = "ShowTool";
  static constexpr const char* UPDATE_PERCENTS_METHOD = "UpdatePercents";
  static constexpr const char* PROXY_IDLE_STATE = "IdleWindow";
  static constexpr const char* PROXY_SHOW_STATE = "ShowWindow";

  using Action = std::function<void()>;

  std::vector<ToolComponent> Tools;                        // one entry per tool that can be teased
  Platform::Ref<Platform::SceneObject> ClickShape;         // the full-window tap area, shown at 100 %
  Platform::Ref<Platform::Animator> Animator;              // the window's show/hide
  Platform::Ref<Platform::Animator> ProxyAnimator;         // inner panel: "IdleWindow", "ShowWindow"
  Platform::Ref<Platform::UI::Text> Percent;               // "{0}%"
  Platform::Ref<Platform::UI::Text> ToolUnlockedText;      // the unlock caption

  // Stores the four values and calls ShowTool once, two seconds from now.
  void Show(ToolsType tool, int previousPercent, int newPercent, Action callback);
  // The tap area's click: hides ClickShape and closes the window.
  void ContinueClick_GUIAction();

  // The caption shown for a tool, or nullptr for a tool that leaves the caption as it was.
  static const char* UnlockCaption(ToolsType tool);

  // Scheduled steps, public for calls by name.
  void ShowTool();
  void UpdatePercents();

  int CurrentPercent() const { return _currentPercent; }

 private:
  Platform::Task CountUp();
  void CloseWindow();
  void SetFill(int percent);

  int _newPercent = 0;
  int _previousPercent = 0;
  int _currentPercent = 0;
  const ToolComponent* _currentTool = nullptr;  // an entry of Tools, or none
  Action _callback;                             // called once, at closing
  ToolsType _nextTool = ToolsType::None;
  int _prevPercentInput = 0;
  int _newPercentInput = 0;
};

}  // namespace Brightwick::Casual::Yewfield

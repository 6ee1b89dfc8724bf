/*
 * Runs the teaser as a chain of timed steps: Show stores its input and schedules ShowTool by name,
 * ShowTool fills the window and schedules UpdatePercents, and that starts CountUp as a task. The
 * chain ends in CloseWindow, reached from CountUp, from a tap or from a missing tool entry. The
 * steps take no arguments, so their values travel in members: Show writes the input fields, and
 * ShowTool copies them into the working percents. A missing picture or label is skipped and the
 * steps go on.
 */
#include "tools/next_tool_window.h"

#include <cmath>
#include <utility>

#include "platform/field_codec.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "ui/animator_extension.h"

namespace Brightwick::Casual::Yewfield {

YEWFIELD_RECORD(ToolComponent) {
  record.Field("Tool", &ToolComponent::Tool);
  record.Field("ToolObject", &ToolComponent::ToolObject);
  record.Field("Fill", &ToolComponent::Fill);
}

namespace {
// The tool's name, or its number for a value outside the enumeration.
std::string ToolName(ToolsType tool) {
  const char* name = Platform::EnumName(tool);
  return name ? name : std::to_string(static_cast<int>(tool));
}

std::string PercentText(int percent) { return std::to_string(percent) + "%"; }

// percent / 100 rounded to two decimals, halves to the even neighbour.
float FillAmount(int percent) { return static_cast<float>(std::nearbyint(static_cast<double>(percent)) / 100.0); }
}  // namespace

const char* NextToolWindow::UnlockCaption(ToolsType tool) {
  switch (tool) {
    case ToolsType::Painter: return "PAINT UNLOCKED";
    case ToolsType::Vacuum: return "VACUUM UNLOCKED";
    case ToolsType::Aligner: return "ALIGNER UNLOCKED";
    case ToolsType::GrassCutter: return "GRASS-CUTTER  UNLOCKED";
    case ToolsType::GrassFilling: return "GRASS UNLOCKED";
    case ToolsType::CoffinDragDrop: return "COFFIN UNLOCKED";
    case ToolsType::TombChanging: return "SHREDDER UNLOCKED";
    default: return nullptr;
  }
}

void NextToolWindow::Show(ToolsType tool, int previousPercent, int newPercent, Action callback) {
  // A teaser still under way is replaced: its steps are dropped (two count-ups would step the
  // label twice a tick) and its caller's continuation runs now, so no caller is left waiting.
  CancelInvoke(SHOW_TOOL_METHOD);
  CancelInvoke(UPDATE_PERCENTS_METHOD);
  StopAllTasks();
  // A replaced teaser that had reached 100 percent may still have its tap area up; left on, a tap
  // would close the new teaser before it opened and run its callback early.
  if (ClickShape.Alive()) ClickShape->SetActive(false);
  if (Action replaced = std::exchange(_callback, nullptr)) replaced();
  _nextTool = tool;
  _prevPercentInput = previousPercent;
  _newPercentInput = newPercent;
  _callback = std::move(callback);
  Invoke(SHOW_TOOL_METHOD, SHOW_TOOL_DELAY);
}

void NextToolWindow::SetFill(int percent) {
  if (_currentTool && _currentTool->Fill.Alive()) _currentTool->Fill->fillAmount = FillAmount(percent);
}

void NextToolWindow::ShowTool() {
  if (ProxyAnimator.Alive()) ProxyAnimator->Play(PROXY_IDLE_STATE);
  // The loop hides the picture of every entry, the wanted one included, so the chosen picture is
  // switched on only after it. With two entries for one tool the first wins. The pointer refers
  // into Tools, which must therefore not be resized while a teaser runs.
  _currentTool = nullptr;
  for (const ToolComponent& entry : Tools) {
    if (entry.ToolObject.Alive()) entry.ToolObject->SetActive(false);
    if (!_currentTool && entry.Tool == _nextTool) _currentTool = &entry;
  }
  if (!_currentTool) {
    Platform::Log::Error("NextToolWindow.ShowTool: Tools has no entry for " + ToolName(_nextTool) + " on " +
                         gameObject().Path() + "; the teaser is skipped");
    CloseWindow();
    return;
  }
  if (_currentTool->ToolObject.Alive()) _currentTool->ToolObject->SetActive(true);
  _previousPercent = _currentPercent = _prevPercentInput;
  _newPercent = _newPercentInput;
  SetFill(_previousPercent);
  if (const char* caption = UnlockCaption(_nextTool); caption && ToolUnlockedText.Alive())
    ToolUnlockedText->text = caption;
  if (Percent.Alive()) Percent->text = PercentText(_previousPercent);
  // Opened last, so picture, fill, caption and label already hold the starting state when the
  // window appears.
  SDK::AnimatorExtension::ShowHide(Animator, true);
  Invoke(UPDATE_PERCENTS_METHOD, UPDATE_PERCENTS_DELAY);
}

void NextToolWindow::UpdatePercents() { StartTask(CountUp()); }

Platform::Task NextToolWindow::CountUp() {
  // From 30 to 35 this makes five steps and takes about 0.1 s. When the new percent is not above
  // the previous one, nothing is counted and the starting label stays, but the ending below still
  // runs.
  for (int i = _previousPercent; i < _newPercent; ++i) {
    _currentPercent += 1;
    SetFill(_currentPercent);
    if (Percent.Alive()) Percent->text = PercentText(_currentPercent);
    co_await Platform::WaitSeconds(PERCENT_STEP_SECONDS);
  }
  if (_newPercent == 100) {
    if (ProxyAnimator.Alive()) ProxyAnimator->Play(PROXY_SHOW_STATE);
    if (ClickShape.Alive()) ClickShape->SetActive(true);
    co_return;
  }
  co_await Platform::WaitSeconds(CLOSE_DELAY);
  CloseWindow();
}

void NextToolWindow::ContinueClick_GUIAction() {
  if (ClickShape.Alive()) ClickShape->SetActive(false);
  CloseWindow();
}

// The callback member is emptied before the call, so a callback that calls Show again can store
// its own continuation without losing it here.
void NextToolWindow::CloseWindow() {
  SDK::AnimatorExtension::ShowHide(Animator, false);
  if (Action callback = std::exchange(_callback, nullptr)) callback();
}

YEWFIELD_REGISTER_COMPONENT(NextToolWindow) {
  using N = NextToolWindow;
  type.Field("Tools", &N::Tools);
  type.Field("ClickShape", &N::ClickShape);
  type.Field("Animator", &N::Animator);
  type.Field("ProxyAnimator", &N::ProxyAnimator);
  type.Field("Percent", &N::Percent);
  type.Field("ToolUnlockedText", &N::ToolUnlockedText);
  type.Method(N::SHOW_TOOL_METHOD, &N::ShowTool);
  type.Method(N::UPDATE_PERCENTS_METHOD, &N::UpdatePercents);
  type.Method("ContinueClick_GUIAction", &N::ContinueClick_GUIAction);
}

}  // namespace Brightwick::Casual::Yewfield

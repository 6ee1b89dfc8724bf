#pragma once
// AccumulationHelper: the percentage bar of the skin-accumulation offer on the win window. Each
// won level raises a stored progress (0 to 100, the game manager's CurrentAccumulationProgress)
// towards a skin; this component animates the bar and its "{0}%" label from the old value to
// the new one and then tells the interface either that the player may go on, or, at 100, that
// the skin is won. The win window has two: one in the accumulation group, one in the combined
// group (GuiController's AccHelper and BMAccHelper).
//
//   idle --StartAccumulation--> waits 0.8 s --> filling (FillSpeed percent per second)
//        --> done: below 100 the label keeps its last rounded value;
//                  at 100 the label reads "100%", the bar is full, and 0.5 s later
//                  GuiController.AccumulationGoalReached() is called.
// A fill that will stay below 100 calls GuiController.UnlockAccumulationScreen() as it begins,
// so the window's buttons work while the bar still fills. Calls go to the game manager's Gui.
//
// The stored progress is never changed here: the game manager raised it before the fill and
// resets it when the skin is taken or refused.

#include "platform/component.h"
#include "platform/object.h"
#include "platform/task.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::SDK {

class AccumulationHelper : public Platform::Component {
 public:
  static constexpr const char* PERCENT_FORMAT = "{0}%";
  static constexpr float START_DELAY = 0.8f;      // seconds from StartAccumulation to the fill
  static constexpr float GOAL_CALL_DELAY = 0.5f;  // seconds from a full bar to the goal call
  static constexpr float END_TOLERANCE = 0.05f;   // percent: closer than this ends the fill

  Platform::Ref<Platform::UI::Text> Percents;     // "{0}%"
  Platform::Ref<Platform::UI::Image> FillImage;   // fill amount 0..1
  float FillSpeed = 9;                            // percent per second
  float LocalStartProgress = 0;                   // percent at the start of the fill
  float LocalEndProgress = 0;                     // percent to reach
  bool AccumulationStarted = false;               // the bar is filling
  bool NeedUnlockSkin = false;                    // the end value reaches 100
  int LocalSkinIndex = 0;                         // skin being accumulated, kept for the caller
  float CurrentProgress = 0;                      // percent shown now

  void Start() override;
  void Update() override;

  // Label and bar show the stored progress.
  void InitializePercent();
  // Sets the skin and the two ends and begins the start task (any earlier fill is dropped).
  void StartAccumulation(int startProgress, int endProgress, int skinIndex);

 private:
  Platform::Task StartAccumulationRoutine();
  Platform::Task GoalReachedRoutine();
  void ShowProgress(float percent);
};

}  // namespace Brightwick::Casual::SDK

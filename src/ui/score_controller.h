#pragma once
// The in-level heads-up display: the score with its "+N" pop-ups and praise, the best score,
// the level's progress in one of two styles (a bar between the current and the next level
// number, or a row of "semaphore" lights, one per progression point) and the extra-info group
// of the end-of-level windows. The style and whether score texts show come from the active
// configuration (GameProgressIndicator, GameHasScore); the numbers from the game manager.
//
// Praise: a gain opens a one-second window (a sequenced task); a later gain inside it that
// brings the points gained in the window to ScoreInSecForPraise earns a praise and closes the
// window. A single gain never earns one by itself.

#include <memory>
#include <string>
#include <vector>

#include "core/common_game_config.h"
#include "core/config_enums.h"
#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources/template_ref.h"
#include "platform/scene_object.h"
#include "platform/task.h"
#include "platform/transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::SDK {

class ScoreController : public Platform::Component {
 public:
  static constexpr const char* BEST_SCORE_FORMAT = "BEST: {0}";
  static constexpr const char* LEVEL_PASSED_FORMAT = "COMPLETED";
  static constexpr const char* LEVEL_PERCENT_FORMAT = "{0}% COMPLETED";
  static constexpr const char* LEVEL_FORMAT = "LEVEL {0}";
  static constexpr const char* SCORE_INCREASE_FORMAT = "+{0}";
  static constexpr const char* PRAISE_IDLE_STATE = "PraiseTextIdle";
  static constexpr const char* PRAISE_SHOW_STATE = "PraiseTextShow";
  static constexpr const char* SCORE_IDLE_LOW_STATE = "ScoreIdleLow";
  static constexpr const char* SCORE_SCALE_UP_STATE = "ScoreScaleUp";
  static constexpr const char* SCORE_IDLE_HIGH_STATE = "ScoreIdleHigh";

  std::vector<std::string> PraisePhrases = {"AMAZING!", "PERFECT!", "GREAT!"};
  std::vector<Platform::Ref<Platform::SceneObject>> ScoreEffectRoots;  // parents of a "+N" pop-up
  bool ScoreEffectEnabled = false;
  bool PraiseEffectEnabled = true;
  Platform::TemplateRef ScoreEffect;                    // carries a ScoreIncreaseEffectController
  Platform::Ref<Platform::Animator> AdditionalScoreGroup;  // extra-info group (window convention)
  Platform::Ref<Platform::Animator> PraiseAnimator;     // "PraiseTextIdle", "PraiseTextShow"
  Platform::Ref<Platform::Animator> ScoreAnimator;      // "ScoreIdleLow", "ScoreScaleUp", "ScoreIdleHigh"
  int ScoreInSecForPraise = 10;
  Platform::Ref<Platform::UI::Text> PraiseText;
  Platform::Ref<Platform::UI::Text> Score;
  Platform::Ref<Platform::UI::Text> AdditionalScore;
  Platform::Ref<Platform::UI::Text> BestScore;
  Platform::Ref<Platform::UI::Slider> Progress;         // 0..1
  Platform::Ref<Platform::SceneObject> ProgressPoints;  // root of the semaphore lights
  std::vector<Platform::Ref<Platform::SceneObject>> ProgressPointsPassed;     // lit lights; parent = slot
  std::vector<Platform::Ref<Platform::SceneObject>> ProgressPointsNotPassed;  // unlit lights
  Platform::Ref<Platform::UI::Text> CurLevel;
  Platform::Ref<Platform::UI::Text> CurLevel2;
  Platform::Ref<Platform::UI::Text> NextLevel;
  Platform::Ref<Platform::UI::Text> AdditionalCurLevel;
  Platform::Ref<Platform::UI::Text> AdditionalInfo;
  Platform::Ref<Platform::Transform> ScoreSecondTransform;
  int CurrentSliderValue = 0;   // state
  int MaxSliderValue = 1;       // state
  int StartScore = 0;           // state
  int ScoreInRow = 0;           // state
  bool PraiseTimerStarted = false;  // state

  void InitializeScore(int maxProgressValue);
  void ResetData(int maxProgressValue);
  void ResetProgress(int maxProgressValue);
  void SetupProgressView();
  void ShowBestScore();
  void ShowLevelPassed();
  void ShowPercentCompleted();
  void SetMaxProgress();
  void ShowHideAdditionalInfo(bool show);
  void UpdateScore();
  void UpdateProgress();
  void PraisePlayer();

  // The configuration the style and GameHasScore are read from. Without one (no game manager,
  // a test) the fresh-asset values apply. GuiController hands its configuration over.
  void SetConfiguration(std::shared_ptr<const CommonGameConfig> config) { _config = std::move(config); }
  ProgressTypeEnum ProgressStyle() const;

 private:
  Platform::Task PraiseTimer();
  const CommonGameConfig& Config() const;

  std::shared_ptr<const CommonGameConfig> _config;
  Platform::TaskHandle _praiseTask;
};

}  // namespace Brightwick::Casual::SDK

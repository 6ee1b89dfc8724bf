/*
 * Keeps the score texts, the level's progress display and the praise pop-up in step with the
 * totals held in GameValues, which it reads but does not change. ResetData starts a level by
 * taking the current score as the base; UpdateScore and UpdateProgress then follow the totals as
 * points arrive. The score text doubles as the memory of the previous total: the gain of an update
 * is the difference from the number it shows. The configured progress style chooses between a bar,
 * a row of lights and no progress display, and the progress methods branch on it.
 */
#include "ui/score_controller.h"

#include <charconv>
#include <cmath>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "services/localization/brightwick_localization.h"
#include "services/localization/localization_keys.h"
#include "ui/animator_extension.h"
#include "ui/game_values.h"
#include "ui/score_increase_effect_controller.h"

namespace Brightwick::Casual::SDK {

namespace {

using AppSDK::Services::BrightwickLocalization;
using AppSDK::Services::FormatOne;
using AppSDK::Services::LocalizationKeys;

// The player's language's form of a text, or the designed one when the language has none.
std::string Localized(const char* key, const char* designed) {
  // An empty translation is treated like a missing one, so the designed text shows instead of a
  // blank.
  auto text = BrightwickLocalization::GetLocalizationText(key);
  return text && !text->empty() ? *text : std::string(designed);
}

// "LEVEL {0}" in the player's language: the localized word for "level" and the number.
std::string LevelCaption(int level) {
  // The localization supplies just the word, and the number is appended after a space: level 7
  // gives the word followed by " 7". Without a word the built-in format is filled in instead.
  auto word = BrightwickLocalization::GetLocalizationText(LocalizationKeys::LEVEL);
  if (!word || word->empty()) return FormatOne(ScoreController::LEVEL_FORMAT, level);
  return *word + " " + std::to_string(level);
}

void SetText(const Platform::Ref<Platform::UI::Text>& text, const std::string& value) {
  // A text that is not assigned or no longer exists is skipped, so a scene can leave out score
  // elements it does not use.
  if (text.Alive()) text->text = value;
}
template <class C>
void SetShownOf(const Platform::Ref<C>& component, bool shown) {
  if (component.Alive()) component->gameObject().SetActive(shown);
}

// The number a score text shows; 0 for an empty or unreadable text.
int ReadShownNumber(const Platform::Ref<Platform::UI::Text>& text) {
  if (!text.Alive()) return 0;
  const std::string& s = text->text;
  int value = 0;
  // Parsing stops at the first character that is not part of the number, so "120 pts" would give
  // 120. A failed or overflowing parse gives 0.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() ? value : 0;
}

}  // namespace

const CommonGameConfig& ScoreController::Config() const {
  // Stands in until a configuration is set. It is static so that the returned reference stays
  // valid.
  static const CommonGameConfig fresh;
  return _config ? *_config : fresh;
}

ProgressTypeEnum ScoreController::ProgressStyle() const { return Config().GameProgressIndicator; }

void ScoreController::InitializeScore(int maxProgressValue) {
  // ResetData leaves the best score alone, so that text is filled in separately here.
  ResetData(maxProgressValue);
  ShowBestScore();
}

void ScoreController::ResetData(int maxProgressValue) {
  int current = GameValues::CurrentScore();
  SetText(Score, std::to_string(current));
  SetText(AdditionalScore, std::to_string(current));
  ResetProgress(maxProgressValue);
  ShowHideAdditionalInfo(false);
  // UpdateProgress counts the bar from this base, so points carried over from earlier levels do
  // not fill it.
  StartScore = current;
  ScoreInRow = 0;
  // Ends a praise timer that is still waiting; otherwise it would run out during the new level and
  // clear ScoreInRow there. The handle and the flag are cleared with it, so the next UpdateScore
  // can start a new timer.
  StopAllTasks();
  _praiseTask = {};
  PraiseTimerStarted = false;
}

void ScoreController::ResetProgress(int maxProgressValue) {
  int level = GameValues::CurrentLevel();
  SetText(AdditionalCurLevel, LevelCaption(level));
  switch (ProgressStyle()) {
    case ProgressTypeEnum::ProgressBar:
      CurrentSliderValue = 0;
      MaxSliderValue = maxProgressValue;
      SetText(CurLevel, std::to_string(level));
      SetText(NextLevel, std::to_string(level + 1));
      if (Progress.Alive()) Progress->SetValue(0);
      break;
    case ProgressTypeEnum::Semaphore: {
      SetText(CurLevel2, LevelCaption(level));
      // Each light's parent is its slot. All slots are hidden first, because the previous level
      // may have used more of them than this one.
      for (auto& lit : ProgressPointsPassed)
        if (lit.Alive() && lit->parent()) lit->parent()->SetActive(false);
      // With fewer than two points there is no progress to show, and this leaves the switch with
      // all slots hidden.
      if (maxProgressValue < 2) break;
      for (int a = 0; a < maxProgressValue; ++a) {
        if (a >= static_cast<int>(ProgressPointsPassed.size()) || a >= static_cast<int>(ProgressPointsNotPassed.size()) ||
            !ProgressPointsPassed[a].Alive() || !ProgressPointsNotPassed[a].Alive()) {
          Platform::Log::Error("ScoreController: semaphore light " + std::to_string(a) + " of " +
                               std::to_string(maxProgressValue) + " is missing on " + gameObject().Path());
          // Leaves just the loop: the slots before the missing light stay set up, and the later
          // ones stay hidden.
          break;
        }
        if (auto* slot = ProgressPointsPassed[a]->parent()) slot->SetActive(true);
        ProgressPointsNotPassed[a]->SetActive(true);
        // The first light starts lit, standing for the point the player is at. With three points,
        // light 0 is lit and lights 1 and 2 are not.
        ProgressPointsPassed[a]->SetActive(a == 0);
      }
      break;
    }
    case ProgressTypeEnum::None:
      break;
  }
}

void ScoreController::SetupProgressView() {
  ProgressTypeEnum style = ProgressStyle();
  bool bar = style == ProgressTypeEnum::ProgressBar;
  bool semaphore = style == ProgressTypeEnum::Semaphore;
  SetShownOf(Progress, bar);
  SetShown(ProgressPoints, semaphore);
  SetShownOf(CurLevel, bar);
  SetShownOf(NextLevel, bar);
  SetShownOf(CurLevel2, semaphore);
  SetShownOf(AdditionalInfo, bar || semaphore);
  // Without a progress display the score moves to the alternative place, if one is assigned.
  if (style == ProgressTypeEnum::None && Score.Alive() && ScoreSecondTransform.Alive()) {
    // Interface elements are placed by their rects; anything else by its world position.
    auto* score = Score->gameObject().GetComponent<Platform::UI::RectTransform>();
    auto* place = ScoreSecondTransform->gameObject().GetComponent<Platform::UI::RectTransform>();
    if (score && place) score->SetScreenPosition(place->ScreenPivot());
    else Score->transform().SetPosition(ScoreSecondTransform->position());
  }
  // Comes after the placement, so a game without a score hides the texts wherever they are.
  bool hasScore = Config().GameHasScore;
  SetShownOf(Score, hasScore);
  SetShownOf(AdditionalScore, hasScore);
  SetShownOf(BestScore, hasScore);
}

void ScoreController::ShowBestScore() { SetText(BestScore, FormatOne(Localized(LocalizationKeys::BEST_SCORE_FORMAT, BEST_SCORE_FORMAT).c_str(), GameValues::BestScore())); }

void ScoreController::ShowLevelPassed() { SetText(AdditionalInfo, Localized(LocalizationKeys::LEVEL_PASSED_FORMAT, LEVEL_PASSED_FORMAT)); }

void ScoreController::ShowPercentCompleted() {
  // This style hides the info text in SetupProgressView, so there is no percentage to write.
  if (ProgressStyle() == ProgressTypeEnum::None) return;
  float value = Progress.Alive() ? Progress->value() : 0.0f;
  // Halves go to the even neighbour (12.5 -> 12), as banker's rounding does.
  int percent = static_cast<int>(std::nearbyint(static_cast<double>(value) * 100.0));
  SetText(AdditionalInfo, FormatOne(Localized(LocalizationKeys::LEVEL_PERCENT_FORMAT, LEVEL_PERCENT_FORMAT).c_str(), percent));
}

void ScoreController::SetMaxProgress() {
  // Fills the bar alone; CurrentSliderValue keeps its value, so a later UpdateProgress in the bar
  // style sets the bar from the score again.
  if (Progress.Alive()) Progress->SetValue(1);
}

void ScoreController::ShowHideAdditionalInfo(bool show) {
  // The shared show/hide rule looks at the animator's current state, so hiding a group that is
  // already at rest, as ResetData may do, plays nothing.
  if (AdditionalScoreGroup.Alive()) AnimatorExtension::ShowHide(AdditionalScoreGroup, show);
}

void ScoreController::UpdateScore() {
  int current = GameValues::CurrentScore();
  // Must be read before the score text is rewritten below: with 120 shown and a total of 135 the
  // gain is 15, but after the rewrite it would be 0.
  int gain = current - ReadShownNumber(Score);
  ScoreInRow += gain;

  if (ScoreEffectEnabled && !ScoreEffect.empty()) {
    std::vector<Platform::SceneObject*> roots;
    for (auto& r : ScoreEffectRoots)
      if (r.Alive()) roots.push_back(r.Get());
    // The pop-up appears under a randomly chosen live root, or under this object when there is
    // none.
    Platform::SceneObject* root = roots.empty() ? &gameObject() : roots[Platform::Random::Range(0, static_cast<int>(roots.size()))];
    if (auto* effect = ScoreEffect.Instantiate(*root)) {
      if (auto* popup = effect->GetComponent<ScoreIncreaseEffectController>())
        popup->StartEffect(FormatOne(SCORE_INCREASE_FORMAT, gain));
    }
  }

  // The first gain opens a one-second window, and later updates within it test the running sum.
  // With a threshold of 10, a gain of 6 starts the timer and a gain of 5 inside the second makes
  // 11 and praises. A window already open is still finished if the effect is switched off
  // meanwhile.
  if (PraiseEffectEnabled || PraiseTimerStarted) {
    if (!PraiseTimerStarted) {
      PraiseTimerStarted = true;
      _praiseTask = StartTask(PraiseTimer());
    } else if (ScoreInRow >= ScoreInSecForPraise) {
      PraisePlayer();
      // The timer has to be stopped before its handle is dropped. Left running, it would end a
      // later window early and throw away the points gathered in it.
      StopTask(_praiseTask);
      _praiseTask = {};
      PraiseTimerStarted = false;
      ScoreInRow = 0;
    }
  }

  SetText(Score, std::to_string(current));
  SetText(AdditionalScore, std::to_string(current));

  if (ScoreAnimator.Alive()) {
    // From low idle the scale-up starts, and one already playing is left to finish. Any other
    // state, high idle included, goes to high idle, so quick gains do not repeat the scale-up.
    if (ScoreAnimator->IsInState(SCORE_IDLE_LOW_STATE)) ScoreAnimator->Play(SCORE_SCALE_UP_STATE);
    else if (!ScoreAnimator->IsInState(SCORE_SCALE_UP_STATE)) ScoreAnimator->Play(SCORE_IDLE_HIGH_STATE);
  }
}

Platform::Task ScoreController::PraiseTimer() {
  co_await Platform::WaitSeconds(1);
  // The second passed without enough points: the sum is dropped, and the next gain opens a fresh
  // window.
  ScoreInRow = 0;
  PraiseTimerStarted = false;
  _praiseTask = {};
}

void ScoreController::UpdateProgress() {
  switch (ProgressStyle()) {
    case ProgressTypeEnum::ProgressBar: {
      // Capped so that the bar stops at full: from a base of 100 with a maximum of 60, a score of
      // 130 gives 30/60 = 0.5, and 180 gives 60/60 = 1. A maximum of 0 leaves the bar untouched,
      // which avoids dividing by zero.
      CurrentSliderValue = std::min(GameValues::CurrentScore() - StartScore, MaxSliderValue);
      if (Progress.Alive() && MaxSliderValue > 0)
        Progress->SetValue(static_cast<float>(CurrentSliderValue) / static_cast<float>(MaxSliderValue));
      break;
    }
    case ProgressTypeEnum::Semaphore: {
      int points = GameValues::CurrentProgressionPoints();
      // Lights everything from 0 up to and including the current point, so points passed between
      // two calls are caught up: point 2 lights 0, 1 and 2.
      for (int i = 0; i <= points; ++i) {
        if (i >= static_cast<int>(ProgressPointsPassed.size()) || i >= static_cast<int>(ProgressPointsNotPassed.size()) ||
            !ProgressPointsPassed[i].Alive() || !ProgressPointsNotPassed[i].Alive()) {
          Platform::Log::Error("ScoreController: semaphore light " + std::to_string(i) + " is missing on " +
                               gameObject().Path() + " (progression point " + std::to_string(points) + ")");
          break;
        }
        ProgressPointsPassed[i]->SetActive(true);
        ProgressPointsNotPassed[i]->SetActive(false);
      }
      break;
    }
    case ProgressTypeEnum::None:
      break;
  }
}

void ScoreController::PraisePlayer() {
  // A praise still on show is not interrupted and its phrase is not swapped. UpdateScore closes
  // its window either way, so that praise is skipped, not queued.
  if (!PraiseAnimator.Alive() || !PraiseAnimator->IsInState(PRAISE_IDLE_STATE)) return;
  if (!PraisePhrases.empty())
    SetText(PraiseText, PraisePhrases[Platform::Random::Range(0, static_cast<int>(PraisePhrases.size()))]);
  PraiseAnimator->Play(PRAISE_SHOW_STATE);
}

YEWFIELD_REGISTER_COMPONENT(ScoreController) {
  type.Field("PraisePhrases", &ScoreController::PraisePhrases);
  type.Field("ScoreEffectRoots", &ScoreController::ScoreEffectRoots);
  type.Field("ScoreEffectEnabled", &ScoreController::ScoreEffectEnabled);
  type.Field("PraiseEffectEnabled", &ScoreController::PraiseEffectEnabled);
  type.Field("ScoreEffect", &ScoreController::ScoreEffect);
  type.Field("AdditionalScoreGroup", &ScoreController::AdditionalScoreGroup);
  type.Field("PraiseAnimator", &ScoreController::PraiseAnimator);
  type.Field("ScoreAnimator", &ScoreController::ScoreAnimator);
  // The bound keeps the threshold from being set below zero.
  type.Field("ScoreInSecForPraise", &ScoreController::ScoreInSecForPraise, Platform::FieldBounds::AtLeast(0));
  type.Field("PraiseText", &ScoreController::PraiseText);
  type.Field("Score", &ScoreController::Score);
  type.Field("AdditionalScore", &ScoreController::AdditionalScore);
  type.Field("BestScore", &ScoreController::BestScore);
  type.Field("Progress", &ScoreController::Progress);
  type.Field("ProgressPoints", &ScoreController::ProgressPoints);
  type.Field("ProgressPointsPassed", &ScoreController::ProgressPointsPassed);
  type.Field("ProgressPointsNotPassed", &ScoreController::ProgressPointsNotPassed);
  type.Field("CurLevel", &ScoreController::CurLevel);
  type.Field("CurLevel2", &ScoreController::CurLevel2);
  type.Field("NextLevel", &ScoreController::NextLevel);
  type.Field("AdditionalCurLevel", &ScoreController::AdditionalCurLevel);
  type.Field("AdditionalInfo", &ScoreController::AdditionalInfo);
  type.Field("ScoreSecondTransform", &ScoreController::ScoreSecondTransform);
  type.Method("InitializeScore", &ScoreController::InitializeScore);
  type.Method("ResetData", &ScoreController::ResetData);
  type.Method("ResetProgress", &ScoreController::ResetProgress);
  type.Method("SetupProgressView", &ScoreController::SetupProgressView);
  type.Method("ShowBestScore", &ScoreController::ShowBestScore);
  type.Method("ShowLevelPassed", &ScoreController::ShowLevelPassed);
  type.Method("ShowPercentCompleted", &ScoreController::ShowPercentCompleted);
  type.Method("SetMaxProgress", &ScoreController::SetMaxProgress);
  type.Method("ShowHideAdditionalInfo", &ScoreController::ShowHideAdditionalInfo);
  type.Method("UpdateScore", &ScoreController::UpdateScore);
  type.Method("UpdateProgress", &ScoreController::UpdateProgress);
  type.Method("PraisePlayer", &ScoreController::PraisePlayer);
}

}  // namespace Brightwick::Casual::SDK

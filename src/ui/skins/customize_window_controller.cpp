/*
 * Runs the skins window: it keeps the buttons, price, class groups and colour locks in step with
 * the game manager, and carries a random purchase from payment to unlock. UnlockRandomSkin charges
 * the page's price, stores a sequence of button positions and starts SelectorRoutine, which blinks
 * along it; the last position is the winner. The running flag spans that time, blocks a second
 * purchase and tells ShowHideDetails that a paid skin is still owed. Skin ids map to pages as id /
 * 10 - 1, whereas the selector works with positions in SkinButtons.
 */
#include "ui/skins/customize_window_controller.h"

#include <algorithm>
#include <utility>

#include "core/game_manager.h"
#include "core/scene_helpers.h"
#include "effects/audio_manager.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "services/ads/brightwick_ads_manager.h"
#include "ui/gui_controller.h"
#include "ui/skins/skin_button.h"
#include "ui/skins/skins_controller.h"

namespace Brightwick::Casual::SDK {

using Platform::SceneObject;

namespace {

// An unset or dead reference is skipped, so a template may leave out the groups, the locks or the
// preview.
void Show(const Platform::Ref<SceneObject>& object, bool show) {
  if (SceneObject* o = object.Get()) o->SetActive(show);
}

void PlayTap() {
  if (AudioManager* audio = AudioManager::Instance().Get()) audio->PlaySound(AudioClipsEnum::Tap);
}

}  // namespace

// The range is checked while position is still signed, as a negative value cast to size_t would
// become a huge index. Callers must handle null, which also stands for a button that is gone.
SkinButton* CustomizeWindowController::ButtonAt(int position) const {
  if (position < 0 || position >= static_cast<int>(SkinButtons.size())) return nullptr;
  return SkinButtons[static_cast<size_t>(position)].Get();
}

// Only -1 means the current page; other values pass through unchecked. Without a page view it
// resolves to page 0.
int CustomizeWindowController::ResolvePanel(int panel) const {
  if (panel != -1) return panel;
  return Pages.Alive() ? Pages->currentPage() : 0;
}

void CustomizeWindowController::InitializeFromPreset(const SkinsConfigurationPreset& preset) {
  for (const Skin& skin : preset.Skins) {
    for (const auto& ref : SkinButtons) {
      SkinButton* button = ref.Get();
      if (button && button->SkinIndex == skin.Index) {
        button->Setup(skin);
        // Only the first button with the id is set up; a duplicate further down the list is left
        // as it was, and a skin with no button is passed over.
        break;
      }
    }
  }
}

void CustomizeWindowController::InitializeSkinsPages() {
  for (const auto& ref : SkinButtons)
    if (SkinButton* button = ref.Get()) button->InitializeSkin(*this);
  // With CoinsFromAds at 50 the label reads "+50"; without a game manager the text stays as it
  // was.
  if (Platform::UI::Text* text = AdsRewardText.Get())
    if (GameManager* manager = GameManager::Instance().Get())
      text->text = "+" + std::to_string(manager->ActiveConfig().CoinsFromAds);
}

void CustomizeWindowController::CloseWindow() {
  GameManager* manager = GameManager::Instance().Get();
  // The manager's own reference is tried first; the search by type covers a scene with no manager
  // or with a dead reference in it.
  GuiController* gui = manager ? manager->Gui.Get() : nullptr;
  if (!gui) gui = engine().FindObjectOfType<GuiController>();
  if (gui) gui->ShowHideSkins(false);
}

void CustomizeWindowController::ShowHideDetails(bool show) {
  // Hiding the pages stops the buttons' selector clips, so the unlock event of a run still
  // going would never come: the skin the player has paid for is unlocked now instead.
  if (!show && _selectorRunning) {
    // The routine is stopped before the unlock so that it cannot go on blinking or reach the
    // winner itself.
    StopAllTasks();
    SkinButton* winner = _lastSequence.empty() ? nullptr : ButtonAt(_lastSequence.back());
    if (winner) winner->UnlockSkin();
    // Cleared here as well, because without a living winner button there is no UnlockSkin call to
    // end the run.
    _selectorRunning = false;
  }
  Show(PreviewObj, show);
  if (Platform::UI::PagedScrollView* pages = Pages.Get()) pages->gameObject().SetActive(show);
}

void CustomizeWindowController::UpdateAllButtons() {
  for (const auto& ref : SkinButtons)
    if (SkinButton* button = ref.Get()) button->UpdateSelection();
  // The colour locks belong to the equipped skin (the new-colour reward unlocks its next
  // colour), so they follow its colour state whenever the buttons do.
  if (GameManager* manager = GameManager::Instance().Get()) {
    SkinState state = manager->GetSkinState(manager->CurrentSkin);
    ShowColourLocks(state.FirstColor, state.SecondColor, state.ThirdColor);
  }
}

void CustomizeWindowController::ShowColourLocks(bool first, bool second, bool third) {
  Show(FirstColorLock, !first);
  Show(SecondColorLock, !second);
  Show(ThirdColorLock, !third);
  // The animator is told to play only when it is not yet on the wanted side. With colours 1 and 2
  // unlocked and 3 locked, all is false, so the show clip plays unless the animator is already in
  // it or in its idle state; repeated refreshes leave it alone.
  if (Platform::Animator* animator = NewColorButtonAnimator.Get()) {
    bool all = first && second && third;
    if (!all && !animator->IsInState(SHOW_COLOR_STATE) && !animator->IsInState(IDLE_COLOR_STATE))
      animator->Play(SHOW_COLOR_STATE);
    else if (all && !animator->IsInState(HIDE_COLOR_STATE) && !animator->IsInState(IDLE_HIDED_COLOR_STATE))
      animator->Play(HIDE_COLOR_STATE);
  }
}

void CustomizeWindowController::SelectSkin(int skinIndex) { CurrentSelectedSkin = skinIndex; }

void CustomizeWindowController::OpenStartPage() {
  int id = CurrentSelectedSkin;
  if (GameManager* manager = GameManager::Instance().Get()) {
    std::vector<int> locked = manager->GetLockedCommonSkins();
    if (!locked.empty()) id = locked.front();
  }
  // Integer division: id 23 gives 23 / 10 - 1 = 1, the second page. An id below 10 would give -1.
  if (Platform::UI::PagedScrollView* pages = Pages.Get()) pages->GoToPage(id / 10 - 1);
}

void CustomizeWindowController::UpdateUnlockButtonState(int panel) {
  int page = ResolvePanel(panel);
  if (Platform::UI::Text* text = SkinCostText.Get())
    if (GameManager* manager = GameManager::Instance().Get())
      text->text = std::to_string(manager->GetCurrentSkinCost(IsEliteSkinsPage(page)));
  // One class comes back per page, so showing its group hides the other three. A page without
  // buttons counts as Common and gets the buy button.
  SkinUniqueness uniqueness = GetPageUniqueness(page);
  Show(ButtonsGroup, uniqueness == SkinUniqueness::Common);
  Show(PrizeMachineGroup, uniqueness == SkinUniqueness::PrizeMachine);
  Show(SurpriseChestGroup, uniqueness == SkinUniqueness::SurpriseChest);
  Show(AccumulationGroup, uniqueness == SkinUniqueness::Accumulation);
  // A refresh in the middle of a selector run must not enable the button again before the unlock.
  if (Platform::UI::Button* buy = UnlockRandomButton.Get()) buy->interactable = !_selectorRunning;
}

// The first button in list order speaks for the page, so the buttons of one page are expected to
// share a class.
SkinUniqueness CustomizeWindowController::GetPageUniqueness(int panel) const {
  for (const auto& ref : SkinButtons)
    if (SkinButton* button = ref.Get(); button && button->GetPageNumber() == panel) return button->GetUniqueness();
  return SkinUniqueness::Common;
}

// Unlike the class lookup, one elite button anywhere on the page is enough to give the whole page
// the elite price.
bool CustomizeWindowController::IsEliteSkinsPage(int panel) const {
  for (const auto& ref : SkinButtons)
    if (SkinButton* button = ref.Get(); button && button->GetPageNumber() == panel && button->IsEliteSkin()) return true;
  return false;
}

// Collects positions in SkinButtons, not skin ids, because ButtonAt resolves them later: a button
// with id 23 at position 13 yields 13. The list must therefore keep its order during a run.
std::vector<int> CustomizeWindowController::GetLockedSkinsOnPage(int panel) const {
  std::vector<int> out;
  for (size_t i = 0; i < SkinButtons.size(); ++i) {
    SkinButton* button = SkinButtons[i].Get();
    if (button && button->GetPageNumber() == panel && !button->IsSkinUnlocked() && !button->IsUniqueSkin())
      out.push_back(static_cast<int>(i));
  }
  return out;
}

// The candidates are taken by value, so the shuffles leave the caller's list alone. Positions 4, 7
// and 9 give two shuffled rounds of three plus one winner, seven entries in all; the winner may
// repeat the entry just before it.
std::vector<int> CustomizeWindowController::BuildSelectorSequence(std::vector<int> candidates,
                                                                  Platform::RandomGenerator& random) {
  std::vector<int> sequence;
  if (candidates.empty()) return sequence;
  if (candidates.size() > 1) {
    for (int iteration = 0; iteration < MAX_RANDOM_ANIMATION_ITERATION; ++iteration) {
      ListShuffler::Shuffle(candidates, random);
      sequence.insert(sequence.end(), candidates.begin(), candidates.end());
    }
    // The list size serves as an exclusive upper bound, which keeps the index inside the list.
    sequence.push_back(candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))]);
  } else {
    sequence.push_back(candidates.front());
  }
  return sequence;
}

void CustomizeWindowController::UnlockRandomSkin() {
  PlayTap();
  if (_selectorRunning) return;
  int page = ResolvePanel(-1);
  // Checked before any payment, so a page with nothing left to unlock takes no coins.
  if (GetLockedSkinsOnPage(page).empty()) return;
  GameManager* manager = GameManager::Instance().Get();
  if (!manager) return;
  bool elite = IsEliteSkinsPage(page);
  if (manager->CoinsCount < manager->GetCurrentSkinCost(elite)) {
    if (Platform::Animator* hint = NotEnoughCoins.Get()) hint->Play(NOT_ENOUGH_SHOW_STATE, -1, 0.0f);
    return;
  }
  // The positions are gathered before paying, while the page's skins are as the player saw them.
  // BuySkin has the last word: if it refuses, no run starts.
  std::vector<int> candidates = GetLockedSkinsOnPage(page);
  if (!manager->BuySkin(elite)) return;
  // Kept in a member so that ShowHideDetails can find the winner at its end; the routine works on
  // its own copy.
  _lastSequence = BuildSelectorSequence(std::move(candidates), ListShuffler::rng());
  if (Platform::UI::Button* buy = UnlockRandomButton.Get()) buy->interactable = false;
  // Set before the task starts: if the routine reached an unlock in its first step, a later
  // assignment would undo EndSelectorRun and leave buying blocked.
  _selectorRunning = true;
  StartTask(SelectorRoutine(_lastSequence));
}

// The by-value parameter lets the coroutine keep the sequence across its waits. In a seven-entry
// run the plain blinks start at about 0.0 to 0.5 s and the winner's at 0.6 s. The routine does not
// clear the running flag itself, and a position whose button is gone still takes its step.
Platform::Task CustomizeWindowController::SelectorRoutine(std::vector<int> sequence) {
  for (size_t i = 0; i < sequence.size(); ++i) {
    if (SkinButton* button = ButtonAt(sequence[i])) {
      if (i + 1 < sequence.size()) {
        button->Blink();
      } else if (button->SelectorAnimator.Alive()) {
        button->TrippleBlink();  // its clip's event unlocks the skin
      } else {
        // Without a selector clip no event would ever come: the purchase is honoured here.
        Platform::Log::Error("CustomizeWindowController: skin button " + std::to_string(button->SkinIndex) +
                             " has no SelectorAnimator; unlocking it without the selector clip");
        button->UnlockSkin();
      }
    }
    // Unscaled, like the selector clips: the run keeps its pace whatever the game's time scale.
    co_await Platform::WaitSecondsRealtime(SELECTOR_STEP_SECONDS);
  }
}

// Hands back the button itself, or null once no locked prize machine skin is left, so the caller
// must check. It draws from Platform::Random, not from the ListShuffler generator that the buy
// button uses.
SkinButton* CustomizeWindowController::GenerateRandomSkinIndexForChest() {
  std::vector<SkinButton*> candidates;
  for (const auto& ref : SkinButtons)
    if (SkinButton* button = ref.Get();
        button && button->GetUniqueness() == SkinUniqueness::PrizeMachine && !button->IsSkinUnlocked())
      candidates.push_back(button);
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(candidates.size())))];
}

// This overload also dresses the colour buttons: the three strings become their sprites and the
// three flags drive the locks.
void CustomizeWindowController::SelectSkin(int skinIndex, const std::string& firstColor,
                                           const std::string& secondColor, const std::string& thirdColor,
                                           bool firstColorUnlocked, bool secondColorUnlocked,
                                           bool thirdColorUnlocked) {
  CurrentSelectedSkin = skinIndex;
  if (Platform::UI::Image* image = FirstColor.Get()) image->sprite = firstColor;
  if (Platform::UI::Image* image = SecondColor.Get()) image->sprite = secondColor;
  if (Platform::UI::Image* image = ThirdColor.Get()) image->sprite = thirdColor;
  ShowColourLocks(firstColorUnlocked, secondColorUnlocked, thirdColorUnlocked);
  if (Platform::UI::PagedScrollView* pages = Pages.Get()) {
    int page = CurrentSelectedSkin / 10 - 1;
    // Scrolls only when the skin lies on another page: id 35 belongs to page 2, so nothing moves
    // if that page is already current.
    if (pages->currentPage() != page) pages->GoToPage(page);
  }
}

void CustomizeWindowController::SelectColor(int index) {
  PlayTap();
  GameManager* manager = GameManager::Instance().Get();
  // A colour still locked, or a missing manager, ends the tap after its sound.
  if (!manager || !manager->IsColorUnlocked(CurrentSelectedSkin, index)) return;
  if (SkinsController* skins = SkinsController::Instance().Get()) skins->ChangeColor(manager->CurrentSkin, index, true);
}

void CustomizeWindowController::UnlockNextColor() {
  PlayTap();
  // The ad may finish after this window is gone: the handle then reads none and nothing runs.
  Platform::Ref<CustomizeWindowController> self(this);
  AppSDK::Services::Ads::BrightwickAdsManager::ShowRewarded([self] {
    if (CustomizeWindowController* window = self.Get()) window->OnUnlockNextColorSuccess();
  });
}

void CustomizeWindowController::HideNewColorButton() {
  Platform::Animator* animator = NewColorButtonAnimator.Get();
  if (animator && !animator->IsInState(HIDE_COLOR_STATE) && !animator->IsInState(IDLE_HIDED_COLOR_STATE))
    animator->Play(HIDE_COLOR_STATE);
}

// The lock objects themselves tell which colour comes next, so this relies on ShowColourLocks
// having set them. The first lock still active is hidden, its number is unlocked for the equipped
// skin and the loop ends: one ad gives one colour. With lock 1 hidden and locks 2 and 3 showing, n
// = 2 is unlocked.
void CustomizeWindowController::OnUnlockNextColorSuccess() {
  const Platform::Ref<SceneObject>* locks[3] = {&FirstColorLock, &SecondColorLock, &ThirdColorLock};
  for (int n = 1; n <= 3; ++n) {
    SceneObject* lock = locks[n - 1]->Get();
    if (!lock || !lock->activeSelf()) continue;
    lock->SetActive(false);
    if (GameManager* manager = GameManager::Instance().Get()) manager->UnlockColor(manager->CurrentSkin, n);
    // Colour 3 is the last in order, so there is nothing further to offer.
    if (n == 3) HideNewColorButton();
    return;
  }
}

// Templates and calls by name reach the members through these strings, so a member renamed in C++
// must keep its string.
YEWFIELD_REGISTER_COMPONENT(CustomizeWindowController) {
  using C = CustomizeWindowController;
  type.Field("SkinButtons", &C::SkinButtons);
  type.Field("UnlockRandomButton", &C::UnlockRandomButton);
  type.Field("SkinCostText", &C::SkinCostText);
  type.Field("AdsRewardText", &C::AdsRewardText);
  type.Field("Pages", &C::Pages);
  type.Field("NotEnoughCoins", &C::NotEnoughCoins);
  type.Field("ButtonsGroup", &C::ButtonsGroup);
  type.Field("PrizeMachineGroup", &C::PrizeMachineGroup);
  type.Field("SurpriseChestGroup", &C::SurpriseChestGroup);
  type.Field("AccumulationGroup", &C::AccumulationGroup);
  type.Field("PreviewObj", &C::PreviewObj);
  type.Field("NewColorButtonAnimator", &C::NewColorButtonAnimator);
  type.Field("FirstColor", &C::FirstColor);
  type.Field("SecondColor", &C::SecondColor);
  type.Field("ThirdColor", &C::ThirdColor);
  type.Field("FirstColorLock", &C::FirstColorLock);
  type.Field("SecondColorLock", &C::SecondColorLock);
  type.Field("ThirdColorLock", &C::ThirdColorLock);
  type.Field("CurrentSelectedSkin", &C::CurrentSelectedSkin);
  type.Method("UnlockRandomSkin", &C::UnlockRandomSkin);
  type.Method("CloseWindow", &C::CloseWindow);
  // SelectSkin is overloaded; the cast picks the version that takes only an id, as the bare
  // address would be ambiguous.
  type.Method("SelectSkin", static_cast<void (C::*)(int)>(&C::SelectSkin));
  type.Method("SelectColor", &C::SelectColor);
  type.Method("UnlockNextColor", &C::UnlockNextColor);
  type.Method("OnUnlockNextColorSuccess", &C::OnUnlockNextColorSuccess);
  type.Method("OpenStartPage", &C::OpenStartPage);
  type.Method("UpdateAllButtons", &C::UpdateAllButtons);
  type.Method("UpdateUnlockButtonState", &C::UpdateUnlockButtonState);
  type.Method("ShowDetails", &C::ShowDetails);
  type.Method("HideDetails", &C::HideDetails);
}

}  // namespace Brightwick::Casual::SDK

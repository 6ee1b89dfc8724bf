#pragma once
// CustomizeWindowController: the content of the skins window. Pages of skin buttons (ten ids
// per page: page = id / 10 - 1) in a paged horizontal scroll view; under the page one group
// by the page's class (the buy-random button with its price for common pages, an offer for
// the prize machine, chest and accumulation pages); a preview of the selected skin; three
// colour buttons with their locks and a new-colour button.
//
// Buying a random skin (UnlockRandomSkin): the price of the page is charged, then a selector
// blinks over the page's locked common buttons (the candidate list shuffled twice, then the
// winner drawn uniformly from it), 0.1 s per step, and the winner triple-blinks. Its
// selector clip raises the unlock event (SkinRandomSelectorAnimHandler), which unlocks,
// equips and previews the skin and enables the buy button again. A button's position in
// SkinButtons is how the selector refers to it.
//
// Template fields: the public fields below by name. Methods by name: "UnlockRandomSkin",
// "SelectColor" (1..3), "UnlockNextColor", "OnUnlockNextColorSuccess", "OpenStartPage",
// "UpdateAllButtons", "UpdateUnlockButtonState" (a page, -1 the current one), "SelectSkin"
// (an id), "CloseWindow", "ShowDetails" / "HideDetails".

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/task.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/paged_scroll_view.h"
#include "platform/ui/text.h"
#include "ui/skins/skin_uniqueness.h"
#include "ui/skins/skins_configuration_preset.h"

namespace Brightwick::Casual::SDK {

class SkinButton;

class CustomizeWindowController : public Platform::Component {
 public:
  static constexpr int MAX_RANDOM_ANIMATION_ITERATION = 2;
  static constexpr const char* SHOW_COLOR_STATE = "ShowNewColor";
  static constexpr const char* HIDE_COLOR_STATE = "HideNewColor";
  static constexpr const char* IDLE_COLOR_STATE = "IdleNewColor";
  static constexpr const char* IDLE_HIDED_COLOR_STATE = "IdleNewColorHided";
  static constexpr const char* NOT_ENOUGH_SHOW_STATE = "NotEnoughShow";
  static constexpr double SELECTOR_STEP_SECONDS = 0.1;

  std::vector<Platform::Ref<SkinButton>> SkinButtons;
  Platform::Ref<Platform::UI::Button> UnlockRandomButton;
  Platform::Ref<Platform::UI::Text> SkinCostText;
  Platform::Ref<Platform::UI::Text> AdsRewardText;
  Platform::Ref<Platform::UI::PagedScrollView> Pages;
  Platform::Ref<Platform::Animator> NotEnoughCoins;  // state "NotEnoughShow"
  Platform::Ref<Platform::SceneObject> ButtonsGroup;        // under a Common page
  Platform::Ref<Platform::SceneObject> PrizeMachineGroup;   // under a PrizeMachine page
  Platform::Ref<Platform::SceneObject> SurpriseChestGroup;  // under a SurpriseChest page
  Platform::Ref<Platform::SceneObject> AccumulationGroup;   // under an Accumulation page
  Platform::Ref<Platform::SceneObject> PreviewObj;
  Platform::Ref<Platform::Animator> NewColorButtonAnimator;
  Platform::Ref<Platform::UI::Image> FirstColor;
  Platform::Ref<Platform::UI::Image> SecondColor;
  Platform::Ref<Platform::UI::Image> ThirdColor;
  Platform::Ref<Platform::SceneObject> FirstColorLock;
  Platform::Ref<Platform::SceneObject> SecondColorLock;
  Platform::Ref<Platform::SceneObject> ThirdColorLock;
  int CurrentSelectedSkin = 10;

  // For every catalogue skin, the first button with its id gets Setup(skin).
  void InitializeFromPreset(const SkinsConfigurationPreset& preset);
  // Every button InitializeSkin(this); AdsRewardText = "+{CoinsFromAds}".
  void InitializeSkinsPages();
  // Shows or hides PreviewObj and the page view. Hiding them during a selector run unlocks
  // the run's winner at once (the purchase is never lost with the window).
  void ShowHideDetails(bool show);
  // Every button UpdateSelection; the colour locks show the equipped skin's colour state.
  void UpdateAllButtons();
  void SelectSkin(int skinIndex);
  // The page of the first locked common skin, or of CurrentSelectedSkin when all are owned.
  void OpenStartPage();
  // Price, the group of the page's class, buy button enabled. panel -1: the current page.
  void UpdateUnlockButtonState(int panel);
  // The class of the first button on the page; Common when none is on it.
  SkinUniqueness GetPageUniqueness(int panel) const;
  bool IsEliteSkinsPage(int panel) const;
  // List positions of the page's buttons that are Common and not owned.
  std::vector<int> GetLockedSkinsOnPage(int panel) const;
  // The buy button.
  void UnlockRandomSkin();
  // A not-owned PrizeMachine button drawn uniformly, or null.
  SkinButton* GenerateRandomSkinIndexForChest();
  void SelectSkin(int skinIndex, const std::string& firstColor, const std::string& secondColor,
                  const std::string& thirdColor, bool firstColorUnlocked, bool secondColorUnlocked,
                  bool thirdColorUnlocked);
  // A colour button (1..3).
  void SelectColor(int index);
  // The new-colour button: a rewarded ad, then OnUnlockNextColorSuccess.
  void UnlockNextColor();
  void OnUnlockNextColorSuccess();

  // The selector sequence for these candidates (list positions): with more than one,
  // MAX_RANDOM_ANIMATION_ITERATION in-place Fisher-Yates shuffles of the list, each appended
  // whole, then one candidate drawn uniformly; with one, that one alone; with none, empty.
  static std::vector<int> BuildSelectorSequence(std::vector<int> candidates, Platform::RandomGenerator& random);
  // The sequence of the last selector run (for tools and tests).
  const std::vector<int>& lastSelectorSequence() const { return _lastSequence; }
  // The page -1 stands for.
  int ResolvePanel(int panel) const;
  // The window's close button: the interface hides the skins window (GuiController::ShowHideSkins).
  void CloseWindow();
  // A selector run is between its purchase and its unlock event: the buy button stays
  // disabled (UpdateUnlockButtonState leaves it so) and another purchase is refused.
  bool selectorRunning() const { return _selectorRunning; }
  // The unlock event of the run arrived (SkinButton::UnlockSkin).
  void EndSelectorRun() { _selectorRunning = false; }
  // ShowHideDetails for calls by name (buttons, listeners).
  void ShowDetails() { ShowHideDetails(true); }
  void HideDetails() { ShowHideDetails(false); }

 private:
  friend struct CustomizeWindowControllerMethods;
  Platform::Task SelectorRoutine(std::vector<int> sequence);
  SkinButton* ButtonAt(int position) const;
  void HideNewColorButton();
  // Each lock shown while its colour is locked; the new-colour button shown until all three
  // are unlocked.
  void ShowColourLocks(bool first, bool second, bool third);

  std::vector<int> _lastSequence;
  bool _selectorRunning = false;
};

}  // namespace Brightwick::Casual::SDK

/*
 * Shows a skin as locked, owned or selected from what the game manager holds, and turns taps and
 * selector events into skin changes. The button stores no owned or current flag of its own:
 * UpdateSelection reads both afresh, so it has to run again after either changes. A tap and
 * UnlockSkin both equip through SkinsController::ChangeSkin with the preview on. A missing
 * manager, controller, animator or audio object makes the step that needs it do nothing.
 */
#include "ui/skins/skin_button.h"

#include "core/game_manager.h"
#include "effects/audio_manager.h"
#include "effects/vibration_controller.h"
#include "platform/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/skins/customize_window_controller.h"
#include "ui/skins/skins_controller.h"

namespace Brightwick::Casual::SDK {

namespace {

void SetIcon(const Platform::Ref<Platform::SceneObject>& object, const std::string& sprite) {
  if (Platform::SceneObject* o = object.Get())
    if (auto* image = o->GetComponent<Platform::UI::Image>()) image->sprite = sprite;
}

void PlaySound(AudioClipsEnum clip) {
  if (AudioManager* audio = AudioManager::Instance().Get()) audio->PlaySound(clip);
}

}  // namespace

// Which of the two icons is visible is not decided here; that takes an UpdateSelection, which
// InitializeSkin runs.
void SkinButton::Setup(const Skin& skin) {
  EliteSkin = false;
  Uniqueness = skin.Uniqueness;
  SetIcon(LockedIcon, skin.IconLocked);
  SetIcon(UnlockedIcon, skin.IconUnlocked);
}

void SkinButton::InitializeSkin(CustomizeWindowController& controller) {
  // An editor-set or earlier controller wins; the argument is taken only when the stored reference
  // is unset or its object is gone.
  if (!CustomizeController.Alive()) CustomizeController = &controller;
  UpdateSelection();
}

// Without a game manager each skin counts as locked, so the button cannot be tapped.
bool SkinButton::IsSkinUnlocked() const {
  GameManager* manager = GameManager::Instance().Get();
  return manager && manager->IsSkinUnlocked(SkinIndex);
}

void SkinButton::UpdateSelection() {
  auto* button = GetComponent<Platform::UI::Button>();
  if (IsSkinUnlocked()) {
    if (button) button->interactable = true;
    SetShown(LockedIcon, false);
    SetShown(LockedBG, false);
    SetShown(UnlockedIcon, true);
    GameManager* manager = GameManager::Instance().Get();
    bool current = manager && manager->CurrentSkin == SkinIndex;
    SetShown(SelectedBG, current);
    SetShown(NotSelectedBG, !current);
  } else {
    if (button) button->interactable = false;
    SetShown(LockedBG, true);
    SetShown(LockedIcon, true);
    SetShown(SelectedBG, false);
    SetShown(NotSelectedBG, false);
    SetShown(UnlockedIcon, false);
  }
}

void SkinButton::OnSkinButtonPressed() {
  PlaySound(AudioClipsEnum::Tap);
  // Selection is read back from the visible background, not from the manager, so it is as fresh as
  // the last UpdateSelection. With no SelectedBG the skin counts as not selected and a tap equips
  // it again.
  bool selected = SelectedBG.Alive() && SelectedBG->activeSelf();
  if (IsSkinUnlocked() && !selected) {
    if (SkinsController::InstanceExist()) SkinsController::Instance()->ChangeSkin(SkinIndex, true);
    // ChangeSkin can stop early or find no window to refresh, so the button also updates itself.
    UpdateSelection();
  }
}

void SkinButton::Blink() {
  if (Platform::Animator* animator = SelectorAnimator.Get()) animator->Play(SELECTOR_BLINK_STATE);
  PlaySound(AudioClipsEnum::SkinSelect);
  if (VibrationController* vibration = VibrationController::Instance().Get()) vibration->VibrateSkinSelector();
}

void SkinButton::TrippleBlink() {
  if (Platform::Animator* animator = SelectorAnimator.Get()) animator->Play(SELECTOR_TRIPPLE_BLINK_STATE);
  PlaySound(AudioClipsEnum::SkinSelectFinish);
  if (VibrationController* vibration = VibrationController::Instance().Get()) vibration->VibrateCollect();
}

void SkinButton::UnlockSkin() {
  // Ownership comes first: the button refresh that ChangeSkin triggers at the end asks the
  // manager, and would still see a locked skin otherwise.
  if (GameManager* manager = GameManager::Instance().Get()) manager->UnlockSkin(SkinIndex, false);
  if (CustomizeWindowController* controller = CustomizeController.Get()) {
    controller->EndSelectorRun();
    controller->UpdateUnlockButtonState(-1);
  }
  if (SkinsController::InstanceExist()) SkinsController::Instance()->ChangeSkin(SkinIndex, true);
}

YEWFIELD_REGISTER_COMPONENT(SkinButton) {
  using B = SkinButton;
  type.Field("SkinIndex", &B::SkinIndex);
  type.Field("EliteSkin", &B::EliteSkin);
  type.Field("SelectedBG", &B::SelectedBG);
  type.Field("NotSelectedBG", &B::NotSelectedBG);
  type.Field("LockedBG", &B::LockedBG);
  type.Field("LockedIcon", &B::LockedIcon);
  type.Field("UnlockedIcon", &B::UnlockedIcon);
  type.Field("SelectorAnimator", &B::SelectorAnimator);
  type.Field("Uniqueness", &B::Uniqueness);
  type.Field("CustomizeController", &B::CustomizeController);
  type.Method("OnSkinButtonPressed", &B::OnSkinButtonPressed);
  type.Method("Blink", &B::Blink);
  type.Method("TrippleBlink", &B::TrippleBlink);
  type.Method("UnlockSkin", &B::UnlockSkin);
  type.Method("UpdateSelection", &B::UpdateSelection);
}

}  // namespace Brightwick::Casual::SDK

/*
 * Shows one chest's closed and opened looks and passes a tap on to the prize machine. The chest
 * decides nothing about its prize: the machine draws it and calls GoldRewarding or SkinRewarding
 * back on the same chest. SetupAsDefault has to run before a chest is used again, since it undoes
 * both opened looks and the button lock.
 */
#include "rewards/prize_component.h"

#include "platform/type_registry.h"
#include "rewards/prize_machine_controller.h"

namespace Brightwick::Casual::SDK {

void PrizeComponent::ClickToPrize_GUIAction() {
  // Disabled before the machine is called, so a second tap on this chest cannot spend another key.
  if (Platform::UI::Button* button = Button.Get()) button->interactable = false;
  if (PrizeMachineController::InstanceExist()) PrizeMachineController::Instance()->UseKeyForReward(*this);
  else Platform::Log::Error("PrizeComponent: no PrizeMachineController in the scene; the chest " + gameObject().Path() + " stays closed");
}

void PrizeComponent::SetupAsDefault() {
  if (Platform::UI::Button* button = Button.Get()) button->interactable = true;
  // Both prize looks are hidden because the previous visit may have left either one showing.
  SetShown(SkinIconObject, false);
  SetShown(Coins, false);
  if (Platform::Animator* animator = Animator.Get()) animator->Play(LOCKED_IDLE_STATE);
}

void PrizeComponent::GoldRewarding(int amount) {
  if (Platform::UI::Text* text = CoinsCountText.Get()) text->text = std::to_string(amount);
  SetShown(Coins, true);
  if (Platform::Animator* animator = Animator.Get()) animator->Play(UNLOCK_STATE);
}

void PrizeComponent::SkinRewarding(const std::string& icon) {
  if (Platform::UI::Image* image = SkinIcon.Get()) image->sprite = icon;
  SetShown(SkinIconObject, true);
  if (Platform::Animator* animator = Animator.Get()) animator->Play(UNLOCK_STATE);
}

YEWFIELD_REGISTER_COMPONENT(PrizeComponent) {
  using P = PrizeComponent;
  type.Field("SkinIcon", &P::SkinIcon);
  type.Field("SkinIconObject", &P::SkinIconObject);
  type.Field("Coins", &P::Coins);
  type.Field("CoinsCountText", &P::CoinsCountText);
  type.Field("Button", &P::Button);
  type.Field("Animator", &P::Animator);
  type.Method("ClickToPrize_GUIAction", &P::ClickToPrize_GUIAction);
  type.Method("SetupAsDefault", &P::SetupAsDefault);
}

}  // namespace Brightwick::Casual::SDK

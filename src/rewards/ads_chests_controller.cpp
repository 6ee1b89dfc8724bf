/*
 * Runs the ads-chest prize from opening the window to paying the player. A completed ad makes
 * every entry drawable again, takes out owned skins, hands out ranges, draws one number and maps
 * it back to an entry; the window shows the prize and the game manager pays it. Used marks and
 * ranges live in Rewards and are rebuilt for each draw.
 */
#include "rewards/ads_chests_controller.h"

#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "ui/skins/skins_controller.h"

namespace Brightwick::Casual::SDK {

void AdsChestsController::OnAwake() {
  if (!Rewards.empty() || RewardsTable.empty()) return;
  // The table is copied, so the marks and ranges written during a draw stay in this object and do
  // not touch the loaded asset.
  if (std::shared_ptr<const ChestRewardTable> loaded = RewardsTable.Get()) Rewards = loaded->Rewards;
  else Platform::Log::Error("AdsChestsController: the prize table \"" + RewardsTable.path() + "\" cannot be read; no prizes");
}

AdsChestsWindowController* AdsChestsController::Window() {
  // The search, inactive objects included, runs again whenever the stored reference is not alive.
  if (!_adsChestsWindowController.Alive())
    _adsChestsWindowController = engine().FindObjectOfType<AdsChestsWindowController>(true);
  return _adsChestsWindowController.Get();
}

void AdsChestsController::ShowWindow() {
  if (AdsChestsWindowController* window = Window()) {
    window->Show();
    return;
  }
  // Without the window the level-complete flow must still go on.
  Platform::Log::Error("AdsChestsController: no AdsChestsWindowController in the scene; the chests are skipped");
  if (GameManager* manager = CurrentGameManager()) manager->AdsChestsWasClosed();
}

void AdsChestsController::OnRewardedSuccess() {
  // Paid before the buttons change and without needing the window, so a missing window does not
  // cost the player the prize.
  GenerateReward();
  if (AdsChestsWindowController* window = Window()) {
    window->ShowSkipButton(false);  // the prize is paid: the way on is tap to continue
    window->ShowTapToContinue(true);
  }
}

void AdsChestsController::OnRewardedFailure() {
  if (AdsChestsWindowController* window = Window()) window->Close();
}

// Only sets marks and never clears them, so GenerateReward resets the entries first. The marks
// must be in place before AssignRanges, because a used entry gets no share of the draw.
void AdsChestsController::InitializeChances() {
  Platform::Log::Info("InitializeChances");
  GameManager* manager = CurrentGameManager();
  for (ChestReward& reward : Rewards)
    if (reward.RewardType == RewardType::Skin && manager && manager->IsSkinUnlocked(reward.Value)) reward.MarkAsUsed();
  ChestRewardDraw::AssignRanges(Rewards);
}

void AdsChestsController::GenerateReward() {
  for (ChestReward& reward : Rewards) reward.Default();
  InitializeChances();
  GameManager* manager = CurrentGameManager();
  AdsChestsWindowController* window = Window();
  const ChestReward* won = nullptr;
  // With weights 3, 1 and 2 and the middle skin owned, the ranges are 0..2, unreachable and 3..4.
  // The span is 0..4, and a drawn 3 picks the third entry.
  if (std::optional<std::pair<int, int>> span = ChestRewardDraw::UnusedSpan(Rewards)) {
    int value = ChestRewardDraw::Uniform(span->first, span->second);
    Platform::Log::Info("Random value = " + std::to_string(value));
    // Points into Rewards, so the list must not be resized before the prize is paid.
    if (std::optional<size_t> entry = ChestRewardDraw::EntryAt(Rewards, value)) won = &Rewards[*entry];
  }
  if (!won) {
    // Nothing drawable: every entry is a skin the player owns.
    std::optional<size_t> fallback = ChestRewardDraw::SmallestGold(Rewards);
    // Without a coin entry the amount comes from the active config, or is 0 when there is no
    // manager. An empty Rewards list ends up here too.
    int coins = fallback ? Rewards[*fallback].Value : (manager ? manager->ActiveConfig().CoinsFromAds : 0);
    Platform::Log::Warning("AdsChestsController: nothing drawable is left; the ad pays " +
                           std::string(fallback ? "the smallest coin prize, " : "the free-coins amount (the table has no coin prize), ") +
                           std::to_string(coins));
    if (window) window->RewardGold(coins);
    if (manager) manager->IncreaseCoinsAndSave(coins);
    return;
  }
  if (won->RewardType == RewardType::Skin) {
    // The icon only feeds the window; the skin is unlocked even when no skins controller exists.
    std::string icon = SkinsController::InstanceExist() ? SkinsController::Instance()->GetIconForSkin(won->Value) : std::string();
    if (window) window->RewardSkin(icon);
    if (manager) manager->UnlockSkin(won->Value, false);
    return;
  }
  if (window) window->RewardGold(won->Value);
  if (manager) manager->IncreaseCoinsAndSave(won->Value);
}

YEWFIELD_REGISTER_COMPONENT(AdsChestsController) {
  using A = AdsChestsController;
  type.Field("Rewards", &A::Rewards);
  type.Field("RewardsTable", &A::RewardsTable);
  type.Field("_adsChestsWindowController", &A::_adsChestsWindowController);
  type.Method("ShowWindow", &A::ShowWindow);
  type.Method("OnRewardedSuccess", &A::OnRewardedSuccess);
  type.Method("OnRewardedFailure", &A::OnRewardedFailure);
}

}  // namespace Brightwick::Casual::SDK

/*
 * Runs a visit to the prize machine, from choosing the skin on offer to paying each opened chest.
 * ShowPrizeMachine prepares the prizes and opens the window; after that each tapped chest passes
 * through UseKeyForReward, which spends a key, draws a number over the weighted ranges and pays
 * what it hits. The game manager holds the key counts and the coins, while this class keeps the
 * visit's counters and the active chest. Display changes go through the window, which is looked up
 * at each use and may be absent.
 */
#include "rewards/prize_machine_controller.h"

#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/type_registry.h"
#include "ui/skins/skins_controller.h"

namespace Brightwick::Casual::SDK {

namespace {


std::string SkinIcon(int skinIndex) {
  return SkinsController::InstanceExist() ? SkinsController::Instance()->GetIconForSkin(skinIndex) : std::string();
}

// An empty list in the template takes the designer table; a table that cannot be read leaves
// the list empty (the reader has logged why) and the draw falls back.
void FillFromTable(std::vector<ChestReward>& rewards, const Platform::AssetRef<ChestRewardTable>& table, const char* who) {
  // Prizes set in the template win over the table, and an empty table path means no table was
  // asked for, so neither case is an error.
  if (!rewards.empty() || table.empty()) return;
  if (std::shared_ptr<const ChestRewardTable> loaded = table.Get()) rewards = loaded->Rewards;
  else Platform::Log::Error(std::string(who) + ": the prize table \"" + table.path() + "\" cannot be read; no prizes");
}

}  // namespace

void PrizeMachineController::OnAwake() { FillFromTable(Rewards, RewardsTable, "PrizeMachineController"); }

PrizeMachineWindowController* PrizeMachineController::Window() {
  // Searches the scene again whenever the stored window is missing or has been destroyed, then
  // keeps the result for later calls.
  if (!_prizeMachineWindowController.Alive())
    _prizeMachineWindowController = engine().FindObjectOfType<PrizeMachineWindowController>(true);
  return _prizeMachineWindowController.Get();
}

void PrizeMachineController::ShowPrizeMachine() {
  for (ChestReward& reward : Rewards) reward.Default();
  _indexSkinForReward = SkinsController::InstanceExist() ? SkinsController::Instance()->RequestRandomSkinIndexForChest()
                                                         : std::nullopt;
  // Must follow the reset loop, which would otherwise clear this mark. The empty check keeps the
  // random index from reaching into an empty list.
  if (_indexSkinForReward && !Rewards.empty())
    Rewards[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(Rewards.size())))].MarkAsUsed();
  SetupSkinRewardIcon(_indexSkinForReward);
  ShowWindow();
}

void PrizeMachineController::ShowWindow() {
  StopAllTasks();  // a key offer still waiting from an earlier visit never reaches this one
  _openedChests = 0;
  _skinWasRewarded = false;
  _rewardedAdsShownCount = 0;
  if (PrizeMachineWindowController* window = Window()) {
    window->Show();
    return;
  }
  // Without the window the level-complete flow must still go on.
  Platform::Log::Error("PrizeMachineController: no PrizeMachineWindowController in the scene; the visit ends at once");
  if (GameManager* manager = CurrentGameManager()) manager->PrizeMachineWasClosed();
}

// No skin is passed on as an empty icon name, which makes the window hide its skin picture.
void PrizeMachineController::SetupSkinRewardIcon(std::optional<int> skinIndex) {
  if (PrizeMachineWindowController* window = Window()) window->SetupSkinRewardIcon(skinIndex ? SkinIcon(*skinIndex) : std::string());
}

// The order matters. The ranges must exist before the draw, the active chest must be set before
// DecreaseProgressBar hands it to the waiting task, and CheckKeys must see the counts after the
// key and the chest are used. The UI stays locked until CheckKeys finds both a key and a closed
// chest left.
void PrizeMachineController::UseKeyForReward(PrizeComponent& chest) {
  InitializeChances();
  if (PrizeMachineWindowController* window = Window()) window->LockUi(true);
  _activePrizeComponent = &chest;
  DecreaseProgressBar();
  GenerateReward();
  CheckKeys();
}

void PrizeMachineController::InitializeChances() {
  Platform::Log::Info("InitializeChances");
  int top = ChestRewardDraw::AssignRanges(Rewards);
  GameManager* manager = CurrentGameManager();
  int weightForSkin = manager ? manager->ActiveConfig().WeightForSkin : 0;
  // The skin's range sits directly above the coin ranges. If AssignRanges returns 99 and
  // WeightForSkin is 10, it runs from 100 to 109, ten values. A weight of 0 gives 100 to 99, an
  // empty range.
  _minimalChanceForSkin = top + 1;
  _maximalChanceForSkin = top + weightForSkin;
}

void PrizeMachineController::DecreaseProgressBar() {
  GameManager* manager = CurrentGameManager();
  if (!manager) return;
  Platform::Log::Info("Keys count: " + std::to_string(manager->KeysCount));
  // One key per chest, ordinary keys first: with 1 ordinary and 3 ad keys, the first chest leaves
  // 0 and 3.
  if (manager->KeysCount > 0) manager->DecreaseKeys();
  else if (manager->AdsKeysCount > 0) manager->DecreaseAdsKeys();
  UpdateProgressBarValue();
  if (manager->KeysCount == 0 && manager->AdsKeysCount == 0) {
    // The counter rises when a video completes, not when it is offered. With a limit of 1, the
    // first time the keys run out brings the offer and the second brings the tap-to-continue
    // caption.
    if (_rewardedAdsShownCount < manager->ActiveConfig().RewardedAdsCount && RewardedAdsIsAvailable()) {
      if (PrizeMachineWindowController* window = Window()) window->ShowKeysSpent();
      StartTask(SwitchMainToAdsOncePrizeShown(_activePrizeComponent));
    } else
      ShowTapToContinue();
  }
}

Platform::Task PrizeMachineController::SwitchMainToAdsOncePrizeShown(Platform::Ref<PrizeComponent> chest) {
  co_await Platform::NextFrame();  // the draw that follows plays the chest's unlock
  co_await Platform::WaitUntil([chest] {
    PrizeComponent* c = chest.Get();
    Platform::Animator* animator = c ? c->Animator.Get() : nullptr;
    // A destroyed chest or a missing animator counts as finished; otherwise the wait would never
    // end and the key offer would not appear.
    return !animator || !animator->IsInState(PrizeComponent::UNLOCK_STATE);
  });
  co_await Platform::WaitSeconds(PRIZE_SHOWN_SECONDS);
  SwitchMainToAds();
}

void PrizeMachineController::GenerateReward() {
  bool skinPending = _indexSkinForReward.has_value() && !_skinWasRewarded;
  std::optional<std::pair<int, int>> span = ChestRewardDraw::UnusedSpan(Rewards);
  // The lower bound is the start of the unused coin prizes, and a pending skin stretches the upper
  // bound to the end of its own range. With unused coins at 20 to 99 and the skin at 100 to 109,
  // the draw covers 20 to 109, or 20 to 99 once the skin is gone. With neither, the bounds are 0
  // and -1, which leads to the fallback.
  int min = span ? span->first : 0;
  int max = skinPending ? _maximalChanceForSkin : (span ? span->second : -1);
  if (max < min) {
    // Nothing drawable: every coin prize is used and no skin range is left to hit.
    std::optional<size_t> fallback = ChestRewardDraw::SmallestGold(Rewards);
    if (!fallback) {
      Platform::Log::Error("PrizeMachineController: nothing to draw and no coin prize in Rewards; the chest stays empty");
      // The chest counts as opened even without a prize, so CheckKeys does not wait for it.
      _openedChests += 1;
      return;
    }
    Platform::Log::Warning("PrizeMachineController: nothing drawable is left; the chest pays the smallest coin prize, " +
                           std::to_string(Rewards[*fallback].Value));
    GoldRewarding(Rewards[*fallback]);
    return;
  }
  int value = ChestRewardDraw::Uniform(min, max);
  Platform::Log::Info("Random value = " + std::to_string(value));
  // Continuing that example, 105 falls in the skin's range and pays the skin, while 60 goes to the
  // coin entry that covers it.
  if (skinPending && value >= _minimalChanceForSkin) {
    SkinRewarding();
    return;
  }
  if (std::optional<size_t> entry = ChestRewardDraw::EntryAt(Rewards, value)) GoldRewarding(Rewards[*entry]);
}

void PrizeMachineController::SkinRewarding() {
  if (!_indexSkinForReward) return;
  int skin = *_indexSkinForReward;
  Platform::Log::Info("SkinRewarding " + std::to_string(skin));
  if (PrizeComponent* chest = _activePrizeComponent.Get()) chest->SkinRewarding(SkinIcon(skin));
  if (GameManager* manager = CurrentGameManager()) manager->UnlockSkin(skin, true);
  // Later chests of this visit see no pending skin and draw from coins alone, although
  // _indexSkinForReward keeps its value.
  _skinWasRewarded = true;
  _openedChests += 1;
}

void PrizeMachineController::GoldRewarding(ChestReward& reward) {
  Platform::Log::Info("GoldRewarding " + std::to_string(reward.Value));
  // Takes this prize out of the following draws. The fallback may pass in an entry that is already
  // used, so the same amount can be paid more than once.
  reward.MarkAsUsed();
  PrizeComponent* chest = _activePrizeComponent.Get();
  if (chest) chest->GoldRewarding(reward.Value);
  if (GameManager* manager = CurrentGameManager()) {
    // The delayed variant needs the chest's transform as the starting point for the coins. If the
    // chest is gone, the coins are still paid, by the variant without one.
    if (chest) manager->IncreaseCoinsAndSaveDelayed(reward.Value, chest->GetTransform());
    else manager->IncreaseCoinsAndSave(reward.Value);
  }
  _openedChests += 1;
}

void PrizeMachineController::CheckKeys() {
  PrizeMachineWindowController* window = Window();
  GameManager* manager = CurrentGameManager();
  if (!window || !manager) return;
  bool chestsLeft = _openedChests < window->GetPrizeCount();
  bool keysLeft = manager->KeysCount > 0 || manager->AdsKeysCount > 0;
  // With no keys left neither branch runs: DecreaseProgressBar has already chosen between the key
  // offer and the caption, and the lock stays on.
  if (chestsLeft && keysLeft) window->LockUi(false);
  // Every chest open while keys remain: the caption says tap to continue, or nothing would.
  else if (!chestsLeft && keysLeft) window->ShowTapToContinue();
}

// Counts the video towards the visit's limit, then lifts the lock that the last key left in place,
// so the remaining chests can be tapped.
void PrizeMachineController::OnRewardedSuccess() {
  _rewardedAdsShownCount += 1;
  if (PrizeMachineWindowController* window = Window()) {
    window->LockUi(false);
    window->SwitchAdsToMain();
  }
}

void PrizeMachineController::OnRewardedFailure() {
  if (PrizeMachineWindowController* window = Window()) window->Close();
}

// Used both for deciding whether to offer keys and by the window's video button. A missing manager
// counts as no video.
bool PrizeMachineController::RewardedAdsIsAvailable() const {
  GameManager* manager = CurrentGameManager();
  return _enabledAds && manager && manager->AdsIsAvailable();
}

void PrizeMachineController::SwitchMainToAds() {
  if (PrizeMachineWindowController* window = Window()) window->SwitchMainToAds();
}

void PrizeMachineController::ShowTapToContinue() {
  if (PrizeMachineWindowController* window = Window()) window->ShowTapToContinue();
}

void PrizeMachineController::UpdateProgressBarValue() {
  if (PrizeMachineWindowController* window = Window()) window->DecreaseProgressBarValue();
}

// The visit's counters and the active chest are not registered; ShowWindow and UseKeyForReward set
// them at run time.
YEWFIELD_REGISTER_COMPONENT(PrizeMachineController) {
  using P = PrizeMachineController;
  type.Field("_enabledAds", &P::_enabledAds);
  type.Field("Rewards", &P::Rewards);
  type.Field("RewardsTable", &P::RewardsTable);
  type.Field("_prizeMachineWindowController", &P::_prizeMachineWindowController);
  type.Method("ShowPrizeMachine", &P::ShowPrizeMachine);
  type.Method("OnRewardedSuccess", &P::OnRewardedSuccess);
  type.Method("OnRewardedFailure", &P::OnRewardedFailure);
}

}  // namespace Brightwick::Casual::SDK

#pragma once
// PrizeMachineController: the prize machine. A visit (ShowPrizeMachine) offers a grid of closed
// chests; each key the player holds opens one chest of their choice. A chest holds coins drawn
// by weight from `Rewards`, or, at most once per visit, a tool skin the player does not own yet
// (its weight is the configuration's WeightForSkin; it takes the place of one coin prize chosen
// at random). When the keys run out the player may refill them with a rewarded ad (at most
// RewardedAdsCount times a visit, when `_enabledAds`) or leave. A scene singleton.
//
// The coin prizes are editor-set: `Rewards` in the template, or, when that list is empty, the
// table named by "RewardsTable" (resources/config/rewards/prize_machine_rewards.json).
//
// The last key's chest stays in view: the switch to the key offer, which hides the chests, waits
// until that chest has played its unlock and its prize has been on show PRIZE_SHOWN_SECONDS, as
// every other chest's prize is.
//
// When nothing drawable is left (every coin prize used and no skin to draw) a chest pays the
// smallest coin prize of the table, with one warning, so a key never buys nothing.
//
// Template fields: "_enabledAds", "Rewards", "RewardsTable", "_prizeMachineWindowController".
// Methods by name: "ShowPrizeMachine", "OnRewardedSuccess", "OnRewardedFailure".

#include <optional>
#include <string>
#include <vector>

#include "core/generic_mb_singletone.h"
#include "platform/object.h"
#include "platform/task.h"
#include "platform/resources/assets.h"
#include "rewards/chest_reward.h"
#include "rewards/prize_component.h"
#include "rewards/prize_machine_window_controller.h"

namespace Brightwick::Casual::SDK {

class PrizeMachineController : public GenericMBSingletone<PrizeMachineController> {
 public:
  static constexpr const char* DEFAULT_REWARDS_TABLE = "config/rewards/prize_machine_rewards";
  static constexpr float PRIZE_SHOWN_SECONDS = 1.0f;  // an opened chest's prize in view before the key offer

  bool _enabledAds = true;
  std::vector<ChestReward> Rewards;                      // the coin prizes
  Platform::AssetRef<ChestRewardTable> RewardsTable{DEFAULT_REWARDS_TABLE};  // fills an empty Rewards
  int _minimalChanceForSkin = 0;
  int _maximalChanceForSkin = 0;
  std::optional<int> _indexSkinForReward;                // the skin of this visit, if any
  int _openedChests = 0;
  bool _skinWasRewarded = false;
  int _rewardedAdsShownCount = 0;
  Platform::Ref<PrizeMachineWindowController> _prizeMachineWindowController;
  Platform::Ref<PrizeComponent> _activePrizeComponent;

  // Opens a visit: prizes reset, a skin asked for, the window shown.
  void ShowPrizeMachine();
  // A chest was tapped: one key spent, one prize drawn and paid.
  void UseKeyForReward(PrizeComponent& chest);
  // The key-refill ad completed (the game manager has refilled the ad keys).
  void OnRewardedSuccess();
  // The key-refill ad is given up: the window closes.
  void OnRewardedFailure();
  bool RewardedAdsIsAvailable() const;

  void InitializeChances();
  void GenerateReward();
  void DecreaseProgressBar();
  void SkinRewarding();
  void GoldRewarding(ChestReward& reward);
  void CheckKeys();
  void SetupSkinRewardIcon(std::optional<int> skinIndex);
  void ShowWindow();
  void SwitchMainToAds();
  void ShowTapToContinue();
  void UpdateProgressBarValue();

  // The window: the stored one, else the first in the scene (also inactive); null without one.
  PrizeMachineWindowController* Window();

 protected:
  void OnAwake() override;

 private:
  // SwitchMainToAds once the active chest has finished its unlock and shown its prize.
  Platform::Task SwitchMainToAdsOncePrizeShown(Platform::Ref<PrizeComponent> chest);
};

}  // namespace Brightwick::Casual::SDK

#pragma once
// AdsChestsController: on some completed levels one rewarded ad buys one prize drawn by weight
// from `Rewards`, a table mixing coin amounts and tool skins. Skins the player already owns are
// taken out before each draw. A scene singleton.
//
// The table is editor-set: `Rewards` in the template, or, when that list is empty, the table
// named by "RewardsTable" (resources/config/rewards/ads_chests_rewards.json). When nothing
// drawable is left (every entry a skin the player owns) the ad pays the smallest coin prize of
// the table, with one warning.
//
// Template fields: "Rewards", "RewardsTable", "_adsChestsWindowController".
// Methods by name: "ShowWindow", "OnRewardedSuccess", "OnRewardedFailure".

#include <vector>

#include "core/generic_mb_singletone.h"
#include "platform/object.h"
#include "platform/resources/assets.h"
#include "rewards/ads_chests_window_controller.h"
#include "rewards/chest_reward.h"

namespace Brightwick::Casual::SDK {

class AdsChestsController : public GenericMBSingletone<AdsChestsController> {
 public:
  static constexpr const char* DEFAULT_REWARDS_TABLE = "config/rewards/ads_chests_rewards";

  std::vector<ChestReward> Rewards;
  Platform::AssetRef<ChestRewardTable> RewardsTable{DEFAULT_REWARDS_TABLE};  // fills an empty Rewards
  Platform::Ref<AdsChestsWindowController> _adsChestsWindowController;

  void ShowWindow();
  // The ad completed: one prize drawn and paid, then the tap-to-continue button.
  void OnRewardedSuccess();
  void OnRewardedFailure();
  void InitializeChances();
  void GenerateReward();

  // The window: the stored one, else the first in the scene (also inactive); null without one.
  AdsChestsWindowController* Window();

 protected:
  void OnAwake() override;
};

}  // namespace Brightwick::Casual::SDK

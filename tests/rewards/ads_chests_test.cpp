// The ads chests: skins the player owns are out of the draw, the chances follow the weights,
// a skin won is owned but not equipped, the skip button comes 2 s after the window, and a
// table with nothing drawable left still pays coins.

#include <map>

#include "rewards/rewards_world.h"

namespace rewards_test {
namespace {

using Platform::LogLevel;
using Platform::PlayerPrefs;

constexpr const char* kAdsChestsWindow = "AdsChestsWindow";

// Prize of one draw: a coin value, or 1000 + the skin index.
std::map<int, int> DrawMany(RewardsWorld& w, int draws, const std::vector<int>& owned) {
  std::map<int, int> counts;
  for (int i = 0; i < draws; ++i) {
    // The owned list is reset before each draw. Otherwise a skin won once would leave the draw and
    // shift the chances of all later ones.
    w.manager->UnlockedSkins = owned;
    int coins = PlayerPrefs::GetInt(GameManager::COINS_COUNT, 0);
    w.chests->GenerateReward();
    // Coins pile up over the draws, so the prize is the difference in the saved count and not the
    // count itself.
    int paid = PlayerPrefs::GetInt(GameManager::COINS_COUNT, 0) - coins;
    if (paid > 0) {
      ++counts[paid];
      continue;
    }
    // No coins were paid, so the prize is a skin that is now unlocked but was not in the owned
    // list: skin 31 is counted under 1031. Coin prizes must stay at or below 1000 to keep clear of
    // the skin keys.
    for (int skin : w.manager->UnlockedSkins)
      if (std::find(owned.begin(), owned.end(), skin) == owned.end()) ++counts[1000 + skin];
  }
  return counts;
}

TEST(AdsChestsDraw, OwnedSkinsAreTakenOutAndTheRestFollowTheWeights) {
  struct Row {
    const char* name;
    std::vector<int> owned;
    std::map<int, double> chances;  // coin value or 1000 + skin -> chance
  };
  // Gold 100 (1), skin 30 (1), skin 31 (2).
  const Row rows[] = {
      {"nothing owned: weights 1, 1, 2", {10}, {{100, 0.25}, {1030, 0.25}, {1031, 0.5}}},
      {"skin 31 owned", {10, 31}, {{100, 0.5}, {1030, 0.5}, {1031, 0}}},
      {"every skin owned: only coins", {10, 30, 31}, {{100, 1}, {1030, 0}, {1031, 0}}},
  };
  constexpr int kDraws = 4000;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RewardsWorld w;
    // With nothing owned the weights add up to 4, so 4000 draws should give about 1000, 1000 and
    // 2000. With skin 31 owned the sum is 2, leaving about 2000 each for the coins and skin 30.
    w.chests->Rewards = {CoinPrizes({{100, 1}})[0], SkinPrize(30, 1), SkinPrize(31, 2)};
    // The fixed seed makes the counts repeatable, and setting it inside the loop means that no row
    // depends on the draws of the one before.
    Platform::Random::InitState(11);
    std::map<int, int> counts = DrawMany(w, kDraws, row.owned);
    int total = 0;
    for (auto [prize, chance] : row.chances) {
      // Looking up a prize that never came up inserts a zero, which is what rows with chance 0
      // expect.
      total += counts[prize];
      EXPECT_NEAR(counts[prize], kDraws * chance, Tolerance(kDraws, chance) + 0.5) << "prize " << prize;
    }
    // A draw that paid nothing, or paid something not listed in the row, would make the total fall
    // short of 4000.
    EXPECT_EQ(total, kDraws);
    EXPECT_EQ(w.log.Count(LogLevel::Error, "Requested skin is already unlocked"), 0);
  }
}

TEST(AdsChestsDraw, ASkinWonIsOwnedButTheCurrentSkinStays) {
  RewardsWorld w;
  w.chests->Rewards = {SkinPrize(30, 1)};
  // The current skin is set to one other than the prize, so a wrongly equipped skin 30 would be
  // noticed.
  w.manager->CurrentSkin = 11;
  w.chests->GenerateReward();
  EXPECT_TRUE(w.manager->IsSkinUnlocked(30));
  EXPECT_EQ(w.manager->CurrentSkin, 11);
  EXPECT_TRUE(w.Shown("AdsChestsWindow/Panel/Prize/Skin"));
  EXPECT_FALSE(w.Shown("AdsChestsWindow/Panel/Prize/Coins"));
  EXPECT_EQ(w.Find("AdsChestsWindow/Panel/Prize/Skin/Icon").GetComponent<Platform::UI::Image>()->sprite,
            "skins/icons/skin_30_unlocked");
}

TEST(AdsChestsDraw, NothingDrawableLeftPaysCoinsWithOneWarning) {
  struct Row {
    const char* name;
    std::vector<ChestReward> rewards;
    int coins;
  };
  const Row rows[] = {
      {"only owned skins: the free-coins amount", {SkinPrize(30, 1), SkinPrize(31, 1)}, 100},
      {"an empty table: the free-coins amount", {}, 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The amount is set explicitly so that the expected 100 does not depend on the default
    // configuration.
    RewardsWorld w({[](CommonGameConfig& c) { c.CoinsFromAds = 100; }});
    w.chests->Rewards = row.rewards;
    // Both skins of the first row are owned here, which leaves that table without a prize. The
    // second row has none to begin with.
    w.manager->UnlockedSkins = {10, 30, 31};
    w.chests->GenerateReward();
    EXPECT_EQ(w.log.Count(LogLevel::Warning, "nothing drawable is left"), 1);
    EXPECT_EQ(w.manager->CoinsCount, row.coins);
    EXPECT_EQ(w.TextAt("AdsChestsWindow/Panel/Prize/Coins/Count"), std::to_string(row.coins));
  }
}

TEST(AdsChestsWindow, SkipComesTwoSecondsAfterTheWindowAndClosesItWithoutAPrizeUntilTheNextTime) {
  // The second value switches the ads on. The last test leaves it out and so runs without any
  // video.
  RewardsWorld w({{}, true});
  w.gui->ShowHideMainScreen(false);  // as after a level
  w.manager->KeysCount = 1;          // too few for the prize machine
  w.chests->ShowWindow();
  w.Tick();
  EXPECT_TRUE(w.AnimatorAt(kAdsChestsWindow).IsInState("ShowWindow"));
  EXPECT_TRUE(w.Shown("AdsChestsWindow/Panel/AdsButton"));
  // The two runs check either side of the 2 s mark: no button after 1.9 s, and a button once 2.1 s
  // have passed.
  w.RunSeconds(1.9);
  EXPECT_FALSE(w.Shown("AdsChestsWindow/Panel/Skip"));
  w.RunSeconds(0.2);
  ASSERT_TRUE(w.Shown("AdsChestsWindow/Panel/Skip"));
  w.Click("AdsChestsWindow/Panel/Skip");
  EXPECT_TRUE(w.AnimatorAt(kAdsChestsWindow).IsInState("HideWindow"));
  EXPECT_FALSE(w.Shown("AdsChestsWindow/Panel/Skip"));
  EXPECT_EQ(w.manager->CoinsCount, 0);
  EXPECT_TRUE(w.AnimatorAt("MainScreen").IsInState("ShowWindow")) << "no prize machine: the after-level screens finish";

  // A later level offers the chests again.
  w.Tick(30);
  w.chests->ShowWindow();
  w.Tick();
  EXPECT_TRUE(w.AnimatorAt(kAdsChestsWindow).IsInState("ShowWindow"));
  EXPECT_TRUE(w.Shown("AdsChestsWindow/Panel/AdsButton"));
  EXPECT_FALSE(w.Shown("AdsChestsWindow/Panel/Skip"));
}

TEST(AdsChestsWindow, AVideoWatchedPaysOnePrizeAndOffersTheWayOn) {
  RewardsWorld w({{}, true});
  // With a single prize in the table the draw has one possible outcome, so the test needs no seed.
  w.chests->Rewards = CoinPrizes({{150, 1}});
  w.chests->ShowWindow();
  w.Tick(30);
  w.Click("AdsChestsWindow/Panel/AdsButton");
  EXPECT_FALSE(w.Shown("AdsChestsWindow/Panel/AdsButton")) << "one video per window";
  EXPECT_FALSE(w.Shown("AdsChestsWindow/Panel/Skip"));
  w.RunSeconds(10);  // the video runs its countdown and closes itself
  // The prize must arrive both in the running game and in the saved preferences, which are checked
  // separately.
  EXPECT_EQ(w.manager->CoinsCount, 150);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT, 0), 150);
  EXPECT_EQ(w.TextAt("AdsChestsWindow/Panel/Prize/Coins/Count"), "150");
  EXPECT_FALSE(w.Shown("AdsChestsWindow/Panel/Skip")) << "the skip button stays away once the video was asked for";
  // With neither the ads nor the skip button left, this is the way out of the window, so the test
  // stops here if it is missing.
  ASSERT_TRUE(w.Shown("AdsChestsWindow/Panel/TapToContinue"));
  w.Click("AdsChestsWindow/Panel/TapToContinue");
  EXPECT_TRUE(w.AnimatorAt(kAdsChestsWindow).IsInState("HideWindow"));
}

TEST(AdsChestsWindow, NoVideoAtThePressClosesTheWindowSoThePlayerIsNeverStuck) {
  RewardsWorld w;  // no ad network: no video is ever available
  w.chests->ShowWindow();
  w.Tick(30);
  // The ads button is pressed although no video can play. The window must then close by itself,
  // pay nothing and leave exactly one warning.
  w.Click("AdsChestsWindow/Panel/AdsButton");
  EXPECT_TRUE(w.AnimatorAt(kAdsChestsWindow).IsInState("HideWindow"));
  EXPECT_EQ(w.log.Count(LogLevel::Warning, "no rewarded video can be shown"), 1);
  EXPECT_EQ(w.manager->CoinsCount, 0);
}

}  // namespace
}  // namespace rewards_test

// The prize machine: the weighted draw's chances (seeded, within statistical bounds), the skin
// that takes one prize's place, key spending and what the window offers when the keys run out,
// the fallback when nothing drawable is left, and a visit played by touch.

#include <map>
#include <optional>

#include "platform/physics/box_collider.h"
#include "platform/ui/canvas_group.h"
#include "rewards/collectible_key_component.h"
#include "rewards/rewards_world.h"

namespace rewards_test {
namespace {

using Platform::LogLevel;
using Platform::PlayerPrefs;

// Object paths in the scene, not asset paths; the chests below are numbered from 0.
constexpr const char* kPrizeMachineWindow = "PrizeMachineWindow";
constexpr const char* kChest0 = "PrizeMachineWindow/Panel/MainGroup/Chests/Chest0";

// The result is dereferenced without a check, so `i` must name a chest the window has.
PrizeComponent& ChestAt(RewardsWorld& w, int i) {
  return *w.Find(std::string(kPrizeMachineWindow) + "/Panel/MainGroup/Chests/Chest" + std::to_string(i)).GetComponent<PrizeComponent>();
}

// One chest drawn from a fresh list each time: which coin value it paid, or -1 for the skin.
std::map<int, int> DrawMany(RewardsWorld& w, int draws, std::optional<int> skin) {
  // Sets the controller's fields directly instead of starting a visit, so that each draw begins
  // from the same list and the caller decides which skin, if any, is on offer.
  std::map<int, int> counts;
  PrizeComponent& chest = ChestAt(w, 0);
  for (int i = 0; i < draws; ++i) {
    for (ChestReward& r : w.prize->Rewards) r.Default();
    w.prize->_indexSkinForReward = skin;
    w.prize->_skinWasRewarded = false;
    w.prize->_activePrizeComponent = &chest;
    // The skin is taken away again before each draw; otherwise the first win would leave it owned
    // for all the draws after it.
    w.manager->UnlockedSkins = {GameManager::DEFAULT_SKIN};
    // The chances are built from the prizes still unused and the pending skin, so this comes after
    // the resets above and before the draw that reads them.
    w.prize->InitializeChances();
    w.prize->GenerateReward();
    // A won skin is counted under -1, which no coin prize can have as its value, and the coin list
    // is then skipped.
    if (w.prize->_skinWasRewarded) {
      ++counts[-1];
      continue;
    }
    // Every used entry is counted, not just the first, so a draw that marked two prizes would push
    // the total above the number of draws.
    for (const ChestReward& r : w.prize->Rewards)
      if (r.AlreadyUsed) ++counts[r.Value];
  }
  return counts;
}

TEST(PrizeMachineDraw, ChancesFollowTheWeights) {
  struct Row {
    const char* name;
    std::vector<ChestReward> rewards;
    int weightForSkin;
    std::optional<int> skin;
    std::map<int, double> chances;  // coin value (-1: the skin) -> chance
  };
  // A chance is the weight over the sum of all weights still in play, the skin's included: a skin
  // of 2 beside coins of 1 and 1 gets 2/4. In the last row the skin adds nothing to the sum, which
  // leaves the coins 3/4 and 1/4.
  const Row rows[] = {
      {"three equal weights", CoinPrizes({{10, 1}, {20, 1}, {30, 1}}), 0, std::nullopt,
       {{10, 1.0 / 3}, {20, 1.0 / 3}, {30, 1.0 / 3}}},
      {"weights 1, 1, 2", CoinPrizes({{10, 1}, {20, 1}, {30, 2}}), 0, std::nullopt, {{10, 0.25}, {20, 0.25}, {30, 0.5}}},
      {"a skin of weight 2 above coins of 1 and 1", CoinPrizes({{10, 1}, {20, 1}}), 2, 20,
       {{10, 0.25}, {20, 0.25}, {-1, 0.5}}},
      {"a skin of weight 0 is never drawn while coins remain", CoinPrizes({{10, 3}, {20, 1}}), 0, 20,
       {{10, 0.75}, {20, 0.25}, {-1, 0}}},
  };
  constexpr int kDraws = 4000;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RewardsWorld w({[&](CommonGameConfig& c) { c.WeightForSkin = row.weightForSkin; }});
    w.prize->Rewards = row.rewards;
    // Seeded after the world is built and right before the draws, so each row repeats the same
    // sequence from run to run.
    Platform::Random::InitState(7);
    std::map<int, int> counts = DrawMany(w, kDraws, row.skin);
    int total = 0;
    for (auto [value, chance] : row.chances) {
      total += counts[value];
      // A chance of 0.25 expects 1000 of the 4000 draws. A prize that never came up is read as 0,
      // since looking it up in the map creates the entry.
      EXPECT_NEAR(counts[value], kDraws * chance, Tolerance(kDraws, chance) + 0.5) << "prize " << value;
    }
    // Only the listed prizes are summed, so a draw that paid something else or nothing would make
    // the total fall short.
    EXPECT_EQ(total, kDraws) << "every draw paid exactly one prize of the list";
  }
}

TEST(PrizeMachineDraw, OnceTheSkinIsWonItIsNeverDrawnAgain) {
  RewardsWorld w({[](CommonGameConfig& c) { c.WeightForSkin = 1; }});
  w.prize->Rewards = CoinPrizes({{10, 1}, {20, 1}, {30, 1}});
  // With all the coins out of play the skin is the only candidate, so the first draw wins it
  // whatever the random numbers are.
  for (ChestReward& r : w.prize->Rewards) r.MarkAsUsed();
  w.prize->_indexSkinForReward = 20;
  w.prize->_activePrizeComponent = &ChestAt(w, 0);
  w.prize->InitializeChances();
  w.prize->GenerateReward();
  EXPECT_TRUE(w.prize->_skinWasRewarded) << "every coin prize used: the skin is all that is left";
  EXPECT_TRUE(w.manager->IsSkinUnlocked(20));
  EXPECT_EQ(w.manager->CurrentSkin, 20) << "a skin won here is equipped";

  // Unlike DrawMany, this loop leaves the skin's fields alone: the record of the win is what must
  // keep it out. Were it still in, its weight of 1 beside three coins would give it a quarter of
  // the draws, and missing it 200 times in a row would be all but impossible.
  for (int i = 0; i < 200; ++i) {
    for (ChestReward& r : w.prize->Rewards) r.Default();
    w.prize->InitializeChances();
    w.prize->GenerateReward();
  }
  // The single entry comes from the first draw; the 200 that follow add none and never try to
  // unlock the skin again.
  EXPECT_EQ(w.log.Count(LogLevel::Info, "SkinRewarding"), 1);
  EXPECT_EQ(w.log.Count(LogLevel::Error, "Requested skin is already unlocked"), 0);
}

TEST(PrizeMachineDraw, NothingDrawableLeftPaysTheSmallestCoinPrizeWithOneWarning) {
  struct Row {
    const char* name;
    std::optional<int> skin;
    int weightForSkin;
  };
  // Two ways to have nothing to draw: no skin at all, whose weight of 5 then must not count, and a
  // skin that is pending but weighs 0.
  const Row rows[] = {{"no skin offered", std::nullopt, 5}, {"a skin of weight 0 pending", 20, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RewardsWorld w({[&](CommonGameConfig& c) { c.WeightForSkin = row.weightForSkin; }});
    // The smallest prize stands in the middle, so a fallback that simply took the first or the
    // last entry would fail.
    w.prize->Rewards = CoinPrizes({{50, 1}, {25, 4}, {100, 1}});
    for (ChestReward& r : w.prize->Rewards) r.MarkAsUsed();
    w.prize->_indexSkinForReward = row.skin;
    PrizeComponent& chest = ChestAt(w, 0);
    w.prize->_activePrizeComponent = &chest;
    int openedBefore = w.prize->_openedChests;
    w.prize->InitializeChances();
    w.prize->GenerateReward();
    EXPECT_EQ(w.log.Count(LogLevel::Warning, "nothing drawable is left"), 1);
    // The fallback is a full payment: the chest shows the amount, the coins are saved, and the
    // chest counts as opened.
    EXPECT_EQ(w.TextAt(std::string(kChest0) + "/Coins/Count"), "25");
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT, 0), 25);
    EXPECT_EQ(w.prize->_openedChests, openedBefore + 1);
    EXPECT_FALSE(w.prize->_skinWasRewarded);
  }
}

TEST(PrizeMachineVisit, ASkinOfferedTakesOnePrizesPlaceAndIsShownOnTheWindow) {
  RewardsWorld w({[](CommonGameConfig& c) { c.WeightForSkin = 10; }});
  w.manager->KeysCount = 3;
  // Fixes which skin is offered and which prize gives way to it; the checks below accept any valid
  // choice.
  Platform::Random::InitState(3);
  w.prize->ShowPrizeMachine();
  w.Tick(30);
  ASSERT_TRUE(w.prize->_indexSkinForReward.has_value()) << "no prize-machine skin is owned yet";
  int skin = *w.prize->_indexSkinForReward;
  EXPECT_GE(skin, 20);
  EXPECT_LE(skin, 22);
  // The entry set aside is marked as used before any chest is opened, so the skin replaces a prize
  // instead of adding one.
  int used = 0;
  for (const ChestReward& r : w.prize->Rewards) used += r.AlreadyUsed;
  EXPECT_EQ(used, 1);
  EXPECT_TRUE(w.Shown("PrizeMachineWindow/Panel/MainGroup/SkinReward"));
  auto* icon = w.Find("PrizeMachineWindow/Panel/MainGroup/SkinReward/Icon").GetComponent<Platform::UI::Image>();
  EXPECT_EQ(icon->sprite, "skins/icons/skin_" + std::to_string(skin) + "_unlocked");

  // Every prize-machine skin owned: no skin, no prize set aside, the marker hidden.
  w.manager->UnlockedSkins = {10, 20, 21, 22};
  // Shown again without closing: each call chooses anew and clears the used marks left by the one
  // before.
  w.prize->ShowPrizeMachine();
  EXPECT_FALSE(w.prize->_indexSkinForReward.has_value());
  for (const ChestReward& r : w.prize->Rewards) EXPECT_FALSE(r.AlreadyUsed);
  EXPECT_FALSE(w.Shown("PrizeMachineWindow/Panel/MainGroup/SkinReward"));
}

TEST(PrizeMachineKeys, EachChestSpendsAKeyAndAnEmptyHandOffersTheAdOrTheWayOut) {
  struct Row {
    const char* name;
    int keys, adKeys;
    bool enabledAds, adsUp;
    int adsShown;
    int keysAfter, adKeysAfter;
    const char* caption;  // caption state after the chest
    const char* window;   // window state once the chest's prize has been shown
    bool lockAfter;       // the chests stay blocked
  };
  // Stored keys go before ad keys. When the last key is gone the ad offer comes only if three
  // things hold: refills are switched on, a video is available, and the visit has refills left.
  // The last three rows each break one of these and end at tap to continue; two videos already
  // shown are enough to use up the refills.
  const Row rows[] = {
      {"keys left", 3, 0, true, true, 0, 2, 0, "SelectActive", "MainIdle", false},
      {"a stored key goes before an ad key", 1, 2, true, true, 0, 0, 2, "SelectActive", "MainIdle", false},
      {"ad keys", 0, 2, true, true, 0, 0, 1, "SelectActive", "MainIdle", false},
      {"last key, a video available: the ad offer", 1, 0, true, true, 0, 0, 0, "KeysSpent", "AdsIdle", true},
      {"last key, refills switched off: tap to continue", 1, 0, false, true, 0, 0, 0, "Switch", "MainIdle", true},
      {"last key, no video: tap to continue", 1, 0, true, false, 0, 0, 0, "Switch", "MainIdle", true},
      {"last key, every refill of the visit used", 1, 0, true, true, 2, 0, 0, "Switch", "MainIdle", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RewardsWorld w({{}, row.adsUp});
    w.prize->_enabledAds = row.enabledAds;
    // With no skin left to win, each chest pays coins, which the check on the chest's Coins object
    // relies on.
    w.manager->UnlockedSkins = {10, 20, 21, 22};  // coins only
    w.manager->KeysCount = row.keys;
    w.prize->ShowPrizeMachine();
    w.manager->AdsKeysCount = row.adKeys;
    w.Tick(30);
    ASSERT_TRUE(w.AnimatorAt(kPrizeMachineWindow).IsInState("MainIdle"));
    // Set once the visit is under way, to stand for videos already watched during it.
    w.prize->_rewardedAdsShownCount = row.adsShown;
    w.Click(kChest0);
    EXPECT_EQ(w.manager->KeysCount, row.keysAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::KEYS_COUNT, 0), row.keysAfter);
    EXPECT_EQ(w.manager->AdsKeysCount, row.adKeysAfter);
    EXPECT_TRUE(w.AnimatorAt("PrizeMachineWindow/Panel/MainGroup/Caption").IsInState(row.caption));
    EXPECT_EQ(w.Shown("PrizeMachineWindow/Panel/MainGroup/Chests/LockUi"), row.lockAfter);
    EXPECT_FALSE(w.Shown("PrizeMachineWindow/Panel/MainGroup/Keys/Slot0/Key")) << "one key slot emptied";
    // The slots go by chests opened, not by keys held: the second slot stays filled even in the
    // rows that end with no key at all.
    EXPECT_TRUE(w.Shown("PrizeMachineWindow/Panel/MainGroup/Keys/Slot1/Key"));
    EXPECT_EQ(w.prize->_openedChests, 1);
    EXPECT_TRUE(w.AnimatorAt(kChest0).IsInState("Unlock"));
    EXPECT_TRUE(w.Shown(std::string(kChest0) + "/Coins"));
    // The window's state is read only now because the prize is shown first; 3.5 s outlasts its
    // unlock and the time it stays in view.
    w.RunSeconds(3.5);
    EXPECT_TRUE(w.AnimatorAt(kPrizeMachineWindow).IsInState(row.window)) << w.AnimatorAt(kPrizeMachineWindow).CurrentStateName();
  }
}

TEST(PrizeMachineVisit, ThreeKeysOpenThreeChestsThenTapToContinueClosesTheWindowAndTheMainScreenReturns) {
  RewardsWorld w;
  // Puts the screens where a finished level leaves them, so that their return at the end is caused
  // by closing the window.
  w.gui->ShowHideMainScreen(false);  // as after a level
  w.gui->ShowCoinsForced(true, true);
  w.manager->UnlockedSkins = {10, 20, 21, 22};
  w.manager->KeysCount = 3;
  w.prize->ShowPrizeMachine();
  w.Tick(30);
  int paid = 0;
  // Out of order on purpose, as the player may pick any chest.
  for (int i : {4, 0, 8}) {
    std::string chest = std::string(kPrizeMachineWindow) + "/Panel/MainGroup/Chests/Chest" + std::to_string(i);
    w.Click(chest);
    // The amount is read from the chest itself, so the saved coins are compared with what the
    // player was shown.
    paid += std::stoi(w.TextAt(chest + "/Coins/Count"));
    w.Tick(40);
  }
  EXPECT_EQ(w.prize->_openedChests, 3);
  EXPECT_EQ(w.manager->KeysCount, 0);
  // The saved total is complete at once, while the counter on screen climbs to it over time; that
  // is why CoinsCount is checked only after the wait.
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT, 0), paid) << "every prize saved at once";
  w.RunSeconds(5);
  EXPECT_EQ(w.manager->CoinsCount, paid) << "the counter has counted every coin up";
  // A fourth chest cannot be opened: the chests are blocked.
  w.Click(std::string(kPrizeMachineWindow) + "/Panel/MainGroup/Chests/Chest1");
  EXPECT_EQ(w.prize->_openedChests, 3);
  ASSERT_TRUE(w.Shown("PrizeMachineWindow/Panel/MainGroup/Caption/TapToContinue"));
  w.Click("PrizeMachineWindow/Panel/MainGroup/Caption/TapToContinue");
  w.Tick(30);
  EXPECT_TRUE(w.AnimatorAt(kPrizeMachineWindow).IsInState("Hidden"));
  EXPECT_TRUE(w.AnimatorAt("MainScreen").IsInState("ShowWindow")) << "the after-level screens have finished";
  EXPECT_TRUE(w.Shown("CurrencyPanel/Keys")) << "the key display is back";
}

// The last key's chest opens with a video available: its prize plays its unlock and stays in
// view, over the chests, for PRIZE_SHOWN_SECONDS after it; only then does the key offer come.
TEST(PrizeMachineKeys, TheLastKeysPrizeIsShownBeforeTheKeyOfferHidesTheChests) {
  RewardsWorld w({{}, true});
  w.manager->UnlockedSkins = {10, 20, 21, 22};
  w.manager->KeysCount = 1;
  w.prize->ShowPrizeMachine();
  w.Tick(30);
  w.Click(kChest0);
  const std::string mainGroup = std::string(kPrizeMachineWindow) + "/Panel/MainGroup";
  // All four conditions must hold together: the window at rest, the chests' group shown and fully
  // opaque, and the prize visible in its chest. The opacity catches a fade that has begun before
  // the group is switched off.
  auto prizeInView = [&] {
    return w.AnimatorAt(kPrizeMachineWindow).IsInState("MainIdle") && w.Shown(mainGroup) && w.Shown(std::string(kChest0) + "/Coins") &&
           w.Find(mainGroup).GetComponent<Platform::UI::CanvasGroup>()->alpha == 1.0f;
  };
  // Read straight after the click, while the chest is playing its unlock, so the step times follow
  // the animation if its length changes.
  const float unlock = w.AnimatorAt(kChest0).GetCurrentAnimatorStateInfo().length;
  ASSERT_GT(unlock, 0.0f);
  const struct {
    double at;      // seconds after the tap
    bool inView;    // the chests and the prize still shown, the window at rest
  } steps[] = {{0.1, true}, {unlock + 0.05, true}, {unlock + PrizeMachineController::PRIZE_SHOWN_SECONDS - 0.05, true},
               {unlock + PrizeMachineController::PRIZE_SHOWN_SECONDS + 0.4, false}};
  double now = 0;
  for (const auto& step : steps) {
    // The times count from the tap, so only the difference from the previous step is run; for the
    // second step that is unlock + 0.05 - 0.1.
    w.RunSeconds(step.at - now);
    now = step.at;
    EXPECT_EQ(prizeInView(), step.inView) << "at " << step.at << " s: " << w.AnimatorAt(kPrizeMachineWindow).CurrentStateName();
    if (step.inView) {
      EXPECT_FALSE(w.Shown(mainGroup + "/Caption/Pick")) << "no key is left to use, at " << step.at << " s";
      EXPECT_TRUE(w.Shown(mainGroup + "/Caption/Spent")) << "at " << step.at << " s";
    }
  }
  w.RunSeconds(2);
  EXPECT_TRUE(w.AnimatorAt(kPrizeMachineWindow).IsInState("AdsIdle")) << w.AnimatorAt(kPrizeMachineWindow).CurrentStateName();
}

// A visit (coins only) whose one key has just been spent with a video available: the window
// has switched to the key offer and its skip button has come.
void SpendTheLastKey(RewardsWorld& w) {
  // Needs a world built with a video available, or the window would end at tap to continue. The
  // asserts return from this helper only, so the calling test carries on after a failure here.
  w.manager->UnlockedSkins = {10, 20, 21, 22};
  w.manager->KeysCount = 1;
  w.prize->ShowPrizeMachine();
  w.Tick(30);
  w.Click(kChest0);
  w.RunSeconds(3.5);
  ASSERT_TRUE(w.AnimatorAt(kPrizeMachineWindow).IsInState("AdsIdle")) << w.AnimatorAt(kPrizeMachineWindow).CurrentStateName();
  ASSERT_TRUE(w.Shown("PrizeMachineWindow/Panel/AdsGroup/Skip/Button")) << "the way out appears with the offer";
}

TEST(PrizeMachineVisit, AVideoRefillsTheKeysAndBringsTheChestsBack) {
  RewardsWorld w({{}, true});
  SpendTheLastKey(w);
  w.Click("PrizeMachineWindow/Panel/AdsGroup/AdsButton");
  w.RunSeconds(10);  // the video runs its countdown and closes itself
  EXPECT_EQ(w.manager->AdsKeysCount, 3);
  // The refill counts against the visit's limit, which decides whether another offer can follow.
  EXPECT_EQ(w.prize->_rewardedAdsShownCount, 1);
  w.Tick(40);
  EXPECT_TRUE(w.AnimatorAt(kPrizeMachineWindow).IsInState("MainIdle"));
  EXPECT_FALSE(w.Shown("PrizeMachineWindow/Panel/MainGroup/Chests/LockUi"));
  EXPECT_TRUE(w.Shown("PrizeMachineWindow/Panel/MainGroup/Keys/Slot0/Key")) << "the key slots are full again";
  EXPECT_TRUE(w.Shown("PrizeMachineWindow/Panel/MainGroup/Caption/Pick")) << "the caption asks for a chest again";
  EXPECT_FALSE(w.Shown("PrizeMachineWindow/Panel/MainGroup/Caption/Spent"));
  // A refill continues the same visit: opened chests stay open and only the rest can be picked.
  EXPECT_TRUE(w.AnimatorAt(kChest0).IsInState("Opened")) << "the chest opened before the video is still open";
  EXPECT_FALSE(w.Shown(std::string(kChest0) + "/Closed")) << w.AnimatorAt(kChest0).CurrentStateName();
  w.Click("PrizeMachineWindow/Panel/MainGroup/Chests/Chest1");
  // No stored key is left, so the ad keys pay for this chest and fall from 3 to 2.
  EXPECT_EQ(w.manager->AdsKeysCount, 2);
  EXPECT_EQ(w.prize->_openedChests, 2);

  // The next visit starts with every chest closed again.
  w.prize->_prizeMachineWindowController->Close();
  w.Tick(30);
  w.manager->KeysCount = 3;
  w.prize->ShowPrizeMachine();
  w.Tick(30);
  // These are the two chests opened in the visit before, the only ones that could still show their
  // old state.
  for (int i : {0, 1}) {
    const std::string chest = std::string(kPrizeMachineWindow) + "/Panel/MainGroup/Chests/Chest" + std::to_string(i);
    EXPECT_TRUE(w.AnimatorAt(chest).IsInState("LockedIdle")) << chest;
    EXPECT_TRUE(w.Shown(chest + "/Closed")) << chest;
    EXPECT_FALSE(w.Shown(chest + "/Coins")) << chest;
  }
}

TEST(PrizeMachineVisit, SkipInTheAdOfferClosesTheWindowWithoutAVideo) {
  RewardsWorld w({{}, true});
  SpendTheLastKey(w);
  w.Click("PrizeMachineWindow/Panel/AdsGroup/Skip/Button");
  w.Tick(30);
  EXPECT_TRUE(w.AnimatorAt(kPrizeMachineWindow).IsInState("Hidden"));
  // Skipping grants no keys; only a video that was watched does.
  EXPECT_EQ(w.manager->AdsKeysCount, 0);
  EXPECT_FALSE(w.Shown("PrizeMachineWindow/Panel/AdsGroup/Skip/Button"));
}

TEST(CollectibleKey, ATouchOfThePlayerCountsOnceWhateverTheCaseOfItsTag) {
  struct Row {
    const char* tag;
    int keys;
  };
  // The tag is matched by looking for "player" anywhere in it, ignoring case, which is why
  // MainPlayerTool collects the key as well.
  const Row rows[] = {{"Player", 1}, {"player", 1}, {"MainPlayerTool", 1}, {"Untagged", 0}, {"Enemy", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    RewardsWorld w;
    w.manager->GameOver = false;
    SceneObject& keyObject = SceneObject::Create("Key", w.engine.activeScene());
    auto& key = keyObject.AddComponent<CollectibleKeyComponent>();
    SceneObject& toucher = SceneObject::Create("Toucher", w.engine.activeScene());
    toucher.SetTag(row.tag);
    auto& collider = toucher.AddComponent<Platform::BoxCollider>();
    // The trigger is called directly, so the test depends on neither physics nor where the objects
    // stand.
    key.OnTriggerEnter(collider);
    // A destroyed object lives on until later, so the key can still be touched after the first
    // hit. Its _alreadyUsed flag is what keeps the second call from counting.
    key.OnTriggerEnter(collider);  // a second collider of the same player in the same frame
    EXPECT_EQ(w.manager->CurrentKeysCollected, row.keys);
    EXPECT_EQ(key._alreadyUsed, row.keys == 1);
    EXPECT_EQ(keyObject.IsPendingDestroy(), row.keys == 1);
  }
}

}  // namespace
}  // namespace rewards_test

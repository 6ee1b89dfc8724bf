// The player's profile on the game manager: what a store gives at start-up (fresh, both
// "skins" forms, damaged values), the colour states across a skin unlock, keys, prices,
// accumulation, the daily calendar, the animated coin counter and the ads-chests period.

#include <gtest/gtest.h>

#include <regex>

#include "game_world.h"
#include "platform/store/prefs_store.h"
#include "platform/wall_clock.h"
#include "services/ads/ads_fixture.h"
#include "services/ads/mopub_ads_manager.h"
#include "ui/skins/skins_controller.h"

namespace game_test {
namespace {

using Brightwick::Casual::SDK::DailyRewardEntity;
using Brightwick::Casual::SDK::SkinsController;
using Brightwick::Casual::SDK::SkinState;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::WallClock;
using std::chrono::hours;
using std::chrono::minutes;

TEST(Profile, FreshStoreGivesTheDefaultsAndStartUpWritesNothingOfTheProfile) {
  GameWorld world;
  GameManager& m = world.Boot();
  EXPECT_FALSE(m.VibrationMuted || m.SoundsMuted || m.MusicMuted);
  EXPECT_EQ(m.CurrentLevel, 1);
  EXPECT_EQ(m.CurrentScore, 0);
  EXPECT_EQ(m.BestScore, 0);
  EXPECT_EQ(m.CoinsCount, 0);
  EXPECT_EQ(m.KeysCount, 0);
  // Skin 10 is worn and owned although the store names no skin. Its default state has colour 1
  // both chosen and unlocked, so a new player can use it at once.
  EXPECT_EQ(m.CurrentSkin, 10);
  EXPECT_EQ(m.SecondarySkin, 100);
  EXPECT_EQ(m.UnlockedSkins, std::vector<int>{10});
  EXPECT_EQ(m.CurrentAccumulationProgress, 0);
  EXPECT_EQ(m.CurrentDay, 1);
  EXPECT_EQ(m.LastDailyReward, GameManager::EarliestDateTime());
  EXPECT_TRUE(m.IsDailyRewardAvailable());
  EXPECT_EQ(m.GetSkinState(10), SkinState{});
  EXPECT_TRUE(m.IsColorUnlocked(10, 1));
  // Reading a default must not store it: an absent key keeps meaning that the player has not
  // changed the value yet.
  for (const char* key : {"vibration", "sound", "music", "clevel", "cscore", "bscore", "coins", "keys", "cskin",
                          "secskin", "skins", "skinstates", "accprogress", "cday", "lreward"})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key << " written at start-up";
}

TEST(Profile, SwitchesAreMutedOnlyByAStoredOne) {
  // Exactly 1 means muted. An absent key, 0 and even 2 leave the sound on, so a stray number does
  // not silence the game.
  const std::pair<std::optional<int>, bool> rows[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}};
  for (auto [stored, muted] : rows) {
    GameWorld world;
    if (stored) PlayerPrefs::SetInt(GameManager::SOUND_SAVE, *stored);
    GameManager& m = world.Boot();
    EXPECT_EQ(m.SoundsMuted, muted) << (stored ? std::to_string(*stored) : "absent");
  }
  GameWorld world;
  GameManager& m = world.Boot();
  // One switch from the default stores 1 and two switches store 0. The -1 defaults below show that
  // all three values were really written.
  m.SwitchVibration();
  m.SwitchMusic();
  m.SwitchSounds();
  m.SwitchSounds();
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::VIBRATION_SAVE, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::MUSIC_SAVE, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::SOUND_SAVE, -1), 0);
}

// A state reads as skin index, chosen colour, then one flag for each of three colours. "3-2-1-1-0"
// is skin 3 wearing colour 2, with colours 1 and 2 unlocked and 3 locked.
struct StoredSkins {
  const char* name;
  const char* skins;       // "skins" as stored
  const char* skinstates;  // "skinstates" as stored, or null
  std::vector<int> owned;
  std::vector<std::string> states;  // SkinsStates after start-up, in its order
  std::vector<std::string> messages;  // warnings and errors of the start-up
};

TEST(Profile, StoredSkinsLoadInBothFormsAndDamagedOnesLoseNothingElse) {
  // "skins" decides which skins are owned and in what order; "skinstates" only adds colours, so
  // 10,3,5 keeps its order and 5 gets the default state. A broken piece costs as little as
  // possible: "3-2-x" still names skin 3, which stays owned with default colours, while "x3" names
  // none and is dropped. Of duplicates the first one counts. If nothing can be read, the player is
  // left with skin 10.
  const StoredSkins cases[] = {
      {"list form", "10,3", nullptr, {10, 3}, {"10-1-1-0-0", "3-1-1-0-0"}, {}},
      {"state form", "10-1-1-0-0,3-2-1-1-0", nullptr, {10, 3}, {"10-1-1-0-0", "3-2-1-1-0"}, {}},
      {"list form, colours kept aside", "10,3,5", "3-2-1-1-0,10-1-1-0-0", {10, 3, 5},
       {"10-1-1-0-0", "3-2-1-1-0", "5-1-1-0-0"}, {}},
      {"letters in a piece", "10,x3,3", nullptr, {10, 3}, {"10-1-1-0-0", "3-1-1-0-0"},
       {"the store's \"skins\" holds the piece \"x3\""}},
      {"nothing readable", "abc", nullptr, {10}, {"10-1-1-0-0"}, {"the store's \"skins\" holds the piece \"abc\""}},
      {"duplicate in the list form", "10,3,10", nullptr, {10, 3}, {"10-1-1-0-0", "3-1-1-0-0"},
       {"Dublicated skin index found: 10"}},
      {"duplicate in the state form", "10-1-1-0-0,10-2-1-1-0", nullptr, {10}, {"10-1-1-0-0"},
       {"Dublicated skin index found: 10"}},
      {"a broken state piece", "10-1-1-0-0,3-2-x", nullptr, {10, 3}, {"10-1-1-0-0", "3-1-1-0-0"},
       {"the store's \"skins\" holds the piece \"3-2-x\", which is not a skin state"}},
      {"letters in a state piece", "10-1-1-0-0,x3-2-1-1-0", nullptr, {10}, {"10-1-1-0-0"},
       {"the store's \"skins\" holds the piece \"x3-2-1-1-0\""}},
      {"a broken piece kept aside", "10,3", "10-2-1-1-0,3-9", {10, 3}, {"10-2-1-1-0", "3-1-1-0-0"},
       {"the store's \"skinstates\" holds the piece \"3-9\""}},
  };
  for (const StoredSkins& c : cases) {
    SCOPED_TRACE(c.name);
    GameWorld world;
    PlayerPrefs::SetString(GameManager::SKINS_STATE, c.skins);
    if (c.skinstates) PlayerPrefs::SetString(GameManager::SKINS_COLOR_STATES, c.skinstates);
    // The capture starts before Boot because the stored texts are parsed, and their problems
    // logged, during start-up.
    LogCapture log;
    GameManager& m = world.Boot();
    EXPECT_EQ(m.UnlockedSkins, c.owned);
    std::vector<std::string> states;
    // The states are turned back into text so that a row can be compared with the form the store
    // uses.
    for (const auto& [index, state] : m.SkinsStates) states.push_back(GameManager::SkinStateToString(state, index));
    EXPECT_EQ(states, c.states);
    int problems = log.Count(LogLevel::Warning) + log.Count(LogLevel::Error);
    // The total is compared as well as the texts, so an extra warning fails the row even when
    // every listed one is there.
    EXPECT_EQ(problems, static_cast<int>(c.messages.size()));
    for (const std::string& message : c.messages) EXPECT_TRUE(log.Contains(message)) << message;
    // The damaged text stays in the store as it was; loading repairs just the values in memory.
    EXPECT_EQ(PlayerPrefs::GetString(GameManager::SKINS_STATE), c.skins) << "start-up rewrote the store";
  }
}

TEST(Profile, DamagedNumbersAndTimesLoadAsTheNotesSay) {
  {
    GameWorld world;
    PlayerPrefs::SetInt(GameManager::COINS_COUNT, -50);
    LogCapture log;
    GameManager& m = world.Boot();
    // A negative balance is kept and warned about, not raised to zero. It cannot pay for a skin,
    // and the refused purchase leaves both the balance and the store alone.
    EXPECT_EQ(m.CoinsCount, -50);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"coins\" holds -50"), 1);
    EXPECT_FALSE(m.BuySkin(false));
    EXPECT_EQ(m.CoinsCount, -50);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT), -50);
  }
  {
    GameWorld world;
    PlayerPrefs::SetString(GameManager::LAST_DAILY_REWARD, "garbage");
    LogCapture log;
    GameManager& m = world.Boot();
    // An unreadable claim time counts as no claim at all, so the player can collect the reward
    // instead of being locked out.
    EXPECT_TRUE(m.IsDailyRewardAvailable());
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"lreward\" holds \"garbage\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
}

TEST(Profile, ColourStatesSurviveALaterSkinUnlockAndARestart) {
  GameWorld world;
  GameManager& m = world.Boot();
  // A colour change writes both keys in the state form. Unlocking colour 2 sets its flag, and
  // switching makes it the chosen one, which together give "10-2-1-1-0".
  m.UnlockColor(10, 2);
  m.SwitchColor(10, 2);
  EXPECT_EQ(PlayerPrefs::GetString(GameManager::SKINS_STATE), "10-2-1-1-0");
  EXPECT_EQ(PlayerPrefs::GetString(GameManager::SKINS_COLOR_STATES), "10-2-1-1-0");
  // Unlocking a skin rewrites "skins" as a bare list and so drops the colours from it. They
  // survive because "skinstates" still holds them.
  m.UnlockSkin(5, false);
  EXPECT_EQ(PlayerPrefs::GetString(GameManager::SKINS_STATE), "10,5");  // the list form, as an unlock writes it
  // The next colour change writes the state form for all owned skins again, and skin 10 has its
  // colour 2 back in it.
  m.UnlockColor(5, 3);
  EXPECT_EQ(PlayerPrefs::GetString(GameManager::SKINS_STATE), "10-2-1-1-0,5-1-1-0-1");

  // This unlock leaves "skins" in the list form right before the restart, so the colours checked
  // below can only come from "skinstates".
  m.UnlockSkin(7, false);
  GameManager& again = world.Reboot();
  EXPECT_EQ(again.UnlockedSkins, (std::vector<int>{10, 5, 7}));
  EXPECT_TRUE(again.IsColorUnlocked(10, 2));
  EXPECT_EQ(again.GetSkinState(10).CurrentColor, 2);
  EXPECT_TRUE(again.IsColorUnlocked(5, 3));
  EXPECT_EQ(again.GetSkinState(7), SkinState{});
  EXPECT_FALSE(again.IsColorUnlocked(8, 1)) << "a skin not owned";
  // Colours run from 1 to 3; a number outside that range is answered as locked.
  EXPECT_FALSE(again.IsColorUnlocked(10, 4));
}

TEST(Profile, ColoursOfASkinNotOwnedNeverMakeItOwned) {
  GameWorld world;
  PlayerPrefs::SetString(GameManager::SKINS_STATE, "10,3");
  // The state of skin 7 has no matching entry in "skins", so it must be ignored. The state form
  // also serves as the list of owned skins, and a stray state written back in it would hand out
  // the skin at the next start.
  PlayerPrefs::SetString(GameManager::SKINS_COLOR_STATES, "10-2-1-1-0,7-3-1-1-1");
  GameManager& m = world.Boot();
  EXPECT_FALSE(m.SkinsStates.contains(7)) << "a state kept aside for a skin not owned";
  LogCapture log;
  m.UnlockColor(8, 2);
  m.SwitchColor(8, 2);
  // Both calls for skin 8 are refused, with one error for each.
  EXPECT_EQ(log.Count(LogLevel::Error, "is not owned"), 2);
  m.UnlockColor(3, 2);
  // Unlocking colour 2 sets its flag but does not choose it: skin 3 still wears colour 1. Neither
  // 7 nor 8 has slipped into the text.
  EXPECT_EQ(PlayerPrefs::GetString(GameManager::SKINS_STATE), "10-2-1-1-0,3-1-1-1-0");
  EXPECT_EQ(world.Reboot().UnlockedSkins, (std::vector<int>{10, 3}));
}

TEST(Profile, UnlockingAnOwnedSkinIsRefusedAndStoresNothing) {
  GameWorld world;
  GameManager& m = world.Boot();
  LogCapture log;
  m.UnlockSkin(10, false);
  EXPECT_EQ(log.Count(LogLevel::Error, "Requested skin is already unlocked"), 1);
  // The refusal comes before any write. Skin 10 is owned by default, so the key would not exist
  // unless the call had stored something.
  EXPECT_FALSE(PlayerPrefs::HasKey(GameManager::SKINS_STATE));
}

TEST(Profile, KeysAreCappedInTheLevelAndInTheStore) {
  GameWorld world(R"("MaxKeysCount": 3)");
  PlayerPrefs::SetInt(GameManager::KEYS_COUNT, 2);
  GameManager& m = world.Boot();
  m.StartGame();
  // The cap of 3 applies to the keys collected in the level on their own, without regard to the 2
  // already banked.
  for (int i = 0; i < 5; ++i) m.IncreaseKeys();
  EXPECT_EQ(m.CurrentKeysCollected, 3);
  // Banking caps the sum again: 2 + 3 = 5 becomes 3. The level's own count goes back to zero, so a
  // second call could not bank the same keys twice.
  m.SaveCollectedKeys();
  EXPECT_EQ(m.KeysCount, 3);
  EXPECT_EQ(m.CurrentKeysCollected, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::KEYS_COUNT), 3);

  m.KeysCount = 0;
  LogCapture log;
  m.DecreaseKeys();
  m.DecreaseAdsKeys();
  EXPECT_EQ(log.Count(LogLevel::Error, "AdsKeys decreasing failed: result value is less than zero"), 1);
  // The count searches for a part of the message, and the text about AdsKeys ends with the text
  // about keys, so one error of each kind gives two matches.
  EXPECT_EQ(log.Count(LogLevel::Error, "Keys decreasing failed: result value is less than zero"), 2);  // both texts
  // The store held the 3 banked above; after the refused decrease it reads 0 and not a number
  // below zero.
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::KEYS_COUNT, -1), 0);
  EXPECT_EQ(m.AdsKeysCount, 0);
}

TEST(Profile, CollectingIsIgnoredOutsideALevelAndBankingStoresAtOnce) {
  GameWorld world(R"("CoinsForSmallCoin": 2, "CoinsForBigCoin": 20, "CoinsForAdsMultiplier": 3, "CoinsFromAds": 100)");
  GameManager& m = world.Boot();
  m.IncreaseCoins(true);
  m.IncreaseKeys();
  m.IncreaseScore(false);
  EXPECT_EQ(m.CurrentCoinsCollected + m.CurrentKeysCollected + m.CurrentScore, 0) << "no level is being played";
  m.StartGame();
  m.IncreaseCoins(true);
  m.IncreaseCoins(false);
  // One big and one small coin make 20 + 2 = 22, and the multiplier of 3 turns them into 66. The
  // number is a preview: nothing is stored until SaveCollectedCoins, where true asks for the
  // multiplied amount.
  EXPECT_EQ(m.GetMultipliedCurrentCoinsCount(), 66);
  m.SaveCollectedCoins(true);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT), 66);
  EXPECT_EQ(m.CurrentCoinsCollected, 0);
  // The configured 100 go straight on top of the stored 66, without passing through the count of
  // the level.
  m.GetFreeCoins();
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT), 166);
}

// A catalogue of seven common skins (10 to 16) and one prize-machine skin.
void WriteCatalogue(GameWorld& world) {
  // The catalogue has to be written and its controller created before a price is asked for,
  // because the price depends on which owned skins are common. The prize-machine skin comes last,
  // so it carries no comma.
  std::string skins;
  for (int i = 10; i <= 16; ++i) skins += "{\"Index\": " + std::to_string(i) + ", \"Uniqueness\": \"Common\"},";
  skins += R"({"Index": 20, "Uniqueness": "PrizeMachine"})";
  world.data.Write("config/skins", "{\"$type\": \"SkinsConfigurationPreset\", \"Skins\": [" + skins + "]}");
  SceneObject& o = SceneObject::Create("SkinsController", world.engine.activeScene());
  o.AddComponent<SkinsController>().SkinsPreset = decltype(SkinsController::SkinsPreset)("config/skins");
}

TEST(Profile, ACommonSkinCostsMoreForEachOwnedOneUpToTheCap) {
  // The price is 100 for each owned common skin, at least 100 and at most 600. Skins 10, 11 and 12
  // make 300, and adding 20 changes nothing because it is not common. All seven common skins would
  // make 700 and are capped at 600, and owning 20 alone counts none and still costs 100.
  const std::pair<const char*, int> rows[] = {
      {"10", 100}, {"10,11", 200}, {"10,11,12", 300}, {"10,11,12,20", 300},
      {"10,11,12,13,14,15", 600}, {"10,11,12,13,14,15,16", 600}, {"20", 100}};
  for (auto [owned, cost] : rows) {
    SCOPED_TRACE(owned);
    GameWorld world;
    WriteCatalogue(world);
    PlayerPrefs::SetString(GameManager::SKINS_STATE, owned);
    GameManager& m = world.Boot();
    EXPECT_EQ(m.GetCurrentSkinCost(false), cost);
    // The other kind of skin has one fixed price, whatever is owned.
    EXPECT_EQ(m.GetCurrentSkinCost(true), 1800);
  }
  GameWorld world;
  WriteCatalogue(world);
  PlayerPrefs::SetString(GameManager::SKINS_STATE, "10,12");
  // Two common skins make the price 200, which leaves 50 of 250. Buying takes the coins but
  // unlocks nothing, so the price is still 200 at the second try and 50 coins do not cover it.
  PlayerPrefs::SetInt(GameManager::COINS_COUNT, 250);
  GameManager& m = world.Boot();
  EXPECT_EQ(m.GetLockedCommonSkins(), (std::vector<int>{11, 13, 14, 15, 16}));
  EXPECT_TRUE(m.BuySkin(false));
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT), 50);
  EXPECT_EQ(m.UnlockedSkins, (std::vector<int>{10, 12})) << "buying unlocks nothing";
  EXPECT_FALSE(m.BuySkin(false));
  EXPECT_EQ(m.CoinsCount, 50);
}

TEST(Profile, WithoutACatalogueThePriceFallsBackToTheFirstSkinsAndSaysWhy) {
  GameWorld world;
  // Three common skins would cost 300, but without a catalogue nothing tells which are common. The
  // count falls back to zero, which gives the lowest price.
  PlayerPrefs::SetString(GameManager::SKINS_STATE, "10,11,12");
  GameManager& m = world.Boot();
  LogCapture log;
  EXPECT_EQ(m.GetCurrentSkinCost(false), 100);
  EXPECT_TRUE(log.Contains("GetCountUnlockedCommonSkins critical error"));
}

TEST(Profile, AccumulationStopsAtAHundred) {
  {
  // Equal limits take the chance out of the step: 95 + 7 = 102 is cut to 100, and a further call
  // stays there.
  GameWorld world(R"("MinPercentForAccumulation": 7, "MaxPercentForAccumulation": 7)");
  PlayerPrefs::SetInt(GameManager::ACCUMULATION_PROGRESS, 95);
  GameManager& m = world.Boot();
  EXPECT_EQ(m.AccumulatePoints(), 100);
  EXPECT_EQ(m.AccumulatePoints(), 100);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::ACCUMULATION_PROGRESS), 100);
  // Handing out the skin starts the next accumulation from 0. The skin is owned but not put in the
  // secondary slot, as that option is off in this world.
  m.UnlockAccumulatedSkin(42);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::ACCUMULATION_PROGRESS, -1), 0);
  EXPECT_TRUE(m.IsSkinUnlocked(42));
  EXPECT_FALSE(PlayerPrefs::HasKey(GameManager::SECONDARY_SKIN)) << "the secondary slot is off";
  }
  GameWorld wide(R"("MinPercentForAccumulation": 7, "MaxPercentForAccumulation": 17, "UseSecondarySlotForAccumulatedSkins": true)");
  GameManager& w = wide.Boot();
  std::set<int> steps;
  for (int i = 0; i < 400; ++i) {
    // Starting from 0 each time makes the answer equal to the random step itself. The steps run
    // from 7 to 17 with both ends included, which is 11 values, and 400 draws are plenty to meet
    // all of them.
    w.ResetAccumulationProgress();
    steps.insert(w.AccumulatePoints());
  }
  EXPECT_EQ(*steps.begin(), 7);
  EXPECT_EQ(*steps.rbegin(), 17);
  EXPECT_EQ(steps.size(), 11u);
  w.UnlockAccumulatedSkin(42);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::SECONDARY_SKIN), 42);
}

// A week whose third day is a skin day.
std::vector<DailyRewardEntity> Week() {
  // An entry holds whether the day gives a skin, then the skin's index or the coins, then the
  // coins paid in place of the skin on later passes. The third day gives skin 13 first and 150
  // coins afterwards.
  return {{false, 10, 0}, {false, 20, 0}, {true, 13, 150}, {false, 40, 0},
          {false, 50, 0}, {false, 60, 0}, {false, 70, 0}};
}

TEST(Profile, DailyCalendarGivesTheSkinOnceAndItsCoinsOnLaterPasses) {
  struct Claim {
    int coins;  // coins added by the claim
    bool skin;  // skin 13 unlocked by it
  };
  // Two passes over the week. Claim 3 adds skin 13 and no coins; claim 10 falls on the same entry,
  // (10 - 1) % 7 = 2, and pays its 150 coins.
  const Claim claims[] = {{10, false}, {20, false}, {0, true},   {40, false}, {50, false}, {60, false}, {70, false},
                          {10, false}, {20, false}, {150, false}, {40, false}, {50, false}, {60, false}, {70, false}};
  GameWorld world;
  GameManager& m = world.Boot();
  m.DailyRewards = Week();
  EXPECT_EQ(m.GetTotalDailyRewards(), 7);
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE("claim " + std::to_string(i + 1));
    // The clock is set to exactly 24 hours after the previous claim each time, the shortest wait
    // that makes the next one available.
    WallClock::UseVirtualClock(WallClock::VirtualStart() + hours(24) * i);
    ASSERT_TRUE(m.IsDailyRewardAvailable());
    // Coins and ownership are noted before the claim, since the row describes what the claim
    // itself changes.
    int before = m.CoinsCount;
    bool owned = m.IsSkinUnlocked(13);
    m.GetDailyReward(false);
    EXPECT_EQ(m.CoinsCount - before, claims[i].coins);
    EXPECT_EQ(!owned && m.IsSkinUnlocked(13), claims[i].skin);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::CURRENT_DAY), i + 2);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT, 0), m.CoinsCount);
  }
  EXPECT_EQ(m.CurrentDay, 15) << "the day keeps counting";
}

TEST(Profile, ADailyClaimWaitsTwentyFourHoursAndAMultipliedOnePaysThreeTimes) {
  GameWorld world(R"("CoinsForAdsMultiplier": 3)");
  GameManager& m = world.Boot();
  m.DailyRewards = Week();
  // The first day gives 10 coins, and true applies the multiplier of 3, which makes 30.
  m.GetDailyReward(true);
  EXPECT_EQ(m.CoinsCount, 30);
  std::string stored = PlayerPrefs::GetString(GameManager::LAST_DAILY_REWARD);
  EXPECT_TRUE(std::regex_match(stored, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)"))) << stored;
  // Reading the stored text back gives the very time held in memory, so a restart neither shortens
  // nor lengthens the wait.
  EXPECT_EQ(GameManager::ParseDailyRewardTime(stored), m.LastDailyReward);

  WallClock::UseVirtualClock(WallClock::VirtualStart() + hours(23) + minutes(59));
  EXPECT_FALSE(m.IsDailyRewardAvailable());
  // GetDailyReward checks the wait itself: called a minute early it adds no coins and does not
  // move the day on, even if a caller has not asked first.
  m.GetDailyReward(false);
  EXPECT_EQ(m.CoinsCount, 30);
  EXPECT_EQ(m.CurrentDay, 2);

  // Exactly 24 hours are enough; the limit itself counts as waited.
  WallClock::UseVirtualClock(WallClock::VirtualStart() + hours(24));
  GameManager& again = world.Reboot();  // read back from the stored text
  // The calendar is not part of the stored profile, so the restarted manager needs it again. The
  // day is stored: the claim pays day 2, and 30 + 20 = 50.
  again.DailyRewards = Week();
  EXPECT_TRUE(again.IsDailyRewardAvailable());
  again.GetDailyReward(false);
  EXPECT_EQ(again.CoinsCount, 50);
}

TEST(Profile, AnOwnedSkinOfTheCalendarIsRefusedButTheDayCounts) {
  GameWorld world;
  PlayerPrefs::SetString(GameManager::SKINS_STATE, "10,13");
  // Day 3 belongs to the first pass, so the claim tries to unlock the skin and does not pay the
  // 150 coins, although 13 is already owned. The pass decides between skin and coins, not
  // ownership. The day still moves on, so the player does not get stuck on it.
  PlayerPrefs::SetInt(GameManager::CURRENT_DAY, 3);
  GameManager& m = world.Boot();
  m.DailyRewards = Week();
  LogCapture log;
  m.GetDailyReward(false);
  EXPECT_EQ(log.Count(LogLevel::Error, "Requested skin is already unlocked"), 1);
  EXPECT_EQ(m.CurrentDay, 4);
  EXPECT_EQ(m.CoinsCount, 0);
}

TEST(Profile, ClaimTimesOfOlderStoresAreRead) {
  auto iso = [](const char* text) { return GameManager::ParseDailyRewardTime(text); };
  // Older texts are either month first with AM or PM, or day first with dots. Twelve is the
  // special hour: 12 PM stays 12 and 12 AM becomes 00.
  const std::pair<const char*, const char*> same[] = {
      {"12/24/2026 7:05:09 AM", "2026-12-24T07:05:09"},
      {"12/24/2026 12:05:09 PM", "2026-12-24T12:05:09"},
      {"12/24/2026 12:05:09 AM", "2026-12-24T00:05:09"},
      {"1/2/2027 11:59:59 PM", "2027-01-02T23:59:59"},
      {"24.12.2026 19:05:09", "2026-12-24T19:05:09"},
  };
  for (auto [older, current] : same) {
    // The current form has to parse before the comparison, because two failed readings would be
    // equal to each other.
    ASSERT_TRUE(iso(current).has_value()) << current;
    EXPECT_EQ(iso(older), iso(current)) << older;
    EXPECT_EQ(GameManager::FormatDailyRewardTime(*iso(current)), current);
  }
  // These come close to a valid form but break one rule: month 13, a 31st of February, hour 13
  // with PM, a trailing zone letter, or the month-first form without AM or PM. They are refused
  // rather than guessed at.
  for (const char* bad : {"", "garbage", "2026-13-01T00:00:00", "31.02.2026 10:00:00", "12/24/2026 13:00:00 PM",
                          "2026-12-24T07:05:09Z", "12/24/2026 7:05:09"})
    EXPECT_FALSE(iso(bad).has_value()) << bad;
}

TEST(Profile, AnimatedCoinsClimbOneAtATimeAfterTheFirstDelay) {
  GameWorld world;
  GameManager& m = world.Boot();
  m.CoinsCount = 100;
  m.StartTask(m.IncreaseCoinsAnimatedRoutine(15, 0.5f, 0.125f));
  std::vector<int> seen;
  // A value is noted when it differs from the last one. Fifteen steps of 0.125 seconds take under
  // 2 seconds after the first 0.5, and the frames have to cover all of that.
  for (int frame = 0; frame < 200; ++frame) {
    world.engine.Tick(kFrame);
    if (seen.empty() || seen.back() != m.CoinsCount) seen.push_back(m.CoinsCount);
    if (frame == 28) EXPECT_EQ(m.CoinsCount, 100) << "before the first delay is over";
  }
  // The 16 values are the starting 100 and fifteen steps of one. If two coins were added within a
  // frame, a value would be missing from the list.
  ASSERT_EQ(seen.size(), 16u);
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 100 + static_cast<int>(i));
  EXPECT_FALSE(PlayerPrefs::HasKey(GameManager::COINS_COUNT)) << "the routine itself stores nothing";
}

TEST(Profile, DelayedCoinsAreStoredAtOnceAndCountedUpLater) {
  GameWorld world;
  GameManager& m = world.Boot();
  m.CoinsCount = 10;
  m.IncreaseCoinsAndSaveDelayed(15, m.transform());
  // The full sum, 10 + 15 = 25, is in the store before the counter has finished climbing, so
  // leaving the game during the animation loses no coins.
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT), 25);
  world.RunSeconds(1);
  EXPECT_EQ(m.CoinsCount, 25);
}

TEST(Profile, AdsChestsAreOfferedEveryPeriodOfLevels) {
  using namespace Brightwick::AppSDK::Services::Ads;
  struct Row {
    const char* config;
    bool adReady;
    // With a period of 3 the chests come at 3, 6 and 9. Counter 0 is left out although it divides
    // evenly, and a period of 0 offers none instead of dividing by zero.
    std::vector<int> offeredAt;  // counters 0 to 9 that offer the chests
  };
  const Row rows[] = {
      {R"("AdsChestsMechanicEnabled": true, "ShowAdsChestsEveryLevels": 3, "CurrentAdsProvider": "MoPub")", true, {3, 6, 9}},
      {R"("AdsChestsMechanicEnabled": true, "ShowAdsChestsEveryLevels": 0, "CurrentAdsProvider": "MoPub")", true, {}},
      {R"("AdsChestsMechanicEnabled": false, "ShowAdsChestsEveryLevels": 3, "CurrentAdsProvider": "MoPub")", true, {}},
      {R"("AdsChestsMechanicEnabled": true, "ShowAdsChestsEveryLevels": 3, "CurrentAdsProvider": "MoPub")", false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.config);
    GameWorld world(row.config);
    // The rewarded ad is loaded before Boot. The last row has the configuration of the first but
    // skips this, so the missing ad alone accounts for its empty list.
    if (row.adReady) {
      Platform::Sdk::LocalAdNetwork::Of(world.engine).SetSettings(Brightwick::AppSDK::Services::Ads::testing::FastSettings());
      SceneObject& ads = SceneObject::Create("Ads", world.engine.activeScene());
      ads.AddComponent<MopubAdsManager>().RewardedAdUnitsAndroid = {"rewarded_unit"};
      world.engine.Tick(kFrame);
      world.RunSeconds(1);
    }
    GameManager& m = world.Boot();
    EXPECT_EQ(m.AdsIsAvailable(), row.adReady);
    std::vector<int> offered;
    for (int counter = 0; counter <= 9; ++counter) {
      // The offer depends on the counter, not on the level on screen, so the test sets it directly
      // and loads nothing.
      m.CurrentLevel = counter;
      if (m.CanShowAdsChests()) offered.push_back(counter);
    }
    EXPECT_EQ(offered, row.offeredAt);
  }
}

}  // namespace
}  // namespace game_test

// The end-of-level windows played by taps on the shipped canvas: every way through the win
// window, the failed level's go-on step and the lose window, each with and without a rewarded
// video (and without an ad provider), checked by what the player ends up with: banked coins,
// the level counter, the accumulation progress, the won skin, the levels prepared and whether
// the main screen is back. A reward comes only from an ad that was shown and closed.
#include "win_lose_world.h"

#include <map>
#include <vector>

#include "platform/store/player_prefs.h"

namespace gui_test {
namespace {

using Platform::PlayerPrefs;

// Buttons and groups by short name.
const std::map<std::string, std::string> kPaths = {
    {"continue", "WinWindow/Panel/Continue/Button"},
    {"x3", "WinWindow/Panel/Multiply/Claim"},
    {"no-x3", "WinWindow/Panel/Multiply/NoThanks"},
    {"acc-continue", "WinWindow/Panel/Accumulation/Offer/Continue"},
    {"acc-get", "WinWindow/Panel/Accumulation/Prize/GetSkin"},
    {"acc-lose", "WinWindow/Panel/Accumulation/Prize/NoThanks"},
    {"both-x3", "WinWindow/Panel/Both/Offer/Claim"},
    {"both-no", "WinWindow/Panel/Both/Offer/NoThanks"},
    {"both-get", "WinWindow/Panel/Both/Prize/GetSkin"},
    {"both-lose", "WinWindow/Panel/Both/Prize/NoThanks"},
    {"use", "LoseWindow/Panel/Offer/Use"},
    {"restart", "LoseWindow/Panel/Restart/Button"},
};
// A vector rather than a map, because GroupsShown reports the groups in this order and the
// expected strings depend on it. The names before the colon in the rows' expected groups, such as
// "Both:ShowProgress", come from here.
const std::vector<std::pair<std::string, std::string>> kGroups = {
    {"Multiply", "WinWindow/Panel/Multiply"},  {"Accumulation", "WinWindow/Panel/Accumulation"},
    {"Both", "WinWindow/Panel/Both"},          {"Continue", "WinWindow/Panel/Continue"},
    {"Offer", "LoseWindow/Panel/Offer"},       {"Restart", "LoseWindow/Panel/Restart"},
};

// The two amounts are chosen so the ways of banking give different totals: 5 when nothing is
// banked, 15 for the plain coins, 35 for the multiplied ones, and 25 if the plain coins were
// banked twice.
constexpr int kSavedCoins = 5;
constexpr int kLevelCoins = 10;
// A fragment of the configuration's JSON object. It ends in a comma, so another member has to
// follow it; WinLoseWorld adds the braces around the joined text.
constexpr const char* kMoPub = R"("CurrentAdsProvider": "MoPub", )";
// One accumulation step of exactly 18 percent.
constexpr const char* kStep18 = R"("MinPercentForAccumulation": 18, "MaxPercentForAccumulation": 18, )";

// The groups on show ("Name" for ShowWindow, "Name:State" for the bar groups' states).
std::string GroupsShown(WinLoseWorld& w) {
  // The names are joined by one space, so comparing with a single name also proves that no other
  // listed group is on show. A group under a window that is switched off reads as "hidden" and
  // drops out.
  std::string out;
  for (const auto& [name, path] : kGroups) {
    std::string state = w.State(path);
    // Groups in another state, such as "HideWindow", or whose object is off, are left out. The
    // three states accepted here are the ones in which a group counts as on show.
    if (state != "ShowWindow" && state != "ShowProgress" && state != "ShowPrize") continue;
    if (!out.empty()) out += " ";
    // The conditional is evaluated before the append: a group in ShowWindow gives "Multiply", a
    // bar group gives "Both:ShowProgress" or "Both:ShowPrize".
    out += state == "ShowWindow" ? name : name + ":" + state;
  }
  return out;
}

// Steps: "tap:<name>" or "wait:<seconds>".
void RunSteps(WinLoseWorld& w, const std::vector<std::string>& steps) {
  // The steps run in order on the same world. A tap also runs 0.1 seconds of frames, so a wait
  // that follows it starts that much later. A short name that is not in kPaths makes at() throw,
  // which ends the test instead of skipping the tap.
  for (const std::string& step : steps) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // "tap:x3" leaves "x3" after four characters; "wait:2.6" leaves "2.6" after five, which
    // Seconds turns into 156 frames.
    if (step.rfind("tap:", 0) == 0) w.Tap(kPaths.at(step.substr(4)));
    else if (step.rfind("wait:", 0) == 0) w.Seconds(std::stod(step.substr(5)));
  }
}

// What one row must leave behind, compared in full by ExpectOutcome. The rows fill it by position,
// so a change in the order of the fields must be made in the rows too.
struct Outcome {
  int coins;
  int level;
  int progress;
  bool skinWon;  // one skin more owned than before
  // Counted from the start of the log capture, so a level loaded twice shows up as 2 even when the
  // coins and the level counter look right.
  int levelsPrepared;
  bool mainScreen;
};

// Compares the live manager with the wanted outcome, and the coins and progress also with the
// stored preferences, so a change that was made in memory but not saved fails. The row's name goes
// into the messages because many rows share these lines.
void ExpectOutcome(WinLoseWorld& w, const Outcome& want, const std::string& name) {
  GameManager& gm = w.manager();
  EXPECT_EQ(gm.CoinsCount, want.coins) << name;
  // The default is the saved amount, so a missing key reads as 5, the same as a level whose coins
  // were not banked.
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT, kSavedCoins), want.coins) << name << ": stored coins";
  EXPECT_EQ(gm.CurrentLevel, want.level) << name;
  EXPECT_EQ(gm.CurrentAccumulationProgress, want.progress) << name;
  // The default of -1 matches none of the wanted progress values, so a key that was never written
  // fails here.
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::ACCUMULATION_PROGRESS, -1), want.progress) << name << ": stored";
  // Compared with the count SetProfile noted, not with a fixed number, since the rows start with
  // different sets of skins.
  EXPECT_EQ(gm.UnlockedSkins.size(), want.skinWon ? w.ownedBefore + 1 : w.ownedBefore) << name << ": skins owned";
  EXPECT_EQ(w.LevelsPrepared(), want.levelsPrepared) << name;
  // The state is reduced to shown or not shown first: a main screen that is switched off and one
  // in its hide state both satisfy a wanted false.
  EXPECT_EQ(w.State("MainScreen") == "ShowWindow", want.mainScreen) << name << ": main screen";
}

// A fresh profile with some saved coins and a stored accumulation progress.
void SetProfile(WinLoseWorld& w, int progress, bool ownAccumulationSkins) {
  // Must run after the world is built, because its constructor initializes the profile. Coins and
  // progress are written both to the manager and to the preferences, so that the two agree before
  // the level and ExpectOutcome can check both afterwards.
  GameManager& gm = w.manager();
  gm.CoinsCount = kSavedCoins;
  PlayerPrefs::SetInt(GameManager::COINS_COUNT, kSavedCoins);
  gm.CurrentAccumulationProgress = progress;
  PlayerPrefs::SetInt(GameManager::ACCUMULATION_PROGRESS, progress);
  // With these skins owned the rows expect no accumulation prize to be left to win. Otherwise the
  // skins from the profile's start-up stay as they are.
  if (ownAccumulationSkins) gm.UnlockedSkins = {10, 40, 41};
  // Taken last, after the list may have been replaced; read earlier, it would make the skin check
  // count the replaced skins as won.
  w.ownedBefore = gm.UnlockedSkins.size();
}

// Each row gets a world of its own, plays one level, checks when the window comes up and which
// group it offers, then runs its steps and compares the whole outcome. Nothing may be prepared
// before the player has chosen.
TEST(WinWindowFlow, EveryWayThroughTheWinWindow) {
  struct Row {
    const char* name;
    std::string config;
    bool videos;
    int startProgress;
    bool ownAccumulationSkins;
    const char* groups;  // shown when the window has come up
    std::vector<std::string> steps;
    Outcome want;
  };
  // Only the level's coins are multiplied: 5 + 3 * 10 = 35, not 3 * 15 = 45.
  const int once = kSavedCoins + kLevelCoins, thrice = kSavedCoins + 3 * kLevelCoins;
  // With a step of 18, a start of 40 ends at 58 and stays below the goal, while 90 would come to
  // 108, so it reaches 100; the progress is then 0 whether the skin is taken or refused. Where no
  // bar advances, 40 stays 40. The wait of 2.6 seconds outlasts the fill and the goal call after
  // it, and the wait of 4 outlasts the rewarded video's countdown of 2.
  const Row rows[] = {
      {"no ad provider: only the plain continue", R"("CurrentAdsProvider": "NoAds", "WinAdsMechanic": "BothMechanics")",
       false, 40, false, "Continue", {"tap:continue"}, {once, 1, 40, false, 1, true}},
      {"no win mechanic", std::string(kMoPub) + R"("WinAdsMechanic": "None")", true, 0, false, "Continue",
       {"tap:continue"}, {once, 1, 0, false, 1, true}},
      {"multiply: claimed through a watched ad", std::string(kMoPub) + R"("WinAdsMechanic": "CoinsMultiply")", true, 0,
       false, "Multiply", {"tap:x3", "wait:4"}, {thrice, 1, 0, false, 1, true}},
      {"multiply: refused", std::string(kMoPub) + R"("WinAdsMechanic": "CoinsMultiply")", true, 0, false, "Multiply",
       {"tap:no-x3"}, {once, 1, 0, false, 1, true}},
      {"multiply without a video: the plain continue", std::string(kMoPub) + R"("WinAdsMechanic": "CoinsMultiply")",
       false, 0, false, "Continue", {"tap:continue"}, {once, 1, 0, false, 1, true}},
      {"accumulation below the goal: continue once the bar lets go",
       std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "Accumulation")", true, 40, false,
       "Accumulation:ShowProgress", {"wait:1", "tap:acc-continue"}, {once, 1, 58, false, 1, true}},
      {"accumulation reaching the goal: the skin taken through an ad",
       std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "Accumulation")", true, 90, false,
       "Accumulation:ShowProgress", {"wait:2.6", "tap:acc-get", "wait:4"}, {once, 1, 0, true, 1, true}},
      {"accumulation reaching the goal: the skin refused",
       std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "Accumulation")", true, 90, false,
       "Accumulation:ShowProgress", {"wait:2.6", "tap:acc-lose"}, {once, 1, 0, false, 1, true}},
      {"accumulation without a video: the plain continue, no progress",
       std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "Accumulation")", false, 40, false, "Continue",
       {"tap:continue"}, {once, 1, 40, false, 1, true}},
      {"accumulation with every skin owned: the plain continue",
       std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "Accumulation")", true, 40, true, "Continue",
       {"tap:continue"}, {once, 1, 40, false, 1, true}},
      {"both below the goal: multiplied through an ad",
       std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "BothMechanics")", true, 40, false, "Both:ShowProgress",
       {"wait:1", "tap:both-x3", "wait:4"}, {thrice, 1, 58, false, 1, true}},
      {"both below the goal: refused", std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "BothMechanics")", true,
       40, false, "Both:ShowProgress", {"tap:both-no"}, {once, 1, 58, false, 1, true}},
      {"both at the goal: coins refused, then the skin taken",
       std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "BothMechanics")", true, 90, false, "Both:ShowProgress",
       {"wait:2.6", "tap:both-no", "tap:both-get", "wait:4"}, {once, 1, 0, true, 1, true}},
      {"both at the goal: the skin refused", std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "BothMechanics")",
       true, 90, false, "Both:ShowProgress", {"wait:2.6", "tap:both-no", "tap:both-lose"},
       {once, 1, 0, false, 1, true}},
      {"both without a video: the plain continue", std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "BothMechanics")",
       false, 40, false, "Continue", {"tap:continue"}, {once, 1, 40, false, 1, true}},
      {"both with every skin owned: the multiply part alone, at once",
       std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "BothMechanics")", true, 40, true, "Both:ShowProgress",
       {"tap:both-x3", "wait:4"}, {thrice, 1, 40, false, 1, true}},
  };
  for (const Row& row : rows) {
    // Built inside the loop, so the row's configuration is in place before anything loads and the
    // previous row's data root has been restored.
    WinLoseWorld w(row.config, row.videos);
    SetProfile(w, row.startProgress, row.ownAccumulationSkins);
    w.PlayLevel(kLevelCoins);
    w.manager().GameOver = true;
    w.gui().GameOver(false);
    // The two waits enclose the delay: 114 frames end just before two seconds (120 frames), and 12
    // more end at 126, just after.
    w.Seconds(1.9);
    EXPECT_NE(w.State("WinWindow"), "ShowWindow") << row.name << ": the window waits two seconds";
    w.Seconds(0.2);
    EXPECT_EQ(w.State("WinWindow"), "ShowWindow") << row.name;
    // Read before the steps run, since a tap changes which groups are on show.
    EXPECT_EQ(GroupsShown(w), row.groups) << row.name;
    EXPECT_EQ(w.LevelsPrepared(), 0) << row.name;
    RunSteps(w, row.steps);
    w.Seconds(1);
    ExpectOutcome(w, row.want, row.name);
    // State gives "HideWindow" only while the window's object is still active, so this checks that
    // the window was closed through its animator and not merely switched off.
    EXPECT_EQ(w.State("WinWindow"), "HideWindow") << row.name;
  }
}

// Follows the combined bar from 90 past 100 moment by moment: the claim stays locked, the goal
// call arrives late, and NO, THANKS banks the coins and leads to the prize instead of the next
// level.
TEST(WinWindowFlow, CombinedBarAtTheGoalHoldsTheClaimAndOffersThePrizeAfterNoThanks) {
  WinLoseWorld w(std::string(kMoPub) + kStep18 + R"("WinAdsMechanic": "BothMechanics")", true);
  SetProfile(w, 90, false);
  w.PlayLevel(kLevelCoins);
  w.gui().GameOver(false);
  // The window opens at two seconds, so this moment is about one second into it: late enough for
  // the claim to have been released on a bar that stays below the goal, but before the goal call.
  w.Seconds(2.1 + 0.9);
  EXPECT_FALSE(w.Interactable(kPaths.at("both-x3"))) << "a fill that reaches 100 never lets the claim go";
  EXPECT_FALSE(w.gui().AccumulationGoalReady) << "the goal call comes half a second after the fill";
  w.Seconds(1.5);
  EXPECT_TRUE(w.gui().AccumulationGoalReady);
  w.Tap(kPaths.at("both-x3"));
  EXPECT_EQ(w.manager().CoinsCount, kSavedCoins) << "a held-back claim does nothing";
  // The coins are read straight after this tap, while the prize is still undecided, so banking
  // them cannot depend on how the prize question is answered.
  w.Tap(kPaths.at("both-no"));
  EXPECT_EQ(w.State("WinWindow/Panel/Both"), "ShowPrize");
  EXPECT_EQ(w.manager().CoinsCount, kSavedCoins + kLevelCoins) << "the coins are banked before the prize";
  EXPECT_EQ(w.LevelsPrepared(), 0) << "the prize decision comes first";
}

// The video was there when the window opened but is gone when CLAIM x3 is tapped: only the
// hint, nothing banked, no level loaded, the window stays; NO, THANKS then banks once.
TEST(WinWindowFlow, MultipliedCoinsWithoutTheAdGrantNothingAndThePlainWayStays) {
  WinLoseWorld w(std::string(kMoPub) + R"("WinAdsMechanic": "CoinsMultiply")", true);
  SetProfile(w, 0, false);
  w.PlayLevel(kLevelCoins);
  w.gui().GameOver(false);
  w.Seconds(2.1);
  ASSERT_EQ(GroupsShown(w), "Multiply");
  // The world filled its first rewarded video during the constructor's last second, so the window
  // opens with the offer. The lines below use that video up.
  auto& network = Platform::Sdk::LocalAdNetwork::Of(w.world->engine);
  // A copy with only the fill rate changed, so the latencies and countdowns set by the world stay
  // in force. The rate has to drop before the video is shown, so that a request made after it
  // finds nothing.
  Platform::Sdk::LocalAdNetworkSettings empty = network.settings();
  empty.RewardedFillRate = 0;
  network.SetSettings(empty);
  // The callback is empty, so watching this video pays the player nothing and the coin check
  // further down still expects 5.
  Brightwick::AppSDK::Services::Ads::BrightwickAdsManager::ShowRewarded([] {});  // someone else watches it
  w.Seconds(4);
  // Stops the test if a video is still there, because the tap below would then show it and the
  // rest would check the wrong case.
  ASSERT_FALSE(Brightwick::AppSDK::Services::Ads::BrightwickAdsManager::RewardedAdsIsAvailable());
  w.Tap(kPaths.at("x3"));
  EXPECT_EQ(w.State("WinWindow/Panel/Multiply/NoVideo"), "NotEnoughShow") << "the only feedback";
  // Longer than a rewarded video takes, so a late reward or level change would have shown by now.
  w.Seconds(4);
  EXPECT_EQ(w.manager().CoinsCount, kSavedCoins);
  EXPECT_EQ(w.LevelsPrepared(), 0);
  EXPECT_EQ(w.State("WinWindow"), "ShowWindow");
  w.Tap(kPaths.at("no-x3"));
  w.Seconds(1);
  ExpectOutcome(w, {kSavedCoins + kLevelCoins, 1, 0, false, 1, true}, "after NO, THANKS");
}

// Taps the same way on three times, twice in a row and once half a second later while the window
// is on its way out. Only the first may count: 15 coins and one level, not 25 or 35 coins.
TEST(WinWindowFlow, ASecondTapOnAWayOnIsIgnored) {
  WinLoseWorld w(std::string(kMoPub) + R"("WinAdsMechanic": "CoinsMultiply")", true);
  SetProfile(w, 0, false);
  w.PlayLevel(kLevelCoins);
  w.gui().GameOver(false);
  w.Seconds(2.1);
  // The point is taken once, while the button is in place, so the later clicks land on the same
  // spot of the screen even if the button has moved or gone. Click is used directly because Tap
  // would run 0.1 seconds between the first two.
  glm::vec2 at = w.world->CentreOf(kPaths.at("no-x3"));
  w.world->Click(at);
  w.world->Click(at);
  w.Seconds(0.5);
  w.world->Click(at);
  w.Seconds(1);
  EXPECT_EQ(w.LevelsPrepared(), 1);
  EXPECT_EQ(w.manager().CoinsCount, kSavedCoins + kLevelCoins);
}

// The game manager ends a failed level by handing its failure flag to the go-on step, which
// asks for the multiplied coins; without a video shown the plain continue is offered.
TEST(FailedLevelGoOn, OffersThePlainContinueWhenNoVideoIsShown) {
  struct Row {
    const char* name;
    std::string config;
    bool videos;
    std::vector<std::string> steps;
    int coins;
  };
  // The last row has no tap: the video starts by itself with the go-on step, and waiting until it
  // has closed is enough to get 5 + 3 * 10 = 35.
  const Row rows[] = {
      {"no video: the plain continue banks the coins once", std::string(kMoPub) + R"("WinAdsMechanic": "CoinsMultiply")",
       false, {"tap:continue"}, kSavedCoins + kLevelCoins},
      {"no ad provider: the plain continue", R"("CurrentAdsProvider": "NoAds")", false, {"tap:continue"},
       kSavedCoins + kLevelCoins},
      {"a video: watched, the coins come multiplied", std::string(kMoPub) + R"("WinAdsMechanic": "CoinsMultiply")",
       true, {"wait:4"}, kSavedCoins + 3 * kLevelCoins},
  };
  for (const Row& row : rows) {
    WinLoseWorld w(row.config, row.videos);
    SetProfile(w, 0, false);
    w.PlayLevel(kLevelCoins);
    // Called on the manager directly, not through the interface's GameOver, so the two-second
    // delay does not apply and the window is expected within half a second.
    w.manager().LevelCompleted(true, false);
    w.Seconds(0.5);
    EXPECT_EQ(w.State("WinWindow"), "ShowWindow") << row.name;
    // The plain continue is expected in the video row as well: at this moment the video is still
    // running and its reward has not come.
    EXPECT_EQ(GroupsShown(w), "Continue") << row.name;
    EXPECT_EQ(w.manager().CoinsCount, kSavedCoins) << row.name << ": nothing banked before a choice";
    EXPECT_EQ(w.LevelsPrepared(), 0) << row.name;
    RunSteps(w, row.steps);
    w.Seconds(1);
    ExpectOutcome(w, {row.coins, 1, 0, false, 1, true}, row.name);
  }
}

TEST(LoseWindowFlow, EveryWayThroughTheLoseWindow) {
  struct Row {
    const char* name;
    std::string config;
    bool videos;
    const char* groups;
    // The state of the countdown on the offer. Rows without an offer name the idle state, which
    // also stands for a countdown that is switched off.
    const char* countdown;
    std::vector<std::string> steps;
    Outcome want;
    bool playing;  // the level goes on (revived)
  };
  // A restart keeps 5 coins and level 1 but prepares the level again. A skip banks the 10 coins
  // and moves to level 2. A revive prepares nothing and leaves the main screen away, since the
  // same level goes on. In the last row the wait of 5.5 seconds starts after the window has
  // opened, so it outlasts the five-second countdown.
  const Row rows[] = {
      {"no ad provider: restart only", R"("CurrentAdsProvider": "NoAds", "LoseAdsMechanic": "Skip")", false, "Restart",
       "IdleReviveCountdown", {"tap:restart"}, {kSavedCoins, 1, 0, false, 1, true}, false},
      {"no lose mechanic: restart only", std::string(kMoPub) + R"("LoseAdsMechanic": "None")", true, "Restart",
       "IdleReviveCountdown", {"tap:restart"}, {kSavedCoins, 1, 0, false, 1, true}, false},
      {"skip without a video: restart only", std::string(kMoPub) + R"("LoseAdsMechanic": "Skip")", false, "Restart",
       "IdleReviveCountdown", {"tap:restart"}, {kSavedCoins, 1, 0, false, 1, true}, false},
      {"skip through a watched ad: the next level, coins banked", std::string(kMoPub) + R"("LoseAdsMechanic": "Skip")",
       true, "Offer", "ReviveCountdown", {"tap:use", "wait:4"}, {kSavedCoins + kLevelCoins, 2, 0, false, 1, true},
       false},
      {"revive through a watched ad: the level goes on", std::string(kMoPub) + R"("LoseAdsMechanic": "Revive")", true,
       "Offer", "ReviveCountdown", {"tap:use", "wait:4"}, {kSavedCoins, 1, 0, false, 0, false}, true},
      {"the countdown runs out: restart", std::string(kMoPub) + R"("LoseAdsMechanic": "Skip")", true, "Offer",
       "ReviveCountdown", {"wait:5.5", "tap:restart"}, {kSavedCoins, 1, 0, false, 1, true}, false},
  };
  for (const Row& row : rows) {
    WinLoseWorld w(row.config, row.videos);
    SetProfile(w, 0, false);
    w.PlayLevel(kLevelCoins);
    // Set by hand because the interface is called directly. The last check of the loop reads it
    // again: a revive must have cleared it, the other ways must not.
    w.manager().GameOver = true;
    w.gui().GameOver(true);
    // 84 frames end before the delay of 90, and the 12 that follow end after it, at 96.
    w.Seconds(1.4);
    EXPECT_NE(w.State("LoseWindow"), "ShowWindow") << row.name << ": the window waits a second and a half";
    w.Seconds(0.2);
    EXPECT_EQ(w.State("LoseWindow"), "ShowWindow") << row.name;
    EXPECT_EQ(GroupsShown(w), row.groups) << row.name;
    // State gives "hidden" when the countdown or a parent of it is off; that is read as the idle
    // state, so the rows need only one name for a countdown that is not running.
    EXPECT_EQ(w.State("LoseWindow/Panel/Offer/Countdown") == "hidden" ? "IdleReviveCountdown"
                                                                      : w.State("LoseWindow/Panel/Offer/Countdown"),
              row.countdown)
        << row.name;
    RunSteps(w, row.steps);
    w.Seconds(1);
    ExpectOutcome(w, row.want, row.name);
    EXPECT_EQ(w.State("LoseWindow"), "HideWindow") << row.name;
    EXPECT_EQ(!w.manager().GameOver, row.playing) << row.name;
  }
}

TEST(LoseWindowFlow, CountdownRunningOutSwapsTheOfferForTheRestart) {
  WinLoseWorld w(std::string(kMoPub) + R"("LoseAdsMechanic": "Skip")", true);
  w.PlayLevel(kLevelCoins);
  w.gui().GameOver(true);
  // The window opens at 1.5 seconds, so 6.4 is 4.9 into the countdown, just before its end. The
  // 0.4 added below makes it 5.3, just after.
  w.Seconds(1.6 + 4.8);
  EXPECT_EQ(GroupsShown(w), "Offer") << "five seconds to decide";
  w.Seconds(0.4);
  EXPECT_EQ(GroupsShown(w), "Restart");
  // The tap lands where the offer's button was. The wait after it is long enough for a video to
  // run and pay, so a skip that still worked would show as level 2.
  w.Tap(kPaths.at("use"));
  w.Seconds(4);
  EXPECT_EQ(w.manager().CurrentLevel, 1) << "the offer is gone with its countdown";
}

// After the level: the prize machine when the saved and collected keys reach the minimum, and
// the ads chests instead of the win window on their levels; the main screen comes back only when
// neither window is up.
TEST(AfterLevelScreens, PrizeMachineAndAdsChestsComeInTurn) {
  struct Row {
    const char* name;
    std::string config;
    int level, savedKeys, collectedKeys;
    bool chests, winWindow, prizeMachine;
    int keysAfter;
  };
  // Adjacent string literals are joined by the compiler, so the first one must end in a comma for
  // the members of the second to follow.
  const std::string keys = std::string(kMoPub) +
                           R"("GameCurrency": "CoinsAndKeys", "MinimalKeysForShowWindow": 3, "MaxKeysCount": 3, )"
                           R"("AdsChestsMechanicEnabled": true, "ShowAdsChestsEveryLevels": 3)";
  // Two keys stay below the minimum of 3, while 2 + 1 reaches it. Levels 3 and 6 are multiples of
  // 3 and bring the chests; level 2 does not. The keys after the level are the saved and collected
  // ones together: opening the machine does not spend them.
  const Row rows[] = {
      {"two keys of three: no prize machine", keys, 2, 2, 0, false, true, false, 2},
      {"two saved and one collected: the prize machine", keys, 2, 2, 1, false, true, true, 3},
      {"a chests level: the chests instead of the win window", keys, 3, 0, 0, true, false, false, 0},
      {"a chests level with keys enough: chests, then the prize machine", keys, 6, 3, 0, true, false, true, 3},
  };
  for (const Row& row : rows) {
    WinLoseWorld w(row.config, true);
    w.AddRewards();
    SetProfile(w, 0, false);
    // SetProfile leaves the level and the keys alone, so they are set here, before play starts.
    // The collected keys follow after PlayLevel, as the collected coins do inside it.
    w.manager().CurrentLevel = row.level;
    w.manager().KeysCount = row.savedKeys;
    w.PlayLevel(kLevelCoins);
    w.manager().CurrentKeysCollected = row.collectedKeys;
    w.manager().GameOver = true;
    w.gui().GameOver(false);
    w.Seconds(0.5);
    EXPECT_EQ(w.State("AdsChestsWindow") == "ShowWindow", row.chests) << row.name;
    if (row.chests) {
      w.Seconds(2.1);  // the skip button comes two seconds after the chests open
      w.Tap("AdsChestsWindow/Panel/Skip");
    }
    // Without chests this brings the time to 0.5 + 1.6 = 2.1 seconds, past the win window's delay
    // of two. After chests it gives a win window that should not come the time to appear.
    w.Seconds(1.6);
    EXPECT_EQ(w.State("WinWindow") == "ShowWindow", row.winWindow) << row.name;
    if (row.winWindow) w.Tap(kPaths.at("continue"));
    w.Seconds(0.5);
    const std::string prizeMachine = w.State("PrizeMachineWindow");
    // "Hidden" is a state of the window's animator, "hidden" is State's word for an object that is
    // off; either one means the machine is not up.
    EXPECT_EQ(prizeMachine != "Hidden" && prizeMachine != "hidden", row.prizeMachine) << row.name << ": " << prizeMachine;
    EXPECT_EQ(w.manager().KeysCount, row.keysAfter) << row.name;
    EXPECT_EQ(w.State("MainScreen") == "ShowWindow", !row.prizeMachine) << row.name << ": the main screen is back";
    // Only the way through the win window is expected to have prepared a level by now; after the
    // chests the count is still 0.
    EXPECT_EQ(w.LevelsPrepared(), row.winWindow ? 1 : 0) << row.name;
  }
}

// The prize machine's chests pay coins that fly to the counter: the counter is on screen while
// the machine is up, also when the level change has first asked for the rate-app window (which
// hides the counter), and the rate-app window gets its screen back when the machine closes.
TEST(AfterLevelScreens, ThePrizeMachineShowsTheCoinCounterAlsoOverTheRateAppRequest) {
  for (bool rateApp : {false, true}) {
    SCOPED_TRACE(rateApp ? "the rate-app request comes with this level change" : "no rate-app request");
    const std::string config = std::string(kMoPub) +
                               R"("GameCurrency": "CoinsAndKeys", "MinimalKeysForShowWindow": 3, "MaxKeysCount": 3)";
    WinLoseWorld w(config, true);
    w.AddRewards();
    SetProfile(w, 0, false);
    w.manager().CurrentLevel = 2;
    // The saved keys alone reach the minimum of 3, so the machine comes without any collected in
    // the level.
    w.manager().KeysCount = 3;
    w.PlayLevel(kLevelCoins);
    w.manager().GameOver = true;
    w.gui().GameOver(false);
    w.Seconds(2.1);
    if (rateApp) w.manager().RateApp();  // as the next level's selection asks for it
    w.Tap(kPaths.at("continue"));
    w.Seconds(0.5);
    // Stops the test here if the machine is not up, since the checks of the counter and the call
    // to Close below make sense only with it open.
    ASSERT_EQ(w.State("PrizeMachineWindow"), "MainIdle");
    EXPECT_EQ(w.gui().RateAppShowned, rateApp);
    EXPECT_NE(w.State("CurrencyPanel"), "HideWindow") << "the coin counter is up for the chests' coins";
    // The panel's state alone does not tell whether the coin counter inside it is on, so the
    // object itself is checked along with its parents.
    EXPECT_TRUE(w.world->Find("CurrencyPanel/Coins").activeInHierarchy());
    w.world->Find("PrizeMachineWindow").GetComponent<Brightwick::Casual::SDK::PrizeMachineWindowController>()->Close();
    w.Seconds(0.5);
    // Without the request the counter stays up after the machine closes. With it the panel hides
    // again and the rate-app window is shown, so the two checks expect opposite results in either
    // run.
    EXPECT_EQ(w.State("CurrencyPanel") != "HideWindow", !rateApp) << "the rate-app window keeps its screen";
    EXPECT_EQ(w.State("RateAppWindow") == "ShowWindow", rateApp);
  }
}

// The skins window's WATCH AD button: coins only for a watched video; without one the hint.
TEST(FreeCoins, OnlyAWatchedAdGrantsThem) {
  for (bool videos : {true, false}) {
    // The second literal is made a std::string because two plain character pointers cannot be
    // joined with +.
    WinLoseWorld w(kMoPub + std::string(R"("CoinsFromAds": 100, "GameHasSkins": true)"), videos);
    SetProfile(w, 0, false);
    w.gui().ShowHideSkins(true);
    w.Seconds(0.5);
    w.Tap("SkinsWindow/Bottom/ButtonsGroup/FreeCoins");
    // Read a tenth of a second after the tap, before the long wait, so the hint is caught while it
    // is on show.
    EXPECT_EQ(w.State("NoAdsFreeGold"), videos ? "NotEnoughIdle" : "NotEnoughShow") << videos;
    w.Seconds(4);
    EXPECT_EQ(w.manager().CoinsCount, kSavedCoins + (videos ? 100 : 0)) << (videos ? "video" : "no video");
    // The default of 0 equals neither 5 nor 105, so coins that were never stored fail in both
    // runs.
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT, 0), w.manager().CoinsCount);
  }
}

}  // namespace
}  // namespace gui_test

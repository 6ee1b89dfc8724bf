// The skins window on the shipped catalogue: pages, the price and offer group under a page,
// the start page, the random selector and buying, the colour buttons, the skin buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/random.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "core/scene_helpers.h"
#include "ui/skins/skin_random_selector_anim_handler.h"
#include "game_ui/skins/skins_world.h"

namespace Brightwick::Casual::SDK {
namespace {

using testing::SkinsWorld;

// Takes the list by value, so the caller's copy stays whole. Every occurrence of the id goes and
// the others keep their order.
std::vector<int> Without(std::vector<int> ids, int removed) {
  ids.erase(std::remove(ids.begin(), ids.end(), removed), ids.end());
  return ids;
}

// The page follows (id - 10) / 10 in whole numbers: 19 gives 0, 20 gives 1 and 41 gives 3. The
// button and the catalogue entry each offer the page number, and they must agree or a skin's
// button would be sorted under a different page than its data.
TEST(SkinPages, TenIdsPerPageStartingAtTen) {
  struct Row { int id; int page; };
  for (Row row : {Row{10, 0}, Row{19, 0}, Row{20, 1}, Row{27, 1}, Row{29, 1}, Row{30, 2}, Row{41, 3}}) {
    SkinButton button;
    button.SkinIndex = row.id;
    Skin skin;
    skin.Index = row.id;
    EXPECT_EQ(button.GetPageNumber(), row.page) << "id " << row.id;
    EXPECT_EQ(skin.PageNumber(), row.page) << "id " << row.id;
  }
}

// Ties the window to the catalogue: the number of buttons per page, the class each page reports,
// and the icons and class copied to each button. Adding a skin to the catalogue changes the counts
// in these rows.
TEST(SkinsWindow, ShippedPagesHoldTheirButtonsAndClass) {
  SkinsWorld world;
  ASSERT_NE(world.customize, nullptr);
  struct Row { int page; size_t buttons; SkinUniqueness uniqueness; };
  // Page 4 lies past the last of the four pages. Having no button to take a class from, it reports
  // Common, so callers cannot tell an empty page from a common one by class alone.
  const Row rows[] = {{0, 9, SkinUniqueness::Common},
                      {1, 3, SkinUniqueness::PrizeMachine},
                      {2, 2, SkinUniqueness::SurpriseChest},
                      {3, 2, SkinUniqueness::Accumulation},
                      {4, 0, SkinUniqueness::Common}};  // no button on it
  for (const Row& row : rows) {
    size_t onPage = 0;
    // The comparison adds 1 for a button on this page and 0 for any other.
    for (const auto& ref : world.customize->SkinButtons) onPage += ref->GetPageNumber() == row.page;
    EXPECT_EQ(onPage, row.buttons) << "page " << row.page;
    EXPECT_EQ(world.customize->GetPageUniqueness(row.page), row.uniqueness) << "page " << row.page;
    EXPECT_FALSE(world.customize->IsEliteSkinsPage(row.page)) << "catalogue buttons are never elite";
  }
  EXPECT_EQ(world.customize->Pages->pageCount(), 4);
  // Each button took its icons and class from the catalogue.
  for (const Skin& skin : world.skins->preset()->Skins) {
    SkinButton* button = world.Button(skin.Index);
    ASSERT_NE(button, nullptr) << "no button for skin " << skin.Index;
    EXPECT_EQ(button->Uniqueness, skin.Uniqueness);
    EXPECT_EQ(button->LockedIcon->GetComponent<Platform::UI::Image>()->sprite, skin.IconLocked);
    EXPECT_EQ(button->UnlockedIcon->GetComponent<Platform::UI::Image>()->sprite, skin.IconUnlocked);
  }
}

// The four groups exclude each other: the page's class decides which one is visible, and the other
// three must be hidden again when the page changes.
TEST(SkinsWindow, OnlyThePagesClassGroupShowsUnderIt) {
  SkinsWorld world;
  CustomizeWindowController& c = *world.customize;
  for (int page = 0; page < 4; ++page) {
    c.UpdateUnlockButtonState(page);
    SkinUniqueness u = c.GetPageUniqueness(page);
    EXPECT_EQ(SkinsWorld::Shown(c.ButtonsGroup), u == SkinUniqueness::Common) << "page " << page;
    EXPECT_EQ(SkinsWorld::Shown(c.PrizeMachineGroup), u == SkinUniqueness::PrizeMachine) << "page " << page;
    EXPECT_EQ(SkinsWorld::Shown(c.SurpriseChestGroup), u == SkinUniqueness::SurpriseChest) << "page " << page;
    EXPECT_EQ(SkinsWorld::Shown(c.AccumulationGroup), u == SkinUniqueness::Accumulation) << "page " << page;
    // The button stays enabled on each page, also where its group is hidden, because no selector
    // run is going on.
    EXPECT_TRUE(c.UnlockRandomButton->interactable);
  }
  // A swipe to another page refreshes the group through the page view's event.
  c.Pages->SetPage(1);
  // The loop above ended on page 3 with the accumulation group visible. Nothing here calls
  // UpdateUnlockButtonState, so the prize machine group can only appear if the page view's event
  // did the refresh.
  EXPECT_TRUE(SkinsWorld::Shown(c.PrizeMachineGroup));
  EXPECT_FALSE(SkinsWorld::Shown(c.ButtonsGroup));
}

// The price is 100 coins per owned common skin, held at 600: three owned cost 300, six cost 600,
// and nine still cost 600. The extra prize skin in each row would raise the first price to 200 if
// it were counted.
TEST(SkinsWindow, PriceGrowsWithOwnedCommonSkins) {
  SkinsWorld world;
  std::vector<int> common = world.Ids(SkinUniqueness::Common);
  struct Row { size_t owned; const char* price; };
  for (Row row : {Row{1, "100"}, Row{3, "300"}, Row{6, "600"}, Row{9, "600"}}) {
    std::vector<int> owned(common.begin(), common.begin() + static_cast<long>(row.owned));
    owned.push_back(20);  // a prize skin does not count
    world.Own(owned);
    world.customize->UpdateUnlockButtonState(-1);
    EXPECT_EQ(world.customize->SkinCostText->text, row.price) << row.owned << " common skins owned";
  }
}

// While a common skin is locked, the window opens on that skin's page. Once all are owned it opens
// on the page of the selected skin, so selection 31 leads to (31 - 10) / 10 = 2.
TEST(SkinsWindow, StartPageIsTheFirstLockedCommonSkinsOrTheSelectedOnes) {
  struct Row { const char* what; bool allCommon; int selected; int page; };
  const Row rows[] = {{"fresh profile: skin 11 is locked", false, 10, 0},
                      {"all common owned, default selection 10", true, 10, 0},
                      {"all common owned, selection on the chest page", true, 31, 2},
                      {"all common owned, selection on the accumulation page", true, 40, 3}};
  for (const Row& row : rows) {
    SkinsWorld world;
    if (row.allCommon) world.Own(world.Ids(SkinUniqueness::Common));
    // Page 1 is not the expected answer of any row, so the check below can only pass if
    // OpenStartPage really moved the view.
    world.customize->Pages->SetPage(1);
    world.customize->CurrentSelectedSkin = row.selected;
    world.customize->OpenStartPage();
    EXPECT_EQ(world.customize->Pages->currentPage(), row.page) << row.what;
  }
}

// Page 0 holds ids 10 to 18, and owning 10 and 12 leaves seven locked. Page 1 gives an empty list
// although 21 and 22 are not owned, since only common skins count.
TEST(SkinsWindow, LockedSkinsOnPageAreTheNotOwnedCommonButtons) {
  SkinsWorld world;
  world.Own({10, 12, 20});
  // The result holds positions in SkinButtons, not skin ids, and has to be mapped back through
  // that list before it is compared with ids. The selector sequence is made of the same positions.
  std::vector<int> positions = world.customize->GetLockedSkinsOnPage(0);
  std::vector<int> ids;
  for (int p : positions) ids.push_back(world.customize->SkinButtons[static_cast<size_t>(p)]->SkinIndex);
  EXPECT_EQ(ids, (std::vector<int>{11, 13, 14, 15, 16, 17, 18}));
  EXPECT_TRUE(world.customize->GetLockedSkinsOnPage(1).empty()) << "prize-machine skins are not for sale";
}

TEST(SelectorSequence, ShufflesTwiceThenDrawsTheWinnerFromTheCandidates) {
  // The fixed seed makes every run of this test draw the same numbers.
  Platform::RandomGenerator random(7);
  // No candidates must give an empty sequence, since there is no winner to draw. A single
  // candidate skips the shuffled passes and is the winner straight away.
  EXPECT_TRUE(CustomizeWindowController::BuildSelectorSequence({}, random).empty());
  EXPECT_EQ(CustomizeWindowController::BuildSelectorSequence({5}, random), (std::vector<int>{5}));
  const std::vector<int> candidates{2, 4, 6, 8};
  std::set<int> winners;
  // The generator carries on from run to run, so the winners differ. With an even draw, one given
  // candidate would be missed in all 40 runs with a chance of (3/4)^40, about 1 in 100,000.
  for (int run = 0; run < 40; ++run) {
    std::vector<int> s = CustomizeWindowController::BuildSelectorSequence(candidates, random);
    ASSERT_EQ(s.size(), 9u) << "4 candidates: 2 shuffled passes of 4 blinks, then the winner";
    for (int pass = 0; pass < 2; ++pass) {
      // Sorting a copy of the pass removes its order, so equality with the already sorted
      // candidates means each one blinks exactly once per pass.
      std::vector<int> part(s.begin() + pass * 4, s.begin() + pass * 4 + 4);
      std::sort(part.begin(), part.end());
      EXPECT_EQ(part, candidates) << "pass " << pass << " is a permutation of the candidates";
    }
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), s.back()), candidates.end());
    winners.insert(s.back());
  }
  EXPECT_EQ(winners.size(), candidates.size()) << "every candidate can win";
}

// Follows one purchase from start to end: coins are taken and the button is disabled inside
// UnlockRandomSkin, the clip starts, and only the clip's event unlocks, equips and previews the
// skin and enables the button again.
TEST(UnlockRandomSkin, OneLockedSkinGetsOneTripleBlinkAndIsUnlocked) {
  SkinsWorld world;
  // All common skins but 14 are owned. That is eight, so the price has reached its upper limit and
  // 1000 - 600 leaves the 400 checked below.
  std::vector<int> owned = Without(world.Ids(SkinUniqueness::Common), 14);
  world.Own(owned, 1000);
  CustomizeWindowController& c = *world.customize;
  c.Pages->SetPage(0);
  c.UnlockRandomSkin();
  EXPECT_EQ(c.lastSelectorSequence(), (std::vector<int>{world.Position(14)})) << "no shuffles";
  EXPECT_EQ(world.manager->CoinsCount, 400) << "8 common skins owned: 600 charged at once";
  EXPECT_FALSE(c.UnlockRandomButton->interactable);
  // The animator is stepped once before its state is read.
  world.Frames(1);
  EXPECT_EQ(world.Button(14)->SelectorAnimator->CurrentStateName(), "SkinSelectorTrippleBlink");
  for (int id : owned)
    EXPECT_NE(world.Button(id)->SelectorAnimator->CurrentStateName(), "SkinSelectorBlink") << "skin " << id;
  // A page change meanwhile does not enable a second purchase.
  c.UpdateUnlockButtonState(-1);
  // The refresh has to take the running selector into account. If it looked only at the page, it
  // would enable the button in the middle of a paid run.
  EXPECT_FALSE(c.UnlockRandomButton->interactable);
  EXPECT_FALSE(world.manager->IsSkinUnlocked(14)) << "unlocked by the clip's event, not before";
  world.Seconds(1.0);
  EXPECT_TRUE(world.manager->IsSkinUnlocked(14));
  EXPECT_EQ(world.manager->CurrentSkin, 14) << "the won skin is equipped";
  EXPECT_EQ(c.CurrentSelectedSkin, 14) << "and previewed";
  EXPECT_EQ(SkinsWorld::Children(*world.previewRoot).size(), 1u);
  EXPECT_TRUE(c.UnlockRandomButton->interactable);
  // The saved value is checked apart from CoinsCount, because a charge kept only in memory would
  // be lost on the next start.
  EXPECT_EQ(Platform::PlayerPrefs::GetInt(GameManager::COINS_COUNT), 400);
}

// Only skin 10 is owned, so the price is 100 and 250 - 100 leaves 150. The eight locked skins give
// 2 * 8 + 1 = 17 blinks.
TEST(UnlockRandomSkin, ManyLockedSkinsBlinkInTurnAndUnlockExactlyOne) {
  SkinsWorld world;
  world.Own({10}, 250);
  CustomizeWindowController& c = *world.customize;
  c.UnlockRandomSkin();
  const std::vector<int>& sequence = c.lastSelectorSequence();
  ASSERT_EQ(sequence.size(), 17u) << "8 locked: two passes of 8, then the winner";
  EXPECT_EQ(world.manager->CoinsCount, 150);
  // The last entry of the sequence is the winner, given as a button position, so the skin id comes
  // from the button at that position.
  int winner = c.SkinButtons[static_cast<size_t>(sequence.back())]->SkinIndex;
  world.Frames(1);
  EXPECT_EQ(c.SkinButtons[static_cast<size_t>(sequence[0])]->SelectorAnimator->CurrentStateName(), "SkinSelectorBlink");
  // The remaining 150 coins would pay the price of 100 again, so it is the running selector and
  // not a lack of coins that must stop this tap.
  c.UnlockRandomSkin();  // a second tap during the run
  EXPECT_EQ(world.manager->CoinsCount, 150) << "nothing charged twice";
  // Allows 0.1 seconds for each of the 17 blinks, 1.7 in all, and another second for the winner's
  // clip to reach its unlock event.
  world.Seconds(17 * 0.1 + 1.0);
  EXPECT_EQ(world.manager->UnlockedSkins, (std::vector<int>{10, winner}));
  EXPECT_EQ(world.manager->CurrentSkin, winner);
  EXPECT_TRUE(c.UnlockRandomButton->interactable);
}

// The purchase shuffles with the list shuffler's shared generator: the run is the one that
// generator gives, and the engine's own generator is left for the rest of the game.
TEST(UnlockRandomSkin, SelectorRunDrawsFromTheSharedShufflerGenerator) {
  // Both generators are copied before the purchase, so the copies can replay what the real ones
  // should do. The expected run comes from the shuffler's copy, and the engine's copy is left
  // unused as the mark of an untouched generator.
  SkinsWorld world;
  world.Own({10}, 250);
  CustomizeWindowController& c = *world.customize;
  // Has to be taken before the purchase, and in the order the window gives, since the shuffled
  // result depends on the order of the input as well as on the generator.
  const std::vector<int> candidates = c.GetLockedSkinsOnPage(0);
  Platform::RandomGenerator shuffler = ListShuffler::rng();
  Platform::RandomGenerator engine = Platform::Random::generator();
  const std::vector<int> expected = CustomizeWindowController::BuildSelectorSequence(candidates, shuffler);
  c.UnlockRandomSkin();
  EXPECT_EQ(c.lastSelectorSequence(), expected);
  // Equal next numbers mean that the real generator consumed as much as the copy did for one
  // sequence. NextU64 moves the generator on, so this comes after the sequences are compared.
  EXPECT_EQ(ListShuffler::rng().NextU64(), shuffler.NextU64()) << "the shuffler's generator did not advance as one run";
  EXPECT_EQ(Platform::Random::generator().NextU64(), engine.NextU64()) << "the engine's generator was drawn from";
}

// With one owned common skin the price is 100, and 99 coins is one short. The attempt must leave
// no run behind: no sequence, and the button still enabled.
TEST(UnlockRandomSkin, NotEnoughCoinsOnlyShowsTheHint) {
  SkinsWorld world;
  world.Own({10}, 99);
  CustomizeWindowController& c = *world.customize;
  c.UnlockRandomSkin();
  EXPECT_EQ(c.NotEnoughCoins->CurrentStateName(), "NotEnoughShow");
  // No frame has passed since the tap, so the exact comparison with zero holds if the clip was
  // started from its beginning.
  EXPECT_EQ(c.NotEnoughCoins->NormalizedTime(), 0.0f) << "played from its start";
  EXPECT_TRUE(c.lastSelectorSequence().empty());
  EXPECT_TRUE(c.UnlockRandomButton->interactable);
  // Waiting past the length of a normal run would bring out a charge or an unlock that was merely
  // delayed.
  world.Seconds(2.0);
  EXPECT_EQ(world.manager->CoinsCount, 99) << "nothing charged";
  EXPECT_EQ(world.manager->UnlockedSkins, (std::vector<int>{10}));
}

// The coins are plentiful, so the page alone must stop the purchase. The hint stays silent too,
// because a lack of coins is not the reason.
TEST(UnlockRandomSkin, PageWithoutLockedCommonSkinsDoesNothing) {
  SkinsWorld world;
  world.Own({10}, 5000);
  CustomizeWindowController& c = *world.customize;
  c.Pages->SetPage(1);  // prize machine skins: not for sale
  c.UnlockRandomSkin();
  EXPECT_TRUE(c.lastSelectorSequence().empty());
  EXPECT_EQ(world.manager->CoinsCount, 5000);
  EXPECT_NE(c.NotEnoughCoins->CurrentStateName(), "NotEnoughShow");
}

TEST(SkinButtons, ShowOwnedSelectedAndLocked) {
  SkinsWorld world;
  world.Own({10, 12});
  // Writing the field directly does not redraw the buttons, so UpdateAllButtons has to follow
  // before their state is read.
  world.manager->CurrentSkin = 12;
  world.customize->UpdateAllButtons();
  struct Row { int id; bool interactable, selected, notSelected, locked, unlockedIcon; };
  // In each row exactly one of the three backgrounds is visible, and the locked icon always goes
  // with the locked background. A locked skin looks the same whatever its class, as 11 and 20
  // show.
  const Row rows[] = {{12, true, true, false, false, true},   // owned and equipped
                      {10, true, false, true, false, true},   // owned
                      {11, false, false, false, true, false},  // locked
                      {20, false, false, false, true, false}};  // locked prize skin
  for (const Row& row : rows) {
    SkinButton& b = *world.Button(row.id);
    EXPECT_EQ(b.GetComponent<Platform::UI::Button>()->interactable, row.interactable) << row.id;
    EXPECT_EQ(SkinsWorld::Shown(b.SelectedBG), row.selected) << row.id;
    EXPECT_EQ(SkinsWorld::Shown(b.NotSelectedBG), row.notSelected) << row.id;
    EXPECT_EQ(SkinsWorld::Shown(b.LockedBG), row.locked) << row.id;
    EXPECT_EQ(SkinsWorld::Shown(b.LockedIcon), row.locked) << row.id;
    EXPECT_EQ(SkinsWorld::Shown(b.UnlockedIcon), row.unlockedIcon) << row.id;
  }
}

TEST(SkinButtons, TappingAnOwnedSkinEquipsAndPreviewsIt) {
  SkinsWorld world;
  world.Own({10, 13});
  world.customize->UpdateAllButtons();
  // The handler is called directly and so bypasses the interactable flag, which means it has to
  // refuse a locked skin by itself.
  world.Button(11)->OnSkinButtonPressed();  // locked: nothing
  EXPECT_EQ(world.manager->CurrentSkin, 10);
  world.Button(13)->OnSkinButtonPressed();
  EXPECT_EQ(world.manager->CurrentSkin, 13);
  EXPECT_EQ(world.customize->CurrentSelectedSkin, 13);
  EXPECT_TRUE(SkinsWorld::Shown(world.Button(13)->SelectedBG));
  // The previously equipped skin's button must lose its mark in the same tap, without a separate
  // refresh from the test.
  EXPECT_FALSE(SkinsWorld::Shown(world.Button(10)->SelectedBG));
}

TEST(SelectorRelay, TheClipsEventUnlocksTheButtonAboveIt) {
  SkinsWorld world;
  world.Own({10});
  // The clip plays on the selector object below the button, so its event arrives there and not at
  // the SkinButton. The relay on the selector passes it up to the button above.
  Platform::SceneObject& selector = world.Button(15)->SelectorAnimator->gameObject();
  EXPECT_EQ(selector.SendMessage("UnlockSkin"), 1) << "only the relay hears it on the selector";
  EXPECT_TRUE(world.manager->IsSkinUnlocked(15));
  EXPECT_EQ(world.manager->CurrentSkin, 15);

  Platform::LogCapture log;
  // An object outside any button gives the relay nothing to find on its way up. It must log an
  // error and return instead of using a null button.
  Platform::SceneObject& stray = Platform::SceneObject::Create("Stray", world.scene);
  stray.AddComponent<SkinRandomSelectorAnimHandler>().UnlockSkin();
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "no SkinButton on this object or its parents"), 1);
}

// Colour buttons and the new-colour button against the skin's colour state.
TEST(ColourButtons, LocksFollowTheColourStateAndTheNewColourButtonHidesWhenAllAreOwned) {
  // Each lock is the opposite of the matching owned flag. The new-colour button hides only when
  // all three colours are owned.
  struct Row { bool first, second, third; bool lock1, lock2, lock3; const char* newColour; };
  const Row rows[] = {{true, false, false, false, true, true, "IdleNewColor"},
                      {true, true, false, false, false, true, "IdleNewColor"},
                      {true, true, true, false, false, false, "HideNewColor"}};
  for (const Row& row : rows) {
    SkinsWorld world;
    CustomizeWindowController& c = *world.customize;
    // The three strings become the sprites of the colour buttons in order, and the flags are their
    // owned states. Selecting skin 31 also turns the view to its page.
    c.SelectSkin(31, "a", "b", "c", row.first, row.second, row.third);
    EXPECT_EQ(c.CurrentSelectedSkin, 31);
    EXPECT_EQ(c.SecondColor->sprite, "b");
    EXPECT_EQ(SkinsWorld::Shown(c.FirstColorLock), row.lock1);
    EXPECT_EQ(SkinsWorld::Shown(c.SecondColorLock), row.lock2);
    EXPECT_EQ(SkinsWorld::Shown(c.ThirdColorLock), row.lock3);
    EXPECT_EQ(c.NewColorButtonAnimator->CurrentStateName(), row.newColour);
    EXPECT_EQ(c.Pages->currentPage(), 2) << "the page of skin 31";
  }
}

// Each reward opens one colour, taken in order, so the player cannot skip from the first to the
// third. Colours are numbered from 1, and the third one hides the new-colour button.
TEST(ColourButtons, RewardUnlocksTheNextLockedColourInOrder) {
  SkinsWorld world;
  world.Own({10});
  CustomizeWindowController& c = *world.customize;
  c.SelectSkin(10, "", "", "", true, false, false);  // first colour owned: its lock hidden
  c.OnUnlockNextColorSuccess();
  EXPECT_TRUE(world.manager->IsColorUnlocked(10, 2)) << "after the first, the second";
  EXPECT_FALSE(world.manager->IsColorUnlocked(10, 3));
  EXPECT_FALSE(SkinsWorld::Shown(c.SecondColorLock));
  EXPECT_NE(c.NewColorButtonAnimator->CurrentStateName(), "HideNewColor");
  c.OnUnlockNextColorSuccess();
  EXPECT_TRUE(world.manager->IsColorUnlocked(10, 3));
  EXPECT_EQ(c.NewColorButtonAnimator->CurrentStateName(), "HideNewColor") << "the third hides the button";
  EXPECT_EQ(Platform::PlayerPrefs::GetString(GameManager::SKINS_STATE), "10-1-1-1-1");
  c.OnUnlockNextColorSuccess();  // no lock left: nothing
  // A reward that arrives when nothing is locked must leave the saved record as it was, so a
  // repeated callback does no harm.
  EXPECT_EQ(Platform::PlayerPrefs::GetString(GameManager::SKINS_STATE), "10-1-1-1-1");
}

TEST(ColourButtons, SelectingALockedColourChangesNothing) {
  SkinsWorld world;
  world.Own({10});
  // One index among the three colours and one far beyond them: neither may alter the skin's state,
  // which stays equal to a default SkinState.
  world.customize->SelectColor(2);
  world.customize->SelectColor(7);
  EXPECT_EQ(world.manager->GetSkinState(10), SkinState{}) << "colours change nothing on the model yet";
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

namespace Brightwick::Casual::SDK {
namespace {

// Closing the window hides the pages mid-run, which stops the selector clips: the paid skin is
// still unlocked, once.
TEST(UnlockRandomSkin, ClosingTheWindowDuringTheRunStillUnlocksThePaidSkin) {
  testing::SkinsWorld world;
  // Exactly the price of the first purchase, so the balance is 0 afterwards and a second charge
  // could not be paid.
  world.Own({10}, 100);
  CustomizeWindowController& c = *world.customize;
  c.UnlockRandomSkin();
  // Three frames put the window in the middle of the run, well before the 17 blinks are through.
  world.Frames(3);
  int winner = c.SkinButtons[static_cast<size_t>(c.lastSelectorSequence().back())]->SkinIndex;
  c.ShowHideDetails(false);
  // No frame passes between closing and this check, so the unlock has to happen inside
  // ShowHideDetails. Leaving it to the stopped clip would take the coins and give no skin.
  EXPECT_EQ(world.manager->UnlockedSkins, (std::vector<int>{10, winner}));
  EXPECT_EQ(world.manager->CoinsCount, 0);
  EXPECT_FALSE(c.selectorRunning());
  c.ShowHideDetails(true);
  // Three seconds are longer than a whole run. If the clip's event or the rest of the sequence
  // were still pending after the reopening, it would add an unlock here.
  world.Seconds(3.0);
  EXPECT_EQ(world.manager->UnlockedSkins, (std::vector<int>{10, winner})) << "nothing more unlocked later";
  EXPECT_TRUE(c.UnlockRandomButton->interactable);
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

namespace Brightwick::Casual::SDK {
namespace {

// The colour locks belong to the equipped skin and not to the window, so each refresh has to read
// them again from that skin's state. Otherwise skin 12 would show the open second colour of skin
// 10.
TEST(ColourButtons, LocksFollowTheEquippedSkinWhenTheButtonsRefresh) {
  using testing::SkinsWorld;
  SkinsWorld world;
  world.Own({10, 12});
  world.manager->UnlockColor(10, 2);
  world.manager->CurrentSkin = 10;
  CustomizeWindowController& c = *world.customize;
  c.UpdateAllButtons();
  EXPECT_FALSE(SkinsWorld::Shown(c.SecondColorLock)) << "skin 10 owns its second colour";
  // Only the manager's field changes, with no SelectSkin call, so the refresh alone must bring the
  // locks to skin 12.
  world.manager->CurrentSkin = 12;
  c.UpdateAllButtons();
  EXPECT_TRUE(SkinsWorld::Shown(c.SecondColorLock)) << "skin 12 does not";
  // The reward must go by the locks of skin 12 as they were just refreshed. With skin 10's locks,
  // where the second colour is open, it would move on to the third.
  c.OnUnlockNextColorSuccess();
  EXPECT_TRUE(world.manager->IsColorUnlocked(12, 2)) << "the reward unlocks skin 12's next colour";
  EXPECT_FALSE(world.manager->IsColorUnlocked(12, 3));
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

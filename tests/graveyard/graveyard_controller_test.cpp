/*
 * Checks how the graveyard's cells are laid out, filled from the level list, dressed for a coming
 * level and visited by the cameras. A test builds a GraveyardWorld from a list of graves, one per
 * cell, and Start puts a level on screen and creates the cells. InitializeGrid then derives the
 * contents of the cells from the list and the current level index; SetupTomb and the dressing of
 * the next cell work on that result, so they come after it. No state passes from one test to
 * another, as each builds its own world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graveyard/graveyard_world.h"
#include "platform/transform.h"

namespace graveyard_test {
namespace {

using Brightwick::Casual::Yewfield::CellGround;
using Brightwick::Casual::Yewfield::GroundFor;
using Platform::LogLevel;

// The inner braces fill the tool list and leave the tombstone at its default. These tools include
// no TombChanging and call for no special ground, so such cells keep their plain look.
std::vector<Grave> Plain(int count) { return std::vector<Grave>(static_cast<size_t>(count), Grave{{"Grinder", "Cleaner", "Engraver"}}); }

TEST(GraveyardGrid, DefaultGridNamesAndPlacesItsCellsColumnByColumn) {
  GraveyardWorld g(Plain(20));
  g.Start();
  ASSERT_EQ(g.grid->Cells.size(), 20u);
  ASSERT_NE(g.grid->Grid(), nullptr);
  EXPECT_EQ(g.grid->Grid()->name(), "grid");
  EXPECT_EQ(g.grid->Grid()->parent(), g.proxy);
  // Ids run down a column first: id = column * rows + row, so column 1, row 3 of 5 rows is 1 * 5 +
  // 3 = 8. Cells are 5 units apart from a corner at (-10, 0, -5), which puts that cell at (-10 +
  // 5, 0, -5 + 15) = (-5, 0, 10).
  const struct {
    int column, row, id;
    const char* name;
    glm::vec3 local;
  } cases[] = {
      {0, 0, 0, "cell_0_0_id_0", {-10, 0, -5}},
      {0, 4, 4, "cell_0_4_id_4", {-10, 0, 15}},
      {1, 3, 8, "cell_1_3_id_8", {-5, 0, 10}},
      {2, 0, 10, "cell_2_0_id_10", {0, 0, -5}},
      {3, 4, 19, "cell_3_4_id_19", {5, 0, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row count is the factor in the id, so passing the columns instead would go wrong on this
    // grid of 4 by 5.
    EXPECT_EQ(GraveyardController::CellIdOf(c.column, c.row, g.grid->Rows), c.id);
    SceneObject* cell = g.grid->Cells[static_cast<size_t>(c.id)].Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->name(), c.name);
    EXPECT_EQ(cell->parent(), g.grid->Grid());
    EXPECT_EQ(cell->transform().localPosition(), c.local);
    // Each cell holds its slot and its shadow; the slot is the same index in GreenAreaCells.
    EXPECT_EQ(GraveyardWorld::ChildNames(cell), (std::vector<std::string>{"G slot", "G shadow"}));
    // Lists and hierarchy must agree: the slot at index id has the cell with the same id as its
    // parent.
    EXPECT_EQ(g.grid->GreenAreaCells[static_cast<size_t>(c.id)]->parent(), cell);
    EXPECT_EQ(cell->Find("G shadow")->transform().localPosition(), g.grid->TombShadowPositionInSlot);
  }
}

TEST(GraveyardGrid, EmptyGridsAndGridsWithoutSlotsHoldNothingToDerive) {
  // Without slots the 20 cells still exist but the three lists that follow the slots stay empty;
  // with no columns or no rows there are no cells either.
  const struct {
    bool spawn;
    int columns, rows;
    size_t cells, slots;
  } cases[] = {{false, 4, 5, 20, 0}, {true, 0, 5, 0, 0}, {true, 4, 0, 0, 0}, {true, 2, 3, 6, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + (c.spawn ? " with slots" : " without slots"));
    GraveyardWorld g(Plain(20), c.spawn, c.columns, c.rows);
    g.Start(4);
    g.graveyard->InitializeGrid();
    EXPECT_EQ(g.grid->Cells.size(), c.cells);
    EXPECT_EQ(g.grid->GreenAreaCells.size(), c.slots);
    EXPECT_EQ(g.grid->OldTombs.size(), c.slots);
    EXPECT_EQ(g.grid->AdditionCellElements.size(), c.slots);
    // The flag is set even when there was nothing to derive, so an empty grid counts as done.
    EXPECT_TRUE(g.grid->_init);
  }
}

TEST(GraveyardGrid, CellsBeforeTheCurrentLevelAreRestoredAndLaterOldTombstonesWait) {
  GraveyardWorld g({{{"TombChanging", "Grinder"}, "Tomb2"},
                    {{"Grinder", "Cleaner"}, "Tomb3"},
                    {{"TombChanging", "Vacuum", "Grinder"}, "Tomb4"},  // the level on screen
                    {{"TombChanging", "Grinder"}, "Tomb5"},
                    {{"Grinder", "Cleaner"}, "Tomb6"},
                    {{"TombChanging", "Grinder"}, "Tomb1"}},
                   true, 2, 3);
  // Start takes a level number from 1, so 3 gives index 2. Cells 0 and 1 lie before it and are
  // restored; cells 2, 3 and 5 have TombChanging and show an old tombstone; cell 4 lacks that tool
  // and stays empty.
  g.Start(3);
  ASSERT_EQ(g.world.manager->RealIndexCurrentLevel, 2);
  g.graveyard->InitializeGrid();
  // The tombstone comes from the list entry and not from the cell's number: cell 0 holds Tomb 2
  // and the last cell Tomb 1.
  const std::vector<std::string> expected = {"Restored Tomb 2", "Restored Tomb 3", "Old Tomb 4", "Old Tomb 5", "", "Old Tomb 1"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(g.SlotContents(i), expected[static_cast<size_t>(i)]) << "cell " << i;
    // OldTombs refers to whatever stands in the slot, a restored tombstone as well as an old one,
    // and is null for an empty slot.
    SceneObject* standing = g.grid->OldTombs[static_cast<size_t>(i)].Get();
    EXPECT_EQ(standing ? standing->name() : "", expected[static_cast<size_t>(i)]) << "cell " << i;
    // Flowers grow on the restored cells, on the cell itself.
    const std::vector<std::string> inCell = GraveyardWorld::ChildNames(g.grid->Cells[static_cast<size_t>(i)].Get());
    EXPECT_EQ(std::count(inCell.begin(), inCell.end(), "G flowers"), i < 2 ? 1 : 0) << "cell " << i;
  }

  // A second derivation in the same run changes nothing, whatever the level on screen now.
  const std::vector<Platform::Ref<SceneObject>> before = g.grid->OldTombs;
  // With index 5 a fresh derivation would restore cells 2 to 4 as well, so unchanged contents show
  // that the second call did no work.
  g.world.manager->RealIndexCurrentLevel = 5;
  g.graveyard->InitializeGrid();
  // The frame gives objects marked for destruction time to go, so a hidden rebuild would show up
  // in the checks below.
  g.Tick();
  EXPECT_EQ(g.grid->OldTombs, before);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g.SlotContents(i), expected[static_cast<size_t>(i)]) << "cell " << i;
}

TEST(GraveyardGrid, GroundOfAFinishedCellFollowsItsCoffinAlignerAndGrassTools) {
  // The coffin tool alone gives Ground, and together with Aligner gives NonGrass, which also hides
  // the slot. GrassFilling cancels the extra ground, and so the slot is shown again.
  const struct {
    std::vector<std::string> tools;
    CellGround ground;
    const char* added;  // what the cell gets beside its slot and shadow
    bool slotShown;
  } cases[] = {
      {{"Grinder", "Cleaner", "Engraver"}, CellGround::Nothing, "", true},
      {{"Grinder", "CoffinDragDrop"}, CellGround::Ground, "G ground", true},
      {{"Grinder", "CoffinDragDrop", "Aligner"}, CellGround::NonGrass, "G nongrass", false},
      {{"Grinder", "CoffinDragDrop", "Aligner", "GrassFilling"}, CellGround::Nothing, "", true},
      {{"Grinder", "Aligner", "GrassFilling"}, CellGround::Nothing, "", true},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& t : c.tools) label += t + " ";
    SCOPED_TRACE(label);
    // The same rule in both places: the first derivation (cell 0 restored) and the tomb set-up
    // of the level just finished (cell 1).
    GraveyardWorld g({{c.tools}, {c.tools}, {{"Grinder"}}}, true, 1, 3);
    // Level 2 is index 1, so the derivation restores cell 0 alone and leaves cell 1 to the
    // SetupTomb call.
    g.Start(2);
    EXPECT_EQ(GroundFor(g.Entry(0)), c.ground);
    g.graveyard->InitializeGrid();
    g.graveyard->SetupTomb(g.Entry(1));
    for (int cell = 0; cell < 2; ++cell) {
      // The comparison includes the order of the children: flowers come before the ground piece.
      // Cell 1 has no flowers at this point, because only the derivation has planted any.
      std::vector<std::string> expected{"G slot", "G shadow"};
      if (cell == 0) expected.push_back("G flowers");
      if (*c.added) expected.push_back(c.added);
      EXPECT_EQ(GraveyardWorld::ChildNames(g.grid->Cells[static_cast<size_t>(cell)].Get()), expected) << "cell " << cell;
      EXPECT_EQ(g.grid->GreenAreaCells[static_cast<size_t>(cell)]->activeSelf(), c.slotShown) << "cell " << cell;
    }
  }
}

TEST(GraveyardGrid, NextCellIsDressedForTheVacuumAndTheMower) {
  // Vacuum brings leaves and GrassCutter brings grass. With both, the grass goes inside the leaves
  // and only the leaves are recorded as the decoration, so removing them takes the grass along.
  const struct {
    std::vector<std::string> tools;
    const char* inSlot;      // the slot's contents after the decoration
    const char* inLeaves;    // the contents of the leaves, when there are leaves
    const char* decoration;  // AdditionCellElements of the cell
  } cases[] = {
      {{"TombChanging", "Vacuum", "GrassCutter", "Grinder"}, "Old Tomb 1, G leaves", "G grass", "G leaves"},
      {{"TombChanging", "Vacuum", "Grinder"}, "Old Tomb 1, G leaves", "", "G leaves"},
      // No leaves to hold it: the grass goes into the slot and is the cell's decoration.
      {{"TombChanging", "GrassCutter", "Grinder"}, "Old Tomb 1, G grass", "", "G grass"},
      {{"TombChanging", "Grinder"}, "Old Tomb 1", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decoration);
    GraveyardWorld g({{{"Grinder"}}, {c.tools}}, true, 1, 2);
    // Level 1 is index 0, which makes cell 1 the coming one: it has its old tombstone if the level
    // changes it, but no decoration yet.
    g.Start(1);
    g.graveyard->InitializeGrid();
    const glm::vec3 cell = g.grid->Cells[1]->transform().position();
    g.graveyard->MoveGridCamsToNextLevelCell(g.Entry(1), 3);
    EXPECT_EQ(g.SlotContents(1), c.inSlot);
    SceneObject* decoration = g.grid->AdditionCellElements[1].Get();
    EXPECT_EQ(decoration ? decoration->name() : "", c.decoration);
    // Rows without leaves skip this check; their inLeaves is empty and unused.
    if (SceneObject* leaves = g.grid->GreenAreaCells[1]->Find("G leaves")) {
      std::string inside;
      for (const std::string& n : GraveyardWorld::ChildNames(leaves)) inside += n;
      EXPECT_EQ(inside, c.inLeaves);
    }
    // Whatever the decoration, the rig pans to the cell.
    g.RunSeconds(3.1);
    // An exact comparison: after its 3 s the pan must end on the target itself and not merely
    // close to it.
    EXPECT_EQ(g.rig->transform().position(), cell + g.grid->_defaultCamPosition);

    // The tomb set-up of that cell clears its old tombstone and decoration.
    g.grid->SetupTomb(1);
    // The removed objects leave the slot when the frame runs, so the contents are read after it.
    g.Tick();
    EXPECT_EQ(g.SlotContents(1), "");
    EXPECT_EQ(g.grid->AdditionCellElements[1].Get(), nullptr);
  }
}

TEST(GraveyardCameras, ImmediateMoveTakesBothCamerasThePanOnlyTheRig) {
  GraveyardWorld g(Plain(20));
  g.Start();
  EXPECT_EQ(g.grid->_defaultCamPosition, glm::vec3(0, 9, -8)) << "the offsets are the cameras' start positions";
  EXPECT_EQ(g.grid->_defaultTombCamPosition, glm::vec3(0, 3.5f, -4));
  // The sums of floats may differ in the last digits, so positions within a thousandth of a unit
  // count as equal.
  auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; };
  const glm::vec3 cell8 = g.grid->Cells[8]->transform().position();
  // The cell's local place is (-5, 0, 10), so the parents add 100 along x. Targets must therefore
  // be built from world positions.
  EXPECT_EQ(cell8, glm::vec3(95, 0, 10)) << "a cell's world position under the moved Proxy";

  g.grid->MoveCamsToCell(8);
  EXPECT_TRUE(near(g.rig->transform().position(), cell8 + glm::vec3(0, 9, -8)));
  EXPECT_TRUE(near(g.setupCam->transform().position(), cell8 + glm::vec3(0, 3.5f, -4)));
  EXPECT_TRUE(near(g.grid->_nextPosition, cell8 + glm::vec3(0, 9, -8)));

  const glm::vec3 cell10 = g.grid->Cells[10]->transform().position();
  const glm::vec3 setupBefore = g.setupCam->transform().position();
  // The second argument is the length of the pan in seconds; the call above without it moved both
  // cameras at once.
  g.grid->MoveCamsToCell(10, 3);
  const struct {
    double at;     // seconds into the pan
    bool arrived;  // the rig stands over cell 10
  } steps[] = {{0.0, false}, {1.5, false}, {2.9, false}, {3.1, true}, {4.0, true}};
  double t = 0;
  for (const auto& s : steps) {
    // The times in the table count from the start of the pan, so only the difference is run: from
    // 1.5 to 2.9 that is 1.4 s.
    g.RunSeconds(s.at - t);
    t = s.at;
    EXPECT_EQ(near(g.rig->transform().position(), cell10 + glm::vec3(0, 9, -8)), s.arrived) << s.at << " s";
    EXPECT_EQ(g.setupCam->transform().position(), setupBefore) << "the set-up camera stays, " << s.at << " s";
  }
}

TEST(GraveyardGrid, BadCellIdsAndListLookupsAreLoggedAndChangeNothing) {
  GraveyardWorld g(Plain(3), true, 1, 3);
  // InitializeGrid is left out on purpose of the case for SetupTomb: the 3 cells exist after
  // Start, yet 0 of them are derived, so even cell 0 is refused.
  g.Start();
  // Messages from the start are dropped, as the total at the end must count the calls below and
  // nothing else.
  g.log.Clear();
  const glm::vec3 rig = g.rig->transform().position();
  const struct {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { g.grid->MoveCamsToCell(3); }, "GraveyardController.MoveCamsToCell: cell 3 is not in the grid of 3 cells"},
      {[&] { g.grid->MoveCamsToCell(-1, 3); }, "GraveyardController.MoveCamsToCell: cell -1 is not in the grid of 3 cells"},
      {[&] { g.grid->SetupTomb(0); }, "GraveyardController.SetupTomb: cell 0 is outside the 0 derived cells"},
      {[&] { (void)g.graveyard->GetFace(Brightwick::Casual::Yewfield::FaceMask::Mask3); },
       "GraveyardManager.GetFace: 2 is outside the list of 0"},
      {[&] { (void)g.graveyard->GetPatternMask(Brightwick::Casual::Yewfield::PatternMask::Mask5); },
       "GraveyardManager.GetPatternMask: 4 is outside the list of 0"},
      {[&] { (void)g.graveyard->GetFaceMask(Brightwick::Casual::Yewfield::FaceMask::Mask1); },
       "GraveyardManager.GetFaceMask: 0 is outside the list of 0"},
  };
  for (const auto& c : cases) {
    c.call();
    EXPECT_EQ(g.log.Count(LogLevel::Error, c.message), 1) << c.message;
  }
  // One error for each call in total, so none of them logs a second, different message.
  EXPECT_EQ(g.log.Count(LogLevel::Error), static_cast<int>(std::size(cases)));
  EXPECT_EQ(g.rig->transform().position(), rig);
}

TEST(GraveyardGrid, ALevelListShorterThanTheGridStopsTheDerivationAtTheFirstMissingEntry) {
  // Three cells but two entries: cell 0 lies before the current index 1 and is restored, cell 1
  // gets nothing as its tools include no TombChanging, and cell 2 has no entry to read.
  GraveyardWorld shortList(Plain(2), true, 1, 3);
  shortList.Start(2);
  shortList.log.Clear();
  shortList.graveyard->InitializeGrid();
  EXPECT_EQ(shortList.log.Count(LogLevel::Error, "the level list has 2 entries for 3 cells; cell 2 and later stay empty"), 1);
  EXPECT_EQ(shortList.SlotContents(0), "Restored Tomb 1");
  EXPECT_EQ(shortList.SlotContents(2), "");
}

}  // namespace
}  // namespace graveyard_test

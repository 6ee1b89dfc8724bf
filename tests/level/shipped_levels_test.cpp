// The shipped levels in the shipped game scene: every level of the level list starts with its
// opening stage active and holds a stage for every tool its entry lists; one level is played
// through to the finishing tap by the stages' own progress operations; bad level data is named
// at level start and the game goes on without crashing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "level/shipped_game.h"
#include "level/stage_driver.h"
#include "core/player_controller.h"
#include "level/level_controller.h"
#include "level/level_notice.h"
#include "level/level_settings_profile.h"
#include "platform/animation/animator_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/assets.h"
#include "platform/resources/image_resources.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/scene_object.h"
#include "platform/store/player_prefs.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/brightwick_settings.h"
#include "services/services_test_support.h"
#include "tools/graveyard_tool_set_controller.h"
#include "tools/pattern/pattern_controller.h"
#include "ui/game_gui.h"

namespace Brightwick::Casual::Yewfield {
namespace {

using shipped_test::ShippedGame;
using shipped_test::StageOf;

using SDK::GameManager;
using Platform::LogLevel;
using Platform::PlayerPrefs;

std::shared_ptr<const LevelSettingsProfile> ShippedLevelList() {
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  return Platform::Assets::Load<LevelSettingsProfile>("config/levels/level_settings_profile");
}

TEST(ShippedLevels, TheLevelListUsesEveryToolAndTheShapesTheGameNeeds) {
  Platform::Engine engine;
  auto levels = ShippedLevelList();
  ASSERT_NE(levels, nullptr);
  ASSERT_GE(levels->Levels.size(), 6u);
  EXPECT_EQ(levels->Levels.size(), 20u) << "one grave per grid cell";
  std::vector<bool> used(static_cast<size_t>(ToolsType::Finish), false);
  bool tombChanging = false, grinder = false, grassWithoutVacuum = false, painterAndCoffin = false,
       alignerAndGrass = false;
  for (const LevelSettingsProfileEntity& level : levels->Levels) {
    for (ToolsType tool : level.ToolsOnLevel) used[static_cast<size_t>(tool)] = true;
    tombChanging |= level.FirstTool == ToolsType::TombChanging;
    grinder |= level.FirstTool == ToolsType::Grinder;
    grassWithoutVacuum |= level.ContainsTool(ToolsType::GrassCutter) && !level.ContainsTool(ToolsType::Vacuum);
    painterAndCoffin |= level.ContainsTool(ToolsType::Painter) && level.ContainsCoffinDragDrop();
    alignerAndGrass |= level.ContainsTool(ToolsType::Aligner) && level.ContainsTool(ToolsType::GrassFilling);
  }
  for (int t = 1; t < static_cast<int>(ToolsType::Finish); ++t)
    EXPECT_TRUE(used[static_cast<size_t>(t)]) << Platform::EnumName(static_cast<ToolsType>(t)) << " is on no level";
  EXPECT_TRUE(tombChanging);
  EXPECT_TRUE(grinder);
  EXPECT_TRUE(grassWithoutVacuum);
  EXPECT_TRUE(painterAndCoffin);
  EXPECT_TRUE(alignerAndGrass);
  for (const Platform::DataProblem& p : CheckLevelList(*levels, levels->TombSettings.Get().get()))
    ADD_FAILURE() << p.ToString();

  // Every cohort plays template i with entry i: the same count, in the same order.
  auto settings = Platform::Assets::Load<AppSDK::Services::BrightwickSettings>("config/services/brightwick_settings");
  ASSERT_NE(settings, nullptr);
  ASSERT_FALSE(settings->Cohorts.empty());
  for (const AppSDK::Services::CohortData& cohort : settings->Cohorts) {
    SCOPED_TRACE(cohort.CohortName);
    auto preset = cohort.LevelsPreset.Get();
    ASSERT_NE(preset, nullptr);
    ASSERT_EQ(preset->LevelCount(), static_cast<int>(levels->Levels.size()));
    for (size_t i = 0; i < levels->Levels.size(); ++i) {
      EXPECT_EQ(preset->Levels[i], fmt::format("levels/level_{:02}", i + 1));
    }
  }
}

// Every level of the list, at its counter: the template of that index, its entry's stages all
// there, and the opening stage active with its camera and tool once the level has started.
TEST(ShippedLevels, EveryLevelStartsWithItsOpeningStageActive) {
  auto levels = ShippedLevelList();
  ASSERT_NE(levels, nullptr);
  for (size_t i = 0; i < levels->Levels.size(); ++i) {
    const LevelSettingsProfileEntity& entry = levels->Levels[i];
    SCOPED_TRACE("level counter " + std::to_string(i + 1));
    ShippedGame game;
    GameManager& manager = game.Boot(static_cast<int>(i) + 1);
    ASSERT_EQ(manager.RealIndexCurrentLevel, static_cast<int>(i));
    ASSERT_NE(manager.CurrentLevelController.Get(), nullptr);
    LevelController& level = game.Level();
    EXPECT_EQ(level.gameObject().name(), fmt::format("Level {:02}", i + 1)) << "the template of the same index as the entry";
    ASSERT_NE(level.LevelSettings(), nullptr);
    EXPECT_EQ(level.LevelSettings()->CellId, static_cast<int>(i));
    EXPECT_EQ(level.NeededProgression, static_cast<int>(entry.ToolsOnLevel.size()));
    for (ToolsType tool : entry.ToolsOnLevel)
      EXPECT_NE(StageOf(level, tool), nullptr) << "no " << Platform::EnumName(tool) << " stage in the template";

    manager.StartGame();
    game.Run(2.0);  // the opening fade, and the drag stage's activation delay
    ABaseStageData* first = StageOf(level, entry.FirstTool);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(game.ActiveCamera(), first->CameraIndex) << "the opening stage's camera";
    EXPECT_EQ(game.CurrentTool(), entry.FirstTool) << "the opening stage's tool is equipped";
    if (entry.FirstTool == ToolsType::Grinder) {
      EXPECT_TRUE(level.GrinderStageData->activated());
      ASSERT_NE(level.TombPlateData(), nullptr) << "the grinder shows the new plate";
      EXPECT_TRUE(level.TombPlateData()->Rock->activeSelf()) << "under its crust";
      EXPECT_FALSE(level.SpecificCellStages->activeSelf());
      EXPECT_FALSE(level.GreenPlane->activeSelf());
    } else {
      ASSERT_NE(level.OldTombObject(), nullptr) << "the old tombstone stands on the grave";
      EXPECT_TRUE(level.DragDropOldTombStageData->enabled()) << "and can be dragged";
      EXPECT_TRUE(level.GreenPlane->activeSelf());
    }
    if (entry.ContainsTool(ToolsType::Vacuum)) {
      ASSERT_NE(level.VacuumStageData->ProgressData.Get(), nullptr) << "the leaves are laid out for the vacuum";
    }
    if (entry.ContainsTool(ToolsType::GrassCutter)) {
      EXPECT_GT(level.GrassCutStageData->NeedProgress(), 0) << "the grass is laid out for the mower";
    }
    // The only notice an opening stage may bring is that its tool is not in the scene's tool
    // set yet, and then it names that tool.
    LevelNotice* notice = LevelNotice::Find(game.engine);
    ASSERT_NE(notice, nullptr);
    GraveyardToolSetController* tools = GraveyardToolSetController::Instance().Get();
    ASSERT_NE(tools, nullptr);
    const bool toolMissing = !tools->HasTool(entry.FirstTool);
    EXPECT_EQ(notice->Shown(), toolMissing);
    if (toolMissing)
      EXPECT_EQ(notice->Text->text, "The " + std::string(Platform::EnumName(entry.FirstTool)) + " tool is not ready yet");
    for (const std::string& error : game.LevelErrors()) ADD_FAILURE() << error;
  }
}

// The level that uses every tool, played through by its stages' own operations (what the tools
// will call) to the finishing tap.
TEST(ShippedLevels, TheFullLevelPlaysThroughToTheFinishingTap) {
  auto levels = ShippedLevelList();
  ASSERT_NE(levels, nullptr);
  int index = -1;
  for (size_t i = 0; i < levels->Levels.size(); ++i)
    if (levels->Levels[i].ToolsOnLevel.size() == 10 && index == -1) index = static_cast<int>(i);
  ASSERT_NE(index, -1) << "a level with all ten tools";
  ShippedGame game;
  GameManager& manager = game.Boot(index + 1);
  LevelController& level = game.Level();
  manager.StartGame();
  game.Run(2.0);
  const int coinsBefore = manager.CoinsCount;

  // The stages that raise their activation, in order (the opening one has already).
  std::vector<ToolsType> activated{ToolsType::TombChanging};
  for (int t = 1; t < static_cast<int>(ToolsType::Finish); ++t)
    if (ABaseStageData* stage = StageOf(level, static_cast<ToolsType>(t)); stage && t != static_cast<int>(ToolsType::TombChanging))
      stage->OnActivateStage.AddListener([&activated, t] { activated.push_back(static_cast<ToolsType>(t)); });
  auto expectStage = [&](ToolsType tool) {
    EXPECT_EQ(activated.back(), tool) << Platform::EnumName(tool) << " is the active stage";
    EXPECT_EQ(game.ActiveCamera(), StageOf(level, tool)->CameraIndex) << Platform::EnumName(tool);
  };
  expectStage(ToolsType::TombChanging);
  level.DragDropOldTombStageData->ForceComplete();  // the shredder took the stone in
  game.Run(0.5);
  expectStage(ToolsType::Vacuum);
  level.VacuumStageData->ForceComplete();
  game.Run(0.5);
  expectStage(ToolsType::GrassCutter);
  for (int i = 0; i < level.GrassCutStageData->NeedProgress(); ++i) level.GrassCutStageData->IncrementProgress();
  game.Run(3.0);  // through the fade to the grinder
  expectStage(ToolsType::Grinder);
  ASSERT_NE(level.TombPlateData(), nullptr);
  bool done = false;
  for (int i = 0; i < level.GrinderStageData->NeedProgress && !done; ++i) done = level.GrinderStageData->IncrementProgress();
  EXPECT_TRUE(done) << "the last crust piece completes the grinder";
  EXPECT_FALSE(level.TombPlateData()->Rock->activeSelf());
  game.Run(0.5);
  expectStage(ToolsType::Cleaner);
  level.CleanerStageData->ForceComplete();
  EXPECT_FALSE(level.TombPlateData()->Dirty->activeSelf());
  game.Run(0.5);
  expectStage(ToolsType::Engraver);
  ASSERT_NE(level.EngraverStageData->EngravePattern.Get(), nullptr) << "the face mask lies over the plate";
  ASSERT_NE(level.EngraverStageData->EngraverFaceData.Get(), nullptr) << "the face to engrave";
  EXPECT_EQ(level.EngraverStageData->EngraverFaceData->gameObject().parent(), level.TombPlateData()->Paint.Get());
  EXPECT_GT(level.EngraverStageData->EngraverFaceData->ChangeCounter->Total(), 0) << "the portrait is counted";
  level.EngraverStageData->ForceComplete();
  game.Run(0.5);
  expectStage(ToolsType::Painter);
  ASSERT_NE(level.PainterStageData->PaintPattern.Get(), nullptr) << "the pattern lies over the plate";
  {
    const glm::vec3 at = level.PainterStageData->PaintPattern->position();
    const PatternController* follower = level.PainterStageData->PaintPattern->gameObject().GetComponent<PatternController>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(ClampToLimits(at.x, follower->XLimits), at.x) << "the first drag does not make the pattern jump sideways";
    EXPECT_EQ(ClampToLimits(at.y, follower->YLimits), at.y) << "the first drag does not make the pattern jump up or down";
  }
  level.PainterStageData->OnNextPressed();
  level.PainterStageData->ForceComplete();
  game.Run(1.5);  // the plate writes its text, then the coffin
  expectStage(ToolsType::CoffinDragDrop);
  EXPECT_TRUE(level.SpecificCellStages->activeSelf());
  ASSERT_NE(level.DragDropCoffinStageData->instance(), nullptr) << "the coffin lies beside the grave";
  game.Run(1.5);
  level.DragDropCoffinStageData->ForceComplete();  // the coffin reached the grave
  game.Run(0.5);
  expectStage(ToolsType::Aligner);
  ASSERT_NE(level.AlignerStageData->ProgressData.Get(), nullptr) << "the grave filling is laid out";
  level.AlignerStageData->ForceComplete();
  game.Run(0.5);
  expectStage(ToolsType::GrassFilling);
  game.Run(1.5);
  level.GrassFillStageData->ForceComplete();
  ASSERT_NE(manager.CurrentPlayerController.Get(), nullptr);
  EXPECT_EQ(manager.CurrentPlayerController->CurrentProgressionPoints, level.NeededProgression);
  EXPECT_EQ(level.lastTool(), ToolsType::GrassFilling);

  game.Run(4.0);  // the short wait, the plate drops into its slot, the coin hand
  GameGUI* gui = GameGUI::Instance().Get();
  ASSERT_NE(gui, nullptr);
  ASSERT_NE(gui->FullScreenClickable.Get(), nullptr);
  ASSERT_TRUE(gui->FullScreenClickable->gameObject().activeInHierarchy()) << "the finishing tap is offered";
  gui->FullScreenClickable->OnPressedEvent.Invoke();
  game.Run(3.0);  // the coins fly in one by one
  EXPECT_EQ(manager.CoinsCount, coinsBefore + LevelController::FINISH_COINS) << "the finishing tap's coins";
  const std::vector<ToolsType> order{ToolsType::TombChanging, ToolsType::Vacuum,   ToolsType::GrassCutter,
                                     ToolsType::Grinder,      ToolsType::Cleaner,  ToolsType::Engraver,
                                     ToolsType::Painter,      ToolsType::CoffinDragDrop, ToolsType::Aligner,
                                     ToolsType::GrassFilling};
  EXPECT_EQ(activated, order) << "each stage once, in the fixed order";
  for (const std::string& error : game.LevelErrors()) ADD_FAILURE() << error;
}

// The shipped data with the level list replaced: every resource folder and record linked in,
// config/levels written by the test.
class PatchedData {
 public:
  PatchedData(const std::string& levels, const std::string& tombs) {
    namespace fs = std::filesystem;
    const fs::path shipped = YEWFIELD_ASSETS_DIR;
    fs::create_directories(data.root() / "config");
    fs::create_symlink(shipped / "config" / "layers.json", data.root() / "config" / "layers.json");
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "resources"))
      if (e.path().filename() != "config") fs::create_symlink(e.path(), data.root() / "resources" / e.path().filename());
    fs::create_directories(data.root() / "resources" / "config");
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "resources" / "config"))
      if (e.path().filename() != "levels")
        fs::create_symlink(e.path(), data.root() / "resources" / "config" / e.path().filename());
    data.Write("config/levels/level_settings_profile", levels);
    data.Write("config/levels/tomb_settings_profile", tombs);
  }
  services_test::ScratchDataRoot data;
};

constexpr const char* kTombs = R"({"$type": "TombSettingsProfile", "Tombs": [
    {"TombType": "Tomb1", "NewPrefabName": "tombs/tomb_new_01_pref", "OldPrefabName": "tombs/tomb_old_01_pref",
     "NewForSavePrefabName": "tombs/tomb_restored_01_pref"}]})";

// A level list whose third grave (the template with the old-tomb, grass-cut and grinder stages)
// has these fields; the two before it are sound.
std::string ThirdLevel(const std::string& fields) {
  const std::string good = R"({"CellId": 0, "TombType": "Tomb1", "FirstTool": "Grinder", "ToolsOnLevel": ["Grinder", "Cleaner", "Engraver"]})";
  return R"({"$type": "LevelSettingsProfile", "TombSettings": "config/levels/tomb_settings_profile", "Levels": [)" + good +
         ", " + good + ", {" + fields + R"(}], "Names": ["A", "B", "Ada Grey"], "Years": ["1900", "1900", "1901 - 1987"],
      "Textes": ["A", "B", "Rest well"]})";
}

// Bad level data, each in the shipped game at level start: named in the log by file, pointer
// and field, told on screen when the grave cannot start, and the game keeps running.
TEST(ShippedLevels, BadLevelDataIsNamedAtLevelStartAndTheGameGoesOn) {
  struct Case {
    const char* name;
    std::string entry;
    const char* pointer;
    const char* says;
    bool opens;        // an opening stage still starts
    bool noticeShown;  // the player reads that the grave cannot go on
  };
  const std::string grinder = R"("FirstTool": "Grinder", "ToolsOnLevel": ["Grinder", "Cleaner", "Engraver"])";
  const Case cases[] = {
      {"a first tool that is neither Grinder nor TombChanging",
       R"("CellId": 2, "TombType": "Tomb1", "FirstTool": "Cleaner", "ToolsOnLevel": ["Grinder", "Cleaner", "Engraver"])",
       "/Levels/2/FirstTool", "FirstTool is Cleaner: a level opens with Grinder or TombChanging", false, true},
      {"an empty tool list", R"("CellId": 2, "TombType": "Tomb1", "FirstTool": "Grinder", "ToolsOnLevel": [])",
       "/Levels/2/ToolsOnLevel", "ToolsOnLevel is empty", true, false},
      {"a tomb type without a profile", R"("CellId": 2, "TombType": "Tomb4", )" + grinder, "/Levels/2/TombType",
       "TombType Tomb4 has no profile", true, true},
      {"a missing resource path",
       R"("CellId": 2, "TombType": "Tomb1", "FirstTool": "TombChanging", "ToolsOnLevel": ["TombChanging", "GrassCutter", "Grinder", "Cleaner", "Engraver"], "GrassCutStagePrefabName": "grass/gone")",
       "/Levels/2/GrassCutStagePrefabName", "resources/grass/gone.json does not exist", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatchedData patched(ThirdLevel(c.entry), kTombs);
    ShippedGame game(patched.data.root());
    GameManager& manager = game.Boot(3);
    ASSERT_NE(manager.CurrentLevelController.Get(), nullptr);
    manager.StartGame();
    game.Run(2.0);
    const std::string line = std::string("config/levels/level_settings_profile at ") + c.pointer + ": ";
    bool named = false;
    for (const Platform::LogEntry& e : game.log.Entries())
      named |= e.level >= LogLevel::Error && e.message.find(line) != std::string::npos &&
               e.message.find(c.says) != std::string::npos;
    EXPECT_TRUE(named) << "no error \"" << line << c.says << "\"";
    LevelController& level = game.Level();
    const bool opened = level.GrinderStageData.Get() && level.GrinderStageData->activated();
    const bool oldTomb = level.DragDropOldTombStageData.Get() && level.DragDropOldTombStageData->enabled();
    EXPECT_EQ(opened || oldTomb, c.opens);
    LevelNotice* notice = LevelNotice::Find(game.engine);
    ASSERT_NE(notice, nullptr);
    // (a notice that the opening tool is not in the tool set yet says nothing about the data)
    const bool toolNotice = notice->Shown() && notice->Text->text.ends_with("tool is not ready yet");
    EXPECT_EQ(notice->Shown() && !toolNotice, c.noticeShown) << notice->Text->text;
    game.Run(1.0);  // the game keeps running
    EXPECT_TRUE(GameManager::InstanceExist());
  }
}

}  // namespace
}  // namespace Brightwick::Casual::Yewfield

// The graveyard of the shipped game scene in a real 540x960 window: the tomb set-up view of a
// finished grave, then the grid with the pan to the next grave and the buy-cell marker, which a
// click on the screen completes. The finished level is played up to its end by the test (the
// restored plate is put where the drop leaves it). YEWFIELD_KEEP_FRAMES=1 keeps the frames.
#include "game_scene_render_fixture.h"

#include <memory>

#include "core/game_manager.h"
#include "graveyard/graveyard_manager.h"
#include "level/level_notice.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/resources/template_ref.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::GameMode;
using Brightwick::Casual::Yewfield::GraveyardController;
using Brightwick::Casual::Yewfield::GraveyardManager;
using Brightwick::Casual::Yewfield::LevelSettingsProfileEntity;

class GraveyardRender : public GameSceneRender {
 protected:
  void SetUp() override {
    GameSceneRender::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(GraveyardManager::InstanceExist()) << "the main scene holds the graveyard";
    graveyard = GraveyardManager::Instance().Get();
    grid = graveyard->GraveyardController.Get();
    ASSERT_NE(grid, nullptr);
    manager = GameManager::Instance().Get();
    levels = graveyard->LevelSettingsProfile.Get();
    ASSERT_TRUE(levels && levels->Levels.size() >= 6);
    gui->ShowHideMainScreen(false);
    // The shipped first level stops at a stage the game does not have yet; its notice would
    // cover the view.
    if (auto* notice = Brightwick::Casual::Yewfield::LevelNotice::Find(engine)) notice->Hide();
    manager->StartGame();
  }
  // Runs frames until the mode is reached (at most `seconds`).
  bool WaitForMode(GameMode mode, double seconds) {
    for (int i = 0; i < seconds * 60 && graveyard->GameMode != mode; ++i) Wait(1);
    return graveyard->GameMode == mode;
  }

  GraveyardManager* graveyard = nullptr;
  GraveyardController* grid = nullptr;
  GameManager* manager = nullptr;
  std::shared_ptr<const Brightwick::Casual::Yewfield::LevelSettingsProfile> levels;
};

TEST_F(GraveyardRender, FinishedGraveLandsThenTheGridPansToTheNextGraveWhoseMarkerTakesTheTap) {
  // The fifth grave (index 4) is being finished: four restored graves before it, the sixth
  // (vacuum and mower) next.
  manager->CurrentLevel = 5;
  manager->RealIndexCurrentLevel = 4;
  const LevelSettingsProfileEntity finished = levels->Levels[4];
  const LevelSettingsProfileEntity next = levels->Levels[5];
  graveyard->InitializeGrid();
  Transform* cell = graveyard->SetupTomb(finished);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(WaitForMode(GameMode::SetupTomb, 3));
  // The restored plate where the drop leaves it.
  SceneObject* tomb = TemplateRef("tombs/tomb_restored_05_pref").Instantiate(cell->gameObject());
  ASSERT_NE(tomb, nullptr);
  Transform* plate = tomb->transform().Find("Plate");
  ASSERT_NE(plate, nullptr);
  plate->SetParent(cell);
  plate->SetLocalPosition(grid->TombPositionInSlot);
  engine.Destroy(*tomb);
  Wait(90);
  Render();  // the set-up view

  graveyard->ActivateGridView(
      GameMode::Grid,
      [&] {
        manager->CameraBrain->DefaultBlend.Style = BlendStyle::Cut;
        graveyard->MoveGridCamsToNextLevelCell(next, 3);
      },
      [&] { graveyard->SpawnBuyCellDelayed(next); }, 1);
  ASSERT_TRUE(WaitForMode(GameMode::Grid, 4));
  Wait(30);
  Render();  // the pan under way, no marker yet
  EXPECT_EQ(graveyard->PreviousBuyCellObject(), nullptr) << "the marker comes a second after the grid shows";
  Wait(240);
  Picture shot = Render();  // the pan over, the marker up
  SceneObject* marker = graveyard->PreviousBuyCellObject();
  ASSERT_NE(marker, nullptr);

  // The marker stands over the next grave, inside the screen, away from its edges.
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 at = camera->WorldToScreenPoint(marker->transform().position());
  EXPECT_GT(at.z, 0.0f);
  EXPECT_GT(at.x, shot.width * 0.25f);
  EXPECT_LT(at.x, shot.width * 0.75f);
  EXPECT_GT(at.y, shot.height * 0.2f);
  EXPECT_LT(at.y, shot.height * 0.8f);

  // A click on it completes the level once.
  const int counter = manager->CurrentLevel;
  Click(glm::vec2(at));
  EXPECT_TRUE(manager->GameOver);
  EXPECT_EQ(manager->CurrentLevel, counter + 1);
  Click(glm::vec2(at));
  EXPECT_EQ(manager->CurrentLevel, counter + 1) << "a second tap does nothing";
  Wait(20);
  Render();  // the coins burst
}

}  // namespace
}  // namespace Platform::testing

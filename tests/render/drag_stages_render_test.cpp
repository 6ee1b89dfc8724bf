// The two drag stages of the shipped levels played in the game window with the mouse, as a
// player plays them on a phone (540 x 960): level 3 opens with the old tombstone beside the
// shredder; a stone let go on the lawn comes back, one carried onto the shredder is taken in and
// the stage completes. Level 4's coffin lies beside the open grave; let go beside it, it comes
// back, over the grave it goes in and the stage completes. YEWFIELD_KEEP_FRAMES=1 keeps the
// frames: the stone and the shredder, the stone carried, the shredding, the coffin beside the
// grave, the coffin carried over it.

#include <string>

#include "core/game_manager.h"
#include "game_scene_render_fixture.h"
#include "level/level_controller.h"
#include "level/level_settings_profile.h"
#include "level/stages/drag_drop_stages.h"
#include "platform/store/player_prefs.h"
#include "tools/graveyard_tool_set_controller.h"
#include "ui/game_gui.h"
#include "tools/shredder/shredder_trigger_data.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::LevelController;
using Brightwick::Casual::Yewfield::ShredderTriggerData;
using Brightwick::Casual::Yewfield::ToolsType;

class DragStageScreens : public GameSceneRender {
 public:
  explicit DragStageScreens(int counter) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, counter);
  }
  ~DragStageScreens() override { PlayerPrefs::DeleteAll(); }

 protected:
  void StartLevel() { Click(CentreOf("MainScreen/GameStartHelper")); }  // the player taps to start
  void Seconds(double s) { Wait(static_cast<int>(s * 60 + 0.5)); }
  LevelController& Level() { return *GameManager::Instance()->CurrentLevelController.Get(); }
  bool OnScreen(glm::vec2 p) const { return p.x > 0 && p.y > 0 && p.x < windowSize.x && p.y < windowSize.y; }

  // A press at `from`, moved in small steps to `to` (a finger's drag over a third of a second),
  // held there, then `keepAs` (when given) is shot and the finger lifts.
  void Drag(glm::vec2 from, glm::vec2 to, const char* keepAs = nullptr) {
    engine.input().Inject({0, PointerEventKind::Down, from});
    Wait(2);
    for (int i = 1; i <= 20; ++i) {
      engine.input().Inject({0, PointerEventKind::Move, from + (to - from) * (i / 20.0f)});
      Wait(1);
    }
    Wait(10);
    if (keepAs) Shot(keepAs);
    engine.input().Inject({0, PointerEventKind::Up, to});
    Wait(1);
  }
};

class OldTombLevel : public DragStageScreens {
 public:
  OldTombLevel() : DragStageScreens(3) {}
};
class CoffinLevel : public DragStageScreens {
 public:
  CoffinLevel() : DragStageScreens(4) {}
};

TEST_F(OldTombLevel, OldTombstoneGoesBackFromTheLawnAndIntoTheShredderWithTheMouse) {
  StartLevel();
  LevelController& level = Level();
  ASSERT_EQ(level.LevelSettings()->FirstTool, ToolsType::TombChanging);
  Seconds(2.5);  // the opening fade, then the drag delay
  auto& stage = *level.DragDropOldTombStageData.Get();
  ASSERT_TRUE(stage.enabled());
  auto* tools = Brightwick::Casual::Yewfield::GraveyardToolSetController::Instance().Get();
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->CurrentTool(), ToolsType::TombChanging);
  auto* intake = engine.FindObjectOfType<ShredderTriggerData>();
  ASSERT_NE(intake, nullptr) << "the shredder is shown for the stage";
  Seconds(0.3);
  auto* hints = Brightwick::Casual::Yewfield::GameGUI::Instance().Get();
  ASSERT_NE(hints, nullptr);
  EXPECT_TRUE(hints->MoveTutorObject->activeInHierarchy()) << "the start tap did not pick the stone up: its hint shows";
  Shot("old_tomb_and_shredder.png");

  SceneObject* stone = level.OldTombObject();
  const glm::vec3 home = stone->transform().position();
  const glm::vec2 grab = Screen(home + glm::vec3(0, 0.8f, 0));
  const glm::vec3 shredder = intake->transform().position();
  ASSERT_TRUE(OnScreen(grab));
  ASSERT_TRUE(OnScreen(Screen(shredder))) << "the shredder stands in view";

  // Let go on the lawn in front: it falls and is put back where it stood.
  Drag(grab, Screen(glm::vec3(-0.6f, stage._addToY, -1.4f)));
  Seconds(1.0);
  EXPECT_LT(glm::distance(stone->transform().position(), home), 1e-3f) << "put back";
  EXPECT_TRUE(stage.enabled());

  // Carried onto the shredder: taken in, shredded, the stage completes.
  Drag(grab, Screen(glm::vec3(shredder.x, stage._addToY, shredder.z)), "old_tomb_carried.png");
  Seconds(0.5);
  Shot("old_tomb_shredding.png");
  EXPECT_FALSE(stage.enabled()) << "taken in";
  Seconds(1.0);
  EXPECT_EQ(level.lastTool(), ToolsType::TombChanging) << "the stage completed";
}

TEST_F(CoffinLevel, CoffinGoesBackFromBesideTheGraveAndIntoItWithTheMouse) {
  StartLevel();
  LevelController& level = Level();
  ASSERT_TRUE(level.LevelSettings()->ContainsCoffinDragDrop());
  Seconds(2.5);
  while (!level.GrinderStageData->IncrementProgress()) {
  }
  Seconds(1.5);
  level.CleanerStageData->ForceComplete();
  Seconds(0.3);
  level.EngraverStageData->ForceComplete();
  Seconds(0.3);
  level.PainterStageData->OnNextPressed();
  level.PainterStageData->ForceComplete();
  Seconds(3.0);  // the lines type in, the coffin stage opens, the drag delay
  auto& stage = *level.DragDropCoffinStageData.Get();
  ASSERT_TRUE(stage.enabled());
  SceneObject* coffin = stage.instance();
  ASSERT_NE(coffin, nullptr);
  Shot("coffin_beside_the_grave.png");

  const glm::vec3 start = coffin->transform().position();
  const glm::vec2 grab = Screen(start + glm::vec3(0, 0.3f, 0));
  ASSERT_TRUE(OnScreen(grab));
  const float planeY = start.y + stage._addToY;
  const glm::vec3 grave(0.0f, 0.0f, -1.2f);  // the plot's centre, where the pit is
  const glm::vec2 lift = Screen(glm::vec3(start.x, planeY, start.z));  // the coffin's foot when picked up

  // Let go on the path in front of the grave: put back.
  Drag(grab, grab + Screen(glm::vec3(start.x + 0.3f, planeY, start.z - 1.8f)) - lift);
  Seconds(1.5);
  EXPECT_LT(glm::distance(coffin->transform().position(), start), 0.05f) << "put back";
  EXPECT_TRUE(stage.enabled());

  // Let go over the grave: in it goes.
  Drag(grab, grab + Screen(glm::vec3(grave.x, planeY, grave.z)) - lift, "coffin_over_the_grave.png");
  Seconds(1.0);
  Shot("coffin_in_the_grave.png");
  EXPECT_EQ(level.lastTool(), ToolsType::CoffinDragDrop) << "the grave completed the stage";
}

}  // namespace
}  // namespace Platform::testing

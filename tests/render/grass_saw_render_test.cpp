// The grass-cut stage of the shipped level 3 in the game window at phone size, played with the
// mouse on the on-screen joystick as a player drives the mower: the mower comes onto the
// overgrown plot, the joystick appears under the finger, the mower drives where it is pushed
// and cuts the tufts it crosses, and the stage completes when the last tuft is cut, taking the
// mower and the joystick away. YEWFIELD_KEEP_FRAMES=1 keeps the frames: the mower at the start,
// driving through the grass with the joystick held, mowing, and the next stage after it.

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "game_scene_render_fixture.h"
#include "graveyard/graveyard_controller.h"
#include "graveyard/graveyard_manager.h"
#include "level/level_controller.h"
#include "level/level_settings_profile.h"
#include "level/stages/simple_stages.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/dynamic_joystick.h"
#include "tools/grass_saw/grass_saw_movement_controller.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::GrassSawMovementController;
using Brightwick::Casual::Yewfield::GraveyardManager;
using Brightwick::Casual::Yewfield::LevelController;
using Brightwick::Casual::Yewfield::ToolsType;

class GrassSawScreens : public GameSceneRender, public ::testing::WithParamInterface<int> {
 public:
  GrassSawScreens() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, GetParam());
  }
  ~GrassSawScreens() override { PlayerPrefs::DeleteAll(); }

 protected:
  void Seconds(double s) { Wait(static_cast<int>(s * 60 + 0.5)); }
  LevelController& Level() { return *GameManager::Instance()->CurrentLevelController.Get(); }

  // The tufts still standing under the grass-cut stage.
  std::vector<SceneObject*> Tufts() {
    std::vector<SceneObject*> out;
    if (!Level().GrassCutStageData.Alive()) return out;  // the completed stage is gone with its grass
    std::vector<Transform*> open{&Level().GrassCutStageData->transform()};
    while (!open.empty()) {
      Transform* t = open.back();
      open.pop_back();
      if (t->gameObject().CompareTag("grass") && !t->gameObject().IsPendingDestroy()) out.push_back(&t->gameObject());
      for (int i = 0; i < t->childCount(); ++i) open.push_back(&t->GetChild(i));
    }
    return out;
  }
  // Holds the mouse pushed from `press` toward a world point until the mower is near it, the
  // way a player steers by eye (the push is the mower's direction on the ground: right is +x,
  // up the screen is +z).
  bool SteerTo(const glm::vec3& target, glm::vec2 press, int budget = 240) {
    for (int i = 0; i < budget; ++i) {
      glm::vec3 d = target - mower->transform().position();
      d.y = 0;
      if (glm::length(d) < 0.08f) return true;
      const glm::vec2 dir = glm::normalize(glm::vec2(d.x, d.z));
      engine.input().Inject({0, PointerEventKind::Move, press + dir * std::min(120.0f, 400.0f * glm::length(d) + 30.0f)});
      engine.Tick(1.0 / 60.0);
    }
    return false;
  }

  GrassSawMovementController* mower = nullptr;
};

TEST_P(GrassSawScreens, TheMowerIsDrivenWithTheJoystickAndMowsThePlot) {
  LevelController& level = Level();
  ASSERT_NE(level.LevelSettings(), nullptr);
  ASSERT_TRUE(level.LevelSettings()->ContainsTool(ToolsType::GrassCutter));
  Click(CentreOf("MainScreen/GameStartHelper"));
  Seconds(2.5);
  // The stages before it are played by their own tools; here they are taken as done.
  level.OldTombObject()->SetActive(false);
  level.DragDropOldTombStageData->ForceComplete();
  Seconds(0.3);
  if (level.LevelSettings()->ContainsTool(ToolsType::Vacuum)) {
    level.VacuumStageData->ForceComplete();
    Seconds(0.3);
  }
  Seconds(2.5);

  Platform::UI::DynamicJoystick* joystick =
      GraveyardManager::Instance()->GraveyardController->DynamicJoystick.Get();
  ASSERT_NE(joystick, nullptr);
  mower = engine.FindObjectOfType<GrassSawMovementController>();
  ASSERT_NE(mower, nullptr) << "the tool set carries the grass saw";
  ASSERT_TRUE(mower->MovementEnabled) << "the mower is out and driven";
  EXPECT_TRUE(joystick->gameObject().activeInHierarchy()) << "the joystick is there to touch";
  const std::vector<SceneObject*> tufts = Tufts();
  ASSERT_FALSE(tufts.empty());
  Shot("grass_saw_1_start.png");

  const glm::vec2 press{270, 260};
  int completions = 0;
  level.GrassCutStageData->OnCompleteStage.AddListener([&completions] { ++completions; });
  engine.input().Inject({0, PointerEventKind::Down, press});
  engine.Tick(1.0 / 60.0);
  const glm::vec3 start = mower->transform().position();
  engine.input().Inject({0, PointerEventKind::Move, press + glm::vec2(0, 100)});
  Seconds(0.4);
  EXPECT_GT(mower->transform().position().z, start.z + 0.3f) << "pushed up the screen, the mower drives away from the camera";
  Shot("grass_saw_2_driving.png");

  // Steer over each tuft in turn, nearest first, as a player mows.
  int steps = 0;
  for (std::vector<SceneObject*> left = Tufts(); !left.empty() && steps < 60; left = Tufts(), ++steps) {
    const glm::vec3 at = mower->transform().position();
    auto nearest = std::min_element(left.begin(), left.end(), [&](SceneObject* a, SceneObject* b) {
      return glm::distance(a->transform().position(), at) < glm::distance(b->transform().position(), at);
    });
    SteerTo((*nearest)->transform().position(), press);
    if (steps == 6) Shot("grass_saw_3_mowing.png");
  }
  engine.input().Inject({0, PointerEventKind::Up, press});
  Seconds(0.2);
  EXPECT_TRUE(Tufts().empty()) << Tufts().size() << " tufts left";
  EXPECT_EQ(completions, 1) << "the last tuft completed the stage; counted " << (level.GrassCutStageData.Alive() ? level.GrassCutStageData->count() : -1) << " of " << (level.GrassCutStageData.Alive() ? level.GrassCutStageData->NeedProgress() : -1) << " from " << tufts.size() << " tufts";
  Shot("grass_saw_4_after.png");  // the next stage, the mower gone
  Seconds(1.0);
  EXPECT_FALSE(joystick->gameObject().activeInHierarchy()) << "the joystick went with the mower";
  EXPECT_FALSE(mower->gameObject().activeInHierarchy());
}

// Level 3: the grass cut right after the old stone, with no leaves before it; level 6: after
// the leaves, with the vacuum pipe resting over the grass (its mouth must leave the tufts alone).
INSTANTIATE_TEST_SUITE_P(GrassLevels, GrassSawScreens, ::testing::Values(3, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace Platform::testing

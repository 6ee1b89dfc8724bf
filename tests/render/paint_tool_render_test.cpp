// The paint gun in the game window at phone size, on level 2 as a player plays it: the earlier
// stages are completed the way their tools complete them, the stencil stays where the stage
// laid it, Next is tapped, and the mouse presses on the touch zone below the plate and drags
// the gun across the stencil. The gun and its jet show while the finger is down, the paint
// lands on the plate through the stencil's openings only, and the next button ends the stage.
// YEWFIELD_KEEP_FRAMES=1 keeps the frames: the gun at rest, the gun painting, the painted
// stencil, the plate after Next.

#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "game_scene_render_fixture.h"
#include "input/active_zone.h"
#include "level/level_controller.h"
#include "level/stages/grinder_stage_data.h"
#include "level/stages/simple_stages.h"
#include "level/tomb_plate_data.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paintable_texture.h"
#include "platform/resources/image_resources.h"
#include "platform/store/player_prefs.h"
#include "tools/paint/paint_controller.h"
#include "tools/pattern/pattern_controller.h"
#include "ui/game_gui.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::ActiveZoneUIController;
using Brightwick::Casual::Yewfield::GameGUI;
using Brightwick::Casual::Yewfield::LevelController;
using Brightwick::Casual::Yewfield::PaintController;

class PaintToolScreens : public GameSceneRender {
 public:
  PaintToolScreens() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 2);
    InstallResourceImageLoader();  // the stencil's and the plate's pictures, as the game's start-up does
  }
  ~PaintToolScreens() override { PlayerPrefs::DeleteAll(); }

 protected:
  void Seconds(double s) { Wait(static_cast<int>(s * 60 + 0.5)); }
  LevelController& Level() { return *GameManager::Instance()->CurrentLevelController.Get(); }
  // The start tap, then the grinder, cleaner and engraver stages completed the way their tools
  // complete them: the painter stage has laid its stencil.
  LevelController& PlayToThePainterStage() {
    Click(CentreOf("MainScreen/GameStartHelper"));  // the player taps to start
    Seconds(2.5);
    LevelController& level = Level();
    EXPECT_TRUE(level.LevelSettings() &&
                level.LevelSettings()->ContainsTool(Brightwick::Casual::Yewfield::ToolsType::Painter));
    while (!level.GrinderStageData->IncrementProgress()) {
    }
    Seconds(1.5);
    level.CleanerStageData->ForceComplete();
    Seconds(0.3);
    level.EngraverStageData->ForceComplete();
    Seconds(0.5);
    return level;
  }
  void Pointer(PointerEventKind kind, glm::vec2 at) {
    engine.input().Inject({0, kind, at});
    engine.Tick(1.0 / 60.0);
  }
  // How many texels of the plate's face the brush has changed since `before`; only the brush
  // touches the face in this stage.
  static int PaintedTexels(PaintableTexture& face, const std::vector<Rgba8>& before) {
    int count = 0;
    const auto now = face.Pixels();
    for (size_t i = 0; i < now.size(); ++i) count += !(now[i] == before[i]);
    return count;
  }
};

TEST_F(PaintToolScreens, TheGunPaintsThePatternThroughTheStencilFromTheTouchZone) {
  LevelController& level = PlayToThePainterStage();
  GameGUI& hud = *GameGUI::Instance().Get();
  ASSERT_EQ(hud.NextBtn->onClick.RuntimeListenerCount(), 1u) << "the stencil is laid: Next is offered";
  Click(CentreOf(hud.NextBtn->gameObject()));  // the stencil stays where it lies
  Seconds(0.6);                                 // the gun drops in

  PaintController* gun = engine.FindObjectOfType<PaintController>();
  ASSERT_NE(gun, nullptr) << "the scene's tool set carries the paint gun";
  ASSERT_TRUE(gun->_isEnabled);
  PaintableTexture& face = *level.TombPlateData()->Paintable.Get();
  const std::vector<Rgba8> unpainted(face.Pixels().begin(), face.Pixels().end());
  Shot("paint_1_gun_at_rest.png");
  EXPECT_EQ(PaintedTexels(face, unpainted), 0);

  // The finger goes down a little below the gun (on the touch zone) and zigzags the gun over
  // the stencil: the gun keeps the offset.
  const glm::vec3 start = gun->transform().position();
  const glm::vec2 press = Screen(start) - glm::vec2(0, 140);  // y runs up
  Pointer(PointerEventKind::Down, press);
  ASSERT_TRUE(ActiveZoneUIController::Instance()->IsReadyForShooting) << "the press landed on the touch zone";
  const glm::vec2 gunOnScreen = Screen(start);
  glm::vec2 at = press;
  for (int row = 0; row < 5; ++row) {
    const float dy = -40.0f + 20.0f * row;
    for (int step = 0; step < 24; ++step) {
      const float x = (row % 2 == 0 ? -110.0f + 220.0f * step / 23 : 110.0f - 220.0f * step / 23);
      at = press + glm::vec2(x, dy);
      Pointer(PointerEventKind::Move, at);
      if (row == 2 && step == 12) Shot("paint_2_gun_painting.png");
    }
  }
  EXPECT_GT(glm::length(Screen(gun->transform().position()) - gunOnScreen), 20.0f) << "the gun followed the finger";
  EXPECT_TRUE(gun->Painter->activeSelf() && gun->LaserBeam->activeSelf()) << "the jet shows while the finger is down";
  Pointer(PointerEventKind::Up, at);
  EXPECT_FALSE(gun->LaserBeam->activeSelf());
  Seconds(0.2);
  Shot("paint_3_painted_stencil.png");
  const int painted = PaintedTexels(face, unpainted);
  EXPECT_GT(painted, 100) << "paint landed through the openings";
  const int plateTexels = face.surface().width() * face.surface().height();
  EXPECT_LT(painted, plateTexels / 4) << "the card held the paint back around the pattern";

  ASSERT_EQ(hud.NextBtn->onClick.RuntimeListenerCount(), 1u);
  Click(CentreOf(hud.NextBtn->gameObject()));
  EXPECT_FALSE(gun->_isEnabled);
  Seconds(0.9);
  Shot("paint_4_plate_after_next.png");
  EXPECT_EQ(PaintedTexels(face, unpainted), painted) << "the painted pattern stays on the plate";
}

// The painter stage of a level on a window of a given size: the stencil laid over the plate
// and the next button up, before the player has touched anything.
class PainterLayout : public PaintToolScreens, public ::testing::WithParamInterface<std::pair<int, glm::ivec2>> {
 public:
  PainterLayout() {
    windowSize = GetParam().second;
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, GetParam().first);
  }

 protected:
  // The screen box of the card at a world position of its centre (its four corners projected).
  UI::Rect CardAt(glm::vec3 centre, glm::vec2 size) {
    UI::Rect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f}) {
        const glm::vec2 p = Screen(centre + glm::vec3(sx * size.x, sy * size.y, 0.0f));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
      }
    return box;
  }
};

std::string Describe(const UI::Rect& r) {
  return "(" + std::to_string(int(r.min.x)) + ", " + std::to_string(int(r.min.y)) + ")-(" + std::to_string(int(r.max.x)) +
         ", " + std::to_string(int(r.max.y)) + ")";
}

// Wherever the player may slide the stencil (its centre within the pattern's limits, as far as
// the plate's face reaches), the card and the next button stay clear of each other.
TEST_P(PainterLayout, TheNextButtonAndThePatternCardNeverCoverEachOther) {
  LevelController& level = PlayToThePainterStage();
  Seconds(0.5);
  GameGUI& hud = *GameGUI::Instance().Get();
  ASSERT_EQ(hud.NextBtn->onClick.RuntimeListenerCount(), 1u) << "the stencil is laid: Next is offered";
  Transform* stencil = level.PainterStageData->PaintPattern.Get();
  ASSERT_NE(stencil, nullptr);
  auto* card = stencil->gameObject().GetComponent<Brightwick::Casual::Yewfield::PatternController>();
  ASSERT_NE(card, nullptr);
  auto* mask = stencil->gameObject().GetComponent<PaintMask>();
  ASSERT_NE(mask, nullptr);
  Shot(("painter_layout_level" + std::to_string(GetParam().first) + "_" + std::to_string(windowSize.x) + "x" +
        std::to_string(windowSize.y) + ".png").c_str());

  const UI::Rect next = RectOf(hud.NextBtn->gameObject());
  const glm::vec3 laid = stencil->position();
  std::vector<glm::vec3> places{laid};
  for (float x : {card->XLimits.x, card->XLimits.y})
    for (float y : {card->YLimits.x, card->YLimits.y}) places.push_back({x, y, laid.z});
  for (const glm::vec3& at : places) {
    const UI::Rect box = CardAt(at, mask->Size);
    EXPECT_TRUE(box.Intersect(next).empty()) << "the card at (" << at.x << ", " << at.y << ") spans " << Describe(box)
                                             << ", the next button " << Describe(next);
  }
  EXPECT_TRUE(next.min.x >= 0 && next.min.y >= 0 && next.max.x <= windowSize.x && next.max.y <= windowSize.y)
      << "the next button is whole on screen: " << Describe(next);
}

// Level 4 has the widest plate; the phone's portrait screen, a taller phone and the desktop
// window opened wider.
INSTANTIATE_TEST_SUITE_P(Screens, PainterLayout,
                         ::testing::Values(std::pair{4, glm::ivec2{540, 960}}, std::pair{2, glm::ivec2{540, 960}},
                                           std::pair{4, glm::ivec2{540, 1170}}, std::pair{4, glm::ivec2{960, 960}}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second.x) +
                                  "x" + std::to_string(info.param.second.y);
                         });

}  // namespace
}  // namespace Platform::testing

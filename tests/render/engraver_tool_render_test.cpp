// The rotary engraver in the game window at phone size, on level 2 as a player plays it: the
// earlier stages are completed the way their tools complete them, and the mouse presses on the
// touch zone below the plate and sweeps the engraver over the portrait row by row. Where the bit
// passes the dark stone cover goes and the portrait shows; the sparks show while the finger is
// down; Next comes on the way; the finished portrait replaces the engraved one and the level
// goes on to the painter's stencil.
// YEWFIELD_KEEP_FRAMES=1 keeps the frames: the engraver at rest, engraving, half done, done.

#include "core/game_manager.h"
#include "input/active_zone.h"
#include "level/level_controller.h"
#include "level/stages/grinder_stage_data.h"
#include "level/stages/simple_stages.h"
#include "level_play_render_fixture.h"
#include "platform/paint/paintable_texture.h"
#include "tools/engraver/dremel_controller.h"
#include "tools/engraver/engraver_face_data.h"
#include "tools/engraver_sweep.h"
#include "ui/game_gui.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::ActiveZoneUIController;
using Brightwick::Casual::Yewfield::DremelController;
using Brightwick::Casual::Yewfield::EngraverFaceData;
using Brightwick::Casual::Yewfield::GameGUI;
using Brightwick::Casual::Yewfield::LevelController;

class EngraverToolScreens : public LevelPlayRender {
 public:
  EngraverToolScreens() : LevelPlayRender(2) {}

 protected:
  LevelController& Level() { return *GameManager::Instance()->CurrentLevelController.Get(); }
  // The mean brightness of the picture over the portrait's middle.
  static float Brightness(const Picture& picture, glm::vec2 centre, float half) {
    float sum = 0;
    int n = 0;
    for (int y = static_cast<int>(centre.y - half); y < centre.y + half; ++y)
      for (int x = static_cast<int>(centre.x - half); x < centre.x + half; ++x) {
        const glm::ivec3 c = picture.At(x, y);
        sum += (c.x + c.y + c.z) / 3.0f;
        ++n;
      }
    return n ? sum / n : 0.0f;
  }
};

TEST_F(EngraverToolScreens, TheEngraverBringsThePortraitOutFromTheTouchZone) {
  Click(CentreOf("MainScreen/GameStartHelper"));
  Seconds(2.5);
  LevelController& level = Level();
  for (int i = 0; i < 100 && !level.GrinderStageData->IncrementProgress(); ++i) {
  }
  Seconds(1.5);
  level.CleanerStageData->ForceComplete();
  Seconds(1.0);  // the face mask is laid and the engraver drops in

  DremelController* tool = engine.FindObjectOfType<DremelController>();
  ASSERT_NE(tool, nullptr) << "the scene's tool set carries the engraver";
  ASSERT_TRUE(tool->_isEnabled);
  EngraverFaceData* face = level.EngraverStageData->EngraverFaceData.Get();
  ASSERT_NE(face, nullptr);
  PaintableTexture& cover = *face->Painted->gameObject().GetComponent<PaintableTexture>();
  const glm::vec2 faceCentre = Screen(cover.UvToWorld(glm::vec2(0.5f)));
  const float probe = 0.25f * glm::length(Screen(cover.UvToWorld({0.5f, 1.0f})) - faceCentre);
  const float before = Brightness(Shot("engraver_1_at_rest.png"), faceCentre, probe);

  const glm::vec2 grab(0.0f, -150.0f);  // the finger below the engraver, on the touch zone
  _mouse = Screen(tool->transform().position()) + grab;
  Press();
  ASSERT_TRUE(ActiveZoneUIController::Instance()->IsReadyForShooting) << "the press landed on the touch zone";
  bool offered = false;
  for (int frame = 1; frame <= 4 * engraver_sweep::kFrames && !level.EngraverStageData->wasFinished(); ++frame) {
    Drag(Screen(cover.UvToWorld(engraver_sweep::SweepPoint(frame))) + grab - _mouse, 1);
    offered = offered || GameGUI::Instance()->NextBtn->onClick.RuntimeListenerCount() == 1;
    if (frame == 60) {
      EXPECT_TRUE(tool->Sparks->activeSelf()) << "sparks fly while the bit cuts";
      Shot("engraver_2_engraving.png");
    }
    if (frame == 130) Shot("engraver_3_half_engraved.png");
  }
  EXPECT_TRUE(offered) << "Next was offered on the way";
  ASSERT_TRUE(level.EngraverStageData->wasFinished()) << "engraved " << level.EngraverStageData->GetPercent();
  Release();
  Seconds(0.5);
  const Picture done = Shot("engraver_4_done.png");
  // the camera has moved on toward the painter's view: the portrait is looked for where it is now
  const glm::vec2 doneCentre = Screen(cover.UvToWorld(glm::vec2(0.5f)));
  const float doneProbe = 0.25f * glm::length(Screen(cover.UvToWorld({0.5f, 1.0f})) - doneCentre);
  EXPECT_GT(Brightness(done, doneCentre, doneProbe), before + 40.0f)
      << "the portrait's light face shows where the dark cover was";
  Seconds(1.0);
  EXPECT_NE(level.PainterStageData->PaintPattern.Get(), nullptr) << "the level goes on to the painter";
}

}  // namespace
}  // namespace Platform::testing

// The shipped rotary engraver in a shipped level (level 2: grinder, cleaner, engraver, painter;
// level 1 ends with the engraver), started by the player's tap, the earlier stages completed the
// way their tools complete them, played by injected touches:
// the engraver moves only from a finger that went down on the touch zone, its sparks, brush and
// spin follow any finger, progress is tested only on the frames it moves (a finger resting on
// the zone counts), the next button comes at 4 % engraved, the face completes the stage by
// itself at 99 % once, and a sweep over the portrait engraves it to completion so the level goes
// on to the painter. Without a face (broken level data) Next is offered at once.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/game_manager.h"
#include "engraver_sweep.h"
#include "input/active_zone.h"
#include "level/shipped_game.h"
#include "level/stages/grinder_stage_data.h"
#include "level/stages/simple_stages.h"
#include "platform/camera/camera.h"
#include "platform/device/haptics.h"
#include "platform/input.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/null/null_services.h"
#include "platform/paint/change_counter.h"
#include "platform/paint/paint_sphere.h"
#include "platform/paint/paintable_texture.h"
#include "tools/engraver/dremel_controller.h"
#include "tools/engraver/engraver_face_data.h"
#include "platform/resources/instantiate.h"
#include "platform/ui/rect_transform.h"
#include "tool_level_rig.h"
#include "tools/graveyard_tool_set_controller.h"
#include "tools/tool_controller.h"
#include "ui/game_gui.h"
#include "ui/gui_controller.h"

namespace engraver_tool_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Brightwick::Casual::SDK::GameManager;
using K = Platform::PointerEventKind;
using shipped_test::kFrame;

// Level 2 of the shipped game at its engraver stage, the engraver dropped in over the face.
class EngraverLevel {
 public:
  explicit EngraverLevel(int counter = 2) {
    game.Boot(counter, true);
    game.engine.System<Platform::HapticsSystem>().SetDevice(haptics);
    // The player taps the main screen's start area.
    auto* gui = game.engine.FindObjectOfType<Brightwick::Casual::SDK::GuiController>();
    Platform::Transform* start = gui ? gui->transform().Find("MainScreen/GameStartHelper") : nullptr;
    if (!start) throw std::runtime_error("no start area on the main screen");
    const glm::vec2 tap = start->gameObject().GetComponent<Platform::UI::RectTransform>()->ScreenRect().center();
    Pointer(K::Down, tap);
    Pointer(K::Up, tap);
    game.Run(2.0);
    if (GameManager::Instance()->GameOver) throw std::runtime_error("the start tap did not start the level");
    LevelController& level = game.Level();
    for (int i = 0; i < 100 && !level.GrinderStageData->IncrementProgress(); ++i) {
    }
    game.Run(1.5);
    level.CleanerStageData->ForceComplete();
    game.Run(1.0);
    stage = level.EngraverStageData.Get();
    tool = game.engine.FindObjectOfType<DremelController>();
    face = stage ? stage->EngraverFaceData.Get() : nullptr;
    if (stage) stage->OnCompleteStage.AddListener([this] { ++completions; });
  }

  glm::vec2 Screen(const glm::vec3& world) const {
    return glm::vec2(Platform::Camera::main()->WorldToScreenPoint(world));
  }
  glm::vec3 Tool() const { return tool->transform().position(); }
  void Pointer(K kind, glm::vec2 at) {
    Platform::Input::Inject({0, kind, at});
    game.Run(kFrame);
  }
  bool Working() const {
    return tool->Sparks->activeSelf() && tool->Painter->activeSelf() && tool->Animator->enabled();
  }
  bool Idle() const {
    return !tool->Sparks->activeSelf() && !tool->Painter->activeSelf() && !tool->Animator->enabled();
  }
  bool NextOffered() const { return GameGUI::Instance()->NextBtn->onClick.RuntimeListenerCount() == 1; }
  bool OnZone() const { return ActiveZoneUIController::Instance()->IsReadyForShooting; }
  int Haptics() const {
    int count = 0;
    for (const Platform::HapticRecord& record : haptics->plays) count += record.name == "LightImpact";
    return count;
  }
  // Cuts the face's cover away texel by texel, as the brush would, until `share` of the
  // portrait is engraved.
  void EngraveUpTo(float share) {
    Platform::ChangeCounter& counter = *face->ChangeCounter.Get();
    Platform::PaintSurface& cover = FaceCover().surface();
    for (int y = 0; y < cover.height() && counter.Ratio() < share; ++y)
      for (int x = 0; x < cover.width() && counter.Ratio() < share; ++x) {
        Platform::Rgba8 texel = cover.At(x, y);
        texel.a = 0;
        cover.SetTexel(x, y, texel);
      }
  }
  Platform::PaintableTexture& FaceCover() const {
    return *face->Painted->gameObject().GetComponent<Platform::PaintableTexture>();
  }

  shipped_test::ShippedGame game;
  std::shared_ptr<Platform::NullHapticDevice> haptics = std::make_shared<Platform::NullHapticDevice>();
  EngraverStageData* stage = nullptr;
  DremelController* tool = nullptr;
  EngraverFaceData* face = nullptr;
  int completions = 0;
};

// A point of the screen's top band, above the touch zone (the lower 72 %).
glm::vec2 AboveTheZone() { return {270.0f, 0.8f * Platform::Screen::height()}; }

TEST(EngraverTool, ComesInOverTheFaceAimedAtItAlone) {
  EngraverLevel r;
  ASSERT_NE(r.tool, nullptr) << "the main scene's tool set carries the engraver";
  ASSERT_NE(r.face, nullptr);
  EXPECT_EQ(r.game.CurrentTool(), ToolsType::Engraver);
  EXPECT_TRUE(r.tool->_isEnabled);
  EXPECT_TRUE(r.tool->gameObject().activeInHierarchy());
  EXPECT_EQ(r.game.ActiveCamera(), r.tool->CameraIndex);
  Platform::PaintableTexture& cover = r.FaceCover();
  const glm::vec3 centre = cover.UvToWorld(glm::vec2(0.5f));
  EXPECT_NEAR(glm::distance(r.Tool(), centre), 0.0f, 1e-4f) << "the bit's tip on the face's centre";
  auto* brush = r.tool->Painter->GetComponent<Platform::PaintSphere>();
  ASSERT_NE(brush, nullptr);
  ASSERT_EQ(brush->Targets.size(), 1u);
  EXPECT_EQ(brush->Targets[0].Get(), &cover) << "the brush cuts the face's cover and nothing else";
  EXPECT_TRUE(r.Idle());
  ASSERT_NE(r.tool->_joystick.Get(), nullptr);
  EXPECT_TRUE(r.tool->_joystick->gameObject().activeInHierarchy()) << "the graveyard's joystick is shown";
  EXPECT_FLOAT_EQ(r.stage->GetPercent(), 0.0f);
  EXPECT_FALSE(r.NextOffered());
}

TEST(EngraverTool, MovesOnlyFromAFingerThatWentDownOnTheTouchZone) {
  EngraverLevel r;
  ASSERT_NE(r.tool, nullptr);
  const glm::vec3 start = r.Tool();
  const glm::vec2 onZone = r.Screen(start) - glm::vec2(0.0f, 150.0f);  // below the engraver
  ASSERT_LT(onZone.y, 0.72f * Platform::Screen::height());
  const float right = r.tool->XLimits.y;
  const struct {
    const char* step;
    K kind;
    glm::vec2 finger;
    bool zoneHeld;   // the touch zone reports the finger
    bool working;    // sparks, brush and spin on
    bool moved;      // the engraver left `start`
  } rows[] = {
      {"a press above the zone starts the bit", K::Down, AboveTheZone(), false, true, false},
      {"its drag down onto the zone leaves the engraver", K::Move, onZone + glm::vec2(40, 20), false, true, false},
      {"its lift stops the bit", K::Up, onZone + glm::vec2(40, 20), false, false, false},
      {"a press on the zone only grabs", K::Down, onZone, true, true, false},
      {"its drag carries the engraver", K::Move, onZone + glm::vec2(30, 25), true, true, true},
      {"its lift stops the bit where it is", K::Up, onZone + glm::vec2(30, 25), false, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.step);
    r.Pointer(row.kind, row.finger);
    EXPECT_EQ(r.OnZone(), row.zoneHeld);
    EXPECT_EQ(r.Working(), row.working);
    EXPECT_TRUE(row.working || r.Idle());
    EXPECT_EQ(glm::distance(r.Tool(), start) > 1e-4f, row.moved);
    EXPECT_FLOAT_EQ(r.Tool().z, start.z) << "the bit stays on the face's plane";
  }
  // The drag kept the grab offset: the engraver went the finger's way on screen, about as far
  // (it slides in the face's plane at the grab's depth, the camera looks down at the plate).
  const glm::vec2 travelled = r.Screen(r.Tool()) - r.Screen(start);
  EXPECT_NEAR(travelled.x, 30.0f, 0.3f * 30.0f);
  EXPECT_NEAR(travelled.y, 25.0f, 0.4f * 25.0f);
  // Far to the right it stops at the limit.
  const glm::vec2 grab = r.Screen(r.Tool()) - glm::vec2(0.0f, 150.0f);
  r.Pointer(K::Down, grab);
  r.Pointer(K::Move, grab + glm::vec2(500.0f, 0.0f));
  EXPECT_FLOAT_EQ(r.Tool().x, right);
  r.Pointer(K::Up, grab + glm::vec2(500.0f, 0.0f));
}

// Progress is tested only on frames the engraver moves: the shares are set on the face while
// the engraver works beside the portrait (its brush cuts nothing there).
TEST(EngraverTool, OffersNextAtFourPercentAndCompletesByItselfAtNinetyNineOnce) {
  EngraverLevel r(1);  // the engraver ends level 1: no later stage offers Next
  ASSERT_NE(r.tool, nullptr);
  ASSERT_NE(r.face, nullptr);
  const glm::vec3 centre = r.FaceCover().UvToWorld(glm::vec2(0.5f));
  r.tool->transform().SetPosition({r.tool->XLimits.x, centre.y, centre.z});  // left of the portrait
  const glm::vec2 onZone = r.Screen(r.Tool()) - glm::vec2(0.0f, 150.0f);
  ASSERT_LT(onZone.y, 0.72f * Platform::Screen::height());
  enum Finger { Beside, OnZoneStill, OnZoneMoving };
  const struct {
    const char* step;
    float share;  // engraved before the frames
    Finger finger;
    bool nextOffered;
    bool complete;
  } rows[] = {
      {"nothing engraved", 0.0f, OnZoneMoving, false, false},
      {"3.5 %", 0.035f, OnZoneMoving, false, false},
      {"4.5 % with the finger above the zone: not tested", 0.045f, Beside, false, false},
      {"4.5 % while the engraver moves: Next", 0.045f, OnZoneMoving, true, false},
      {"half: Next stays offered", 0.5f, OnZoneMoving, true, false},
      {"98.5 %", 0.985f, OnZoneMoving, true, false},
      {"99.5 % with the finger above the zone: not tested", 0.995f, Beside, true, false},
      {"99.5 % under a finger resting on the zone: complete", 0.995f, OnZoneStill, false, true},
      {"more frames on the zone: nothing more", 0.995f, OnZoneMoving, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.step);
    r.EngraveUpTo(row.share);
    const glm::vec2 at = row.finger == Beside ? AboveTheZone() : onZone;
    r.Pointer(K::Down, at);
    for (int i = 1; i <= 6; ++i) {
      if (row.finger == OnZoneMoving)
        r.Pointer(K::Move, at + glm::vec2(0.0f, (i % 2) * 4.0f));
      else
        r.game.Run(kFrame);  // no event: the finger rests
    }
    r.Pointer(K::Up, at);
    EXPECT_EQ(r.NextOffered(), row.nextOffered);
    EXPECT_EQ(r.stage->wasFinished(), row.complete);
    EXPECT_EQ(r.completions, row.complete ? 1 : 0);
    EXPECT_EQ(r.tool->_isEnabled, !row.complete);
    EXPECT_EQ(r.face->Full->activeSelf(), row.complete) << "the finished portrait replaces the engraved one";
  }
  EXPECT_FALSE(r.face->Painted->enabled());
  EXPECT_TRUE(r.Idle());
}

TEST(EngraverTool, NextEndsTheStageWithTheFaceAsEngraved) {
  EngraverLevel r(1);
  ASSERT_NE(r.tool, nullptr);
  const glm::vec2 onZone = r.Screen(r.Tool()) - glm::vec2(0.0f, 150.0f);
  r.Pointer(K::Down, onZone);
  for (int i = 0; i < 40 && !r.NextOffered(); ++i) r.Pointer(K::Move, onZone + glm::vec2(2.0f * i, 0.0f));
  ASSERT_TRUE(r.NextOffered()) << "the brush engraved 4 % of the portrait";
  const float engraved = r.stage->GetPercent();
  EXPECT_LT(engraved, 0.5f);
  r.Pointer(K::Up, onZone);
  GameGUI::Instance()->NextBtn->onClick.Invoke();
  EXPECT_FALSE(r.tool->_isEnabled);
  EXPECT_TRUE(r.stage->wasFinished());
  EXPECT_EQ(r.completions, 1);
  EXPECT_FALSE(r.NextOffered());
  EXPECT_FALSE(r.face->Full->activeSelf()) << "the face stays as far as it was engraved";
  EXPECT_TRUE(r.face->Painted->enabled());
  EXPECT_FLOAT_EQ(r.stage->GetPercent(), engraved);
  EXPECT_FALSE(r.stage->EngravePattern->gameObject().activeSelf()) << "the face mask is lifted away";
}

TEST(EngraverTool, AFingerRestingOnTheZoneKeepsVibrating) {
  EngraverLevel r;
  ASSERT_NE(r.tool, nullptr);
  const glm::vec2 onZone = r.Screen(r.Tool()) - glm::vec2(0.0f, 150.0f);
  r.Pointer(K::Down, AboveTheZone());
  r.game.Run(40 * kFrame);
  r.Pointer(K::Up, AboveTheZone());
  EXPECT_EQ(r.Haptics(), 0) << "a finger above the zone moves nothing and does not vibrate";
  r.Pointer(K::Down, onZone);
  r.game.Run(40 * kFrame);  // the finger rests: the engraver is put where it is every frame
  // 40 frames of 1/64 s with a pulse each 0.1 s: five or six pulses.
  EXPECT_GE(r.Haptics(), 5);
  EXPECT_LE(r.Haptics(), 6);
  r.Pointer(K::Up, onZone);
}

// The player sweeps the engraver over the portrait, row by row, from one press on the zone,
// watching the bit: each frame the finger goes on by what the bit still lacks on screen to the
// next point of the row. Then the face completes the stage and the painter's stencil comes.
TEST(EngraverTool, ASweepOverThePortraitEngravesItAndTheLevelGoesOn) {
  EngraverLevel r;
  ASSERT_NE(r.tool, nullptr);
  ASSERT_NE(r.face, nullptr);
  Platform::PaintableTexture& cover = r.FaceCover();
  glm::vec2 finger = r.Screen(r.Tool()) - glm::vec2(0.0f, 150.0f);  // below the engraver, on the zone
  r.Pointer(K::Down, finger);
  bool offered = false;
  double seconds = 0;
  for (int frame = 0; frame < 4 * engraver_sweep::kFrames && !r.stage->wasFinished(); ++frame) {
    finger += r.Screen(cover.UvToWorld(engraver_sweep::SweepPoint(frame))) - r.Screen(r.Tool());
    r.Pointer(K::Move, finger);
    seconds += kFrame;
    offered = offered || r.NextOffered();
  }
  r.Pointer(K::Up, finger);
  EXPECT_TRUE(offered) << "Next was offered on the way";
  ASSERT_TRUE(r.stage->wasFinished()) << "engraved " << r.stage->GetPercent() << " after " << seconds << " s";
  EXPECT_GE(r.stage->GetPercent(), r.face->AutoCompletePercent);
  EXPECT_LT(seconds, 20.0) << "a player's sweep finishes the portrait in seconds";
  ::testing::Test::RecordProperty("sweep_seconds", std::to_string(seconds));
  EXPECT_TRUE(r.face->Full->activeSelf());
  EXPECT_EQ(r.completions, 1);
  r.game.Run(1.0);
  EXPECT_FALSE(r.tool->gameObject().activeInHierarchy()) << "the engraver is put away";
  EXPECT_FALSE(r.tool->_joystick->gameObject().activeSelf())
      << "the joystick it showed goes with it: the later stages' presses are not taken for the interface's";
  EXPECT_NE(r.game.Level().PainterStageData->PaintPattern.Get(), nullptr) << "the painter's stencil is laid";
  for (const std::string& error : r.game.LevelErrors()) ADD_FAILURE() << error;
}

// A level whose engraver stage laid no face (broken level data): nothing can be engraved or
// measured, so the engraver says so once, its brush paints nothing, and the next button is
// offered at once: its tap ends the stage and the level can go on.
TEST(EngraverTool, WithoutAFaceNextIsOfferedAtOnceAndEndsTheStage) {
  tool_level_rig::ToolLevelRig rig;
  auto& stage = Platform::SceneObject::Create("Engraver Stage", *rig.levelObject).AddComponent<EngraverStageData>();
  rig.level->EngraverStageData = &stage;
  Platform::SceneObject* toolObject = Platform::Instantiate("tools/engraver_tool");
  ASSERT_NE(toolObject, nullptr);
  toolObject->GetComponent<ToolController>()->Activate();
  rig.RunSeconds(0.5);
  DremelController* tool = toolObject->GetComponentInChildren<DremelController>();
  ASSERT_NE(tool, nullptr);
  int errors = 0;
  for (const Platform::LogEntry& e : rig.log.Entries())
    errors += e.level >= Platform::LogLevel::Error && e.message.find("no face to engrave") != std::string::npos;
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(tool->Painter->GetComponent<Platform::PaintSphere>()->enabled()) << "the brush paints nothing";
  ASSERT_EQ(rig.gui->NextBtn->onClick.RuntimeListenerCount(), 1u) << "Next is offered at once";
  rig.gui->NextBtn->onClick.Invoke();
  EXPECT_TRUE(stage.wasFinished());
  EXPECT_FALSE(tool->_isEnabled);
}

}  // namespace
}  // namespace engraver_tool_test

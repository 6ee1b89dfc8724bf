// The shipped angle grinder in a level, with real physics and injected touches: the swipe step
// (speed cap, limits, a resting finger), cutting only while a finger is down, crust pieces and
// the plate's main body under the disc, the stage's progress to completion and the grinder
// switching itself off, and no hits while the game is over or the grinder is off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "effects/vibration_controller.h"
#include "level/level_controller.h"
#include "level/stages/grinder_stage_data.h"
#include "platform/animation/animator.h"
#include "platform/device/haptics.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/null/null_services.h"
#include "platform/physics/box_collider.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "tool_level_rig.h"
#include "tools/grinder/grinder_controller.h"
#include "tools/grinder/saw_grinder_controller.h"
#include "tools/tool_controller.h"
#include "ui/game_gui.h"

namespace grinder_tool_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::SceneObject;

constexpr float kDiscZ = -0.15f;  // the shipped grinder's working plane

// The least of a running level (ToolLevelRig), the level's grinder stage (NeedProgress 3,
// failure allowed) and the shipped grinder tool, shown and settled.
class GrinderRig : public tool_level_rig::ToolLevelRig {
 public:
  // `before` runs after the level is set up and before the grinder is shown.
  explicit GrinderRig(const std::function<void(GrinderRig&)>& before = {}, bool gameOver = false) {
    manager->GameOver = gameOver;
    stage = &SceneObject::Create("Grinder Stage", *levelObject).AddComponent<GrinderStageData>();
    stage->NeedProgress = 3;
    stage->CanFailure = true;
    level->GrinderStageData = stage;
    stage->OnCompleteStage.AddListener([this] { ++completions; });

    SceneObject* toolObject = Platform::Instantiate("tools/grinder_tool");
    EXPECT_NE(toolObject, nullptr);
    tool = toolObject->GetComponent<ToolController>();
    grinderObject = &toolObject->transform().Find("Grinder")->gameObject();
    grinder = grinderObject->GetComponent<GrinderController>();
    disc = grinder->SawGrinderController.Get();
    if (before) before(*this);
    tool->Activate();
    RunSeconds(0.5);  // dropped in
  }

  // A static box of the given tag, 6 cm a side, in the disc's plane.
  SceneObject& Piece(const char* tag, glm::vec2 at) {
    SceneObject& piece = SceneObject::Create(tag, engine.activeScene());
    piece.SetTag(tag);
    piece.transform().SetPosition({at.x, at.y, kDiscZ});
    piece.AddComponent<Platform::BoxCollider>().SetSize({0.06f, 0.06f, 0.06f});
    return piece;
  }
  glm::vec3 Position() const { return grinderObject->transform().position(); }
  // A shipped plate (the first unless told) beside the grinder, its whole crust to be ground (no
  // failure), the grinder brought back in at `start` and a finger down on it; the plate's Rock,
  // or null.
  Platform::Transform* ShippedCrustUnderAFinger(glm::vec2 start, int tomb = 1) {
    SceneObject* plate = Platform::Instantiate("tombs/tomb_new_0" + std::to_string(tomb) + "_pref");
    Platform::Transform* rock = plate ? plate->transform().Find("Plate/Rock") : nullptr;
    if (!rock) return nullptr;
    stage->NeedProgress = rock->childCount();
    stage->CanFailure = false;
    grinder->DefaultPosition = {start.x, start.y, kDiscZ};
    grinderObject->SetActive(false);
    grinderObject->SetActive(true);
    Press();
    RunSeconds(1.0 / 60.0);
    return rock;
  }

  void Press() { Platform::Input::Inject({0, Platform::PointerEventKind::Down, _finger}); }
  void Release() { Platform::Input::Inject({0, Platform::PointerEventKind::Up, _finger}); }
  // The finger moves by `delta` pixels every frame for `frames` frames.
  void Swipe(glm::vec2 delta, int frames) {
    for (int i = 0; i < frames; ++i) {
      _finger += delta;
      Platform::Input::Inject({0, Platform::PointerEventKind::Move, _finger});
      engine.Run(1, 1.0 / 60.0);
    }
  }
  bool Alive(const Platform::Ref<SceneObject>& object) const { return object.Get() != nullptr; }
  bool SparksShown() const { return disc->Sparks->activeSelf(); }

  GrinderStageData* stage = nullptr;
  ToolController* tool = nullptr;
  SceneObject* grinderObject = nullptr;
  GrinderController* grinder = nullptr;
  SawGrinderController* disc = nullptr;
  int completions = 0;

 private:
  glm::vec2 _finger{270, 400};
};

TEST(GrinderTool, EnablingPutsTheGrinderAtItsDefaultPoseWithTheDiscIdle) {
  GrinderRig w;
  EXPECT_TRUE(w.grinder->_enabled);
  EXPECT_FALSE(w.grinder->Collider->enabled());
  EXPECT_FALSE(w.SparksShown());
  EXPECT_FALSE(w.disc->Animator->enabled());
  const glm::vec3 start = w.Position();
  EXPECT_NEAR(glm::length(start - w.grinder->DefaultPosition), 0.0f, 1e-4f);
  const glm::vec3 towardLook = glm::normalize(w.grinder->Look->position() - start);
  EXPECT_GT(glm::dot(w.grinderObject->transform().forward(), towardLook), 0.999f) << "it faces Look";
  EXPECT_GT(glm::dot(w.grinderObject->transform().up(), glm::vec3(0, 0, -1)), 0.999f)
      << "the disc lies flat, facing the player";
}

TEST(GrinderTool, ACrustUnderTheDiscWhenTheGrinderAppearsIsNotCutBeforeATouch) {
  Platform::Ref<SceneObject> piece;
  GrinderRig w([&](GrinderRig& rig) {
    const glm::vec3 at = rig.grinder->DefaultPosition;
    piece = &rig.Piece(GrinderController::PIECE_TAG, {at.x, at.y});
  });
  EXPECT_TRUE(w.Alive(piece));
  EXPECT_EQ(w.stage->count(), 0);
  w.Press();
  w.RunSeconds(0.1);
  EXPECT_FALSE(w.Alive(piece)) << "the first touch cuts it";
}

TEST(GrinderTool, AFingerAlreadyDownNeitherCutsNorMovesTheGrinderUntilItLifts) {
  const struct {
    const char* what;
    bool startTap;  // else the finger is down in the frame the grinder appears
  } cases[] = {{"the tap that starts the level", true}, {"a finger down when the grinder comes in", false}};
  for (const auto& c : cases) {
    Platform::Ref<SceneObject> piece;
    GrinderRig w([&](GrinderRig& rig) {
      const glm::vec3 at = rig.grinder->DefaultPosition;
      piece = &rig.Piece(GrinderController::PIECE_TAG, {at.x, at.y});
      if (c.startTap) return;
      rig.Press();
      rig.RunSeconds(1.0 / 60.0);
    });
    if (c.startTap) {
      w.manager->GameOver = true;  // the main screen, before the start tap
      w.RunSeconds(0.1);
      w.Press();
      w.manager->GameOver = false;  // the tap starts the level in the frame it comes down
      w.RunSeconds(1.0 / 60.0);
    }
    const glm::vec3 start = w.Position();
    w.Swipe({2.0f, 0.0f}, 10);
    EXPECT_TRUE(w.Alive(piece)) << c.what;
    EXPECT_NEAR(glm::length(w.Position() - start), 0.0f, 1e-5f) << c.what;
    w.Release();
    w.RunSeconds(0.1);
    w.Press();
    w.RunSeconds(0.1);
    EXPECT_FALSE(w.Alive(piece)) << c.what << ": the next touch cuts";
  }
}

TEST(GrinderTool, TheMoveHintWaitsForTheLevelToStart) {
  GrinderRig w({}, true);  // the opening stage brings the grinder in under the main screen
  ASSERT_NE(w.gui, nullptr);
  EXPECT_FALSE(w.gui->MoveTutorObject->activeSelf()) << "no hint over the main screen";
  w.manager->GameOver = false;
  w.RunSeconds(0.3);
  EXPECT_TRUE(w.gui->MoveTutorObject->activeSelf());
  EXPECT_EQ(w.gui->MoveTutorText->text, "Move to clean");
  w.Press();
  w.RunSeconds(0.1);
  EXPECT_FALSE(w.gui->MoveTutorObject->activeSelf()) << "the first touch hides it";
}

TEST(GrinderTool, SwipesStepTowardTheFingerAtMostSpeedTouchAndStayInTheLimits) {
  const float step = 1.5f / 60.0f;  // SpeedTouch x frame time
  const struct {
    const char* what;
    glm::vec2 delta;  // pixels per frame
    int frames;
    glm::vec2 move;   // expected world motion from the start (0.45, 0.55)
  } cases[] = {
      {"a motion under one step moves only that far", {0.01f, 0.0f}, 10, {0.1f, 0.0f}},
      {"a fast swipe is capped", {40.0f, 0.0f}, 4, {4 * step, 0.0f}},
      {"the cap is on the motion's length", {30.0f, -40.0f}, 4, {4 * step * 0.6f, -4 * step * 0.8f}},
      {"x stops at XLimits", {5.0f, 0.0f}, 60, {0.7f - 0.45f, 0.0f}},
      {"y stops at YLimits", {0.0f, -5.0f}, 60, {0.0f, 0.12f - 0.55f}},
  };
  for (const auto& c : cases) {
    GrinderRig w;
    const glm::vec3 start = w.Position();
    w.Press();
    w.RunSeconds(1.0 / 60.0);
    w.Swipe(c.delta, c.frames);
    const glm::vec3 now = w.Position();
    EXPECT_NEAR(now.x - start.x, c.move.x, 2e-3f) << c.what;
    EXPECT_NEAR(now.y - start.y, c.move.y, 2e-3f) << c.what;
    EXPECT_NEAR(now.z, start.z, 1e-5f) << c.what << ": z is kept";
  }
}

TEST(GrinderTool, TheDiscCutsOnlyWhileAFingerIsDown) {
  const struct {
    const char* what;
    bool press, release;
    bool cuts;
  } cases[] = {
      {"no finger: the cutting trigger is off", false, false, false},
      {"a finger resting still keeps the disc cutting", true, false, true},
      {"after the finger lifts nothing is cut", true, true, false},
  };
  for (const auto& c : cases) {
    GrinderRig w;
    const glm::vec3 start = w.Position();
    if (c.press) w.Press();
    w.RunSeconds(0.1);
    if (c.release) w.Release();
    w.RunSeconds(0.5);  // resting
    EXPECT_NEAR(glm::length(w.Position() - start), 0.0f, 1e-5f) << c.what << ": a resting finger moves nothing";
    EXPECT_EQ(w.grinder->Collider->enabled(), c.cuts) << c.what;
    EXPECT_EQ(w.SparksShown(), c.cuts) << c.what;
    EXPECT_EQ(w.disc->Animator->enabled(), c.cuts) << c.what;
    // a piece comes under the disc
    Platform::Ref<SceneObject> piece(&w.Piece(GrinderController::PIECE_TAG, {start.x, start.y}));
    w.RunSeconds(0.1);
    EXPECT_EQ(w.Alive(piece), !c.cuts) << c.what;
    EXPECT_EQ(w.stage->count(), c.cuts ? 1 : 0) << c.what;
    EXPECT_EQ(w.haptics->plays.size(), c.cuts ? 1u : 0u) << c.what << ": one haptic per piece";
  }
}

TEST(GrinderTool, OnlyPiecesBreakAndTheMainPieceIsHitOnce) {
  GrinderRig w;
  const glm::vec3 start = w.Position();
  Platform::Ref<SceneObject> piece(&w.Piece(GrinderController::PIECE_TAG, {start.x - 0.05f, start.y}));
  Platform::Ref<SceneObject> other(&w.Piece("Untagged", {start.x + 0.05f, start.y}));
  Platform::Ref<SceneObject> main(&w.Piece(GrinderController::MAIN_PIECE_TAG, {start.x, start.y - 0.08f}));
  w.Press();
  w.RunSeconds(0.2);
  EXPECT_FALSE(w.Alive(piece));
  EXPECT_TRUE(w.Alive(other)) << "an untagged object under the disc is left alone";
  EXPECT_TRUE(w.Alive(main)) << "the main body is damaged, not broken off";
  EXPECT_EQ(w.stage->count(), 1);
  EXPECT_FLOAT_EQ(w.stage->MainPieceHP, 100 - 34) << "one hit for one contact";
  w.Swipe({0.0f, 0.001f}, 20);  // the disc moves 2 cm and stays on the main body
  EXPECT_FLOAT_EQ(w.stage->MainPieceHP, 100 - 34) << "a contact that goes on is not a new hit";
  w.Release();
  w.RunSeconds(0.1);
  w.Press();
  w.RunSeconds(0.1);
  EXPECT_FLOAT_EQ(w.stage->MainPieceHP, 100 - 2 * 34) << "a new touch over it hits again";
}

TEST(GrinderTool, TheLastPieceCompletesTheStageAndSwitchesTheGrinderOff) {
  GrinderRig w;
  const glm::vec3 start = w.Position();
  std::vector<Platform::Ref<SceneObject>> pieces;
  for (int i = 0; i < 3; ++i) pieces.emplace_back(&w.Piece(GrinderController::PIECE_TAG, {start.x - 0.25f - 0.3f * i, start.y}));
  Platform::Ref<SceneObject> spare(&w.Piece(GrinderController::PIECE_TAG, {start.x - 1.35f, start.y}));
  w.Press();
  w.RunSeconds(1.0 / 60.0);
  w.Swipe({-2.0f, 0.0f}, 33);  // sweeps 0.825 m over the three, stops short of the fourth
  for (const auto& piece : pieces) EXPECT_FALSE(w.Alive(piece));
  EXPECT_EQ(w.stage->count(), 3);
  EXPECT_EQ(w.completions, 1);
  EXPECT_FALSE(w.grinder->_enabled);
  EXPECT_FALSE(w.grinder->Collider->enabled());
  EXPECT_FALSE(w.SparksShown());
  EXPECT_FALSE(w.disc->Animator->enabled());
  const glm::vec3 stopped = w.Position();
  w.Swipe({-2.0f, 0.0f}, 30);
  EXPECT_NEAR(glm::length(w.Position() - stopped), 0.0f, 1e-5f) << "a finished grinder takes no input";
  EXPECT_TRUE(w.Alive(spare));
  EXPECT_EQ(w.stage->count(), 3) << "no count past completion";
}

TEST(GrinderTool, TheMainPieceIsHitOnlyWhileTheGameIsOnAndTheGrinderWorks) {
  const struct {
    const char* what;
    bool gameOver, finished;
    float hp;
  } cases[] = {
      {"playing", false, false, 100 - 34},
      {"the game is over", true, false, 100},
      {"the stage has completed", false, true, 100},
  };
  for (const auto& c : cases) {
    GrinderRig w;
    const glm::vec3 start = w.Position();
    w.Press();
    w.RunSeconds(0.1);
    w.manager->GameOver = c.gameOver;
    if (c.finished) {
      w.stage->NeedProgress = 1;
      w.Piece(GrinderController::PIECE_TAG, {start.x, start.y});
      w.RunSeconds(0.1);
      ASSERT_FALSE(w.grinder->_enabled) << c.what;
    }
    // the plate's body comes under the disc: by contact while it cuts, else as the disc reports it
    SceneObject& main = w.Piece(GrinderController::MAIN_PIECE_TAG, {start.x, start.y});
    w.RunSeconds(0.1);
    if (!w.grinder->Collider->enabled()) w.grinder->OnTriggerEnterEvent(*main.GetComponent<Platform::BoxCollider>());
    EXPECT_FLOAT_EQ(w.stage->MainPieceHP, c.hp) << c.what;
  }
}

TEST(GrinderTool, ShippedPlateCrustIsGroundOffByASweep) {
  GrinderRig w;
  Platform::Transform* rock = w.ShippedCrustUnderAFinger({-0.4f, 1.3f});
  ASSERT_NE(rock, nullptr);
  const int pieces = rock->childCount();
  ASSERT_GT(pieces, 20) << "the crust is a grid of tiles, with four lumps on it";
  for (int row = 0; row < 5 && w.completions == 0; ++row) {  // left to right, right to left, down a row
    w.Swipe({row % 2 ? -2.0f : 2.0f, 0.0f}, 36);
    w.Swipe({0.0f, -2.0f}, 10);
  }
  EXPECT_EQ(w.stage->count(), pieces);
  EXPECT_EQ(w.completions, 1);
  EXPECT_FALSE(w.grinder->_enabled);
  EXPECT_EQ(rock->childCount(), 0) << "every crust piece broke off";
}

// Every tile and lump of every shipped plate lies within the grinder's reach: rows swept edge
// to edge inside its limits clear the whole crust and complete the stage.
TEST(GrinderTool, EveryShippedCrustCanBeGroundOffInsideTheGrinderLimits) {
  for (int tomb = 1; tomb <= 6; ++tomb) {
    SCOPED_TRACE("tomb type " + std::to_string(tomb));
    GrinderRig w;
    const glm::vec2 x = w.grinder->XLimits, y = w.grinder->YLimits;
    Platform::Transform* rock = w.ShippedCrustUnderAFinger({x.x, y.y}, tomb);
    ASSERT_NE(rock, nullptr);
    const int pieces = rock->childCount();
    const int across = static_cast<int>((x.y - x.x) / (w.grinder->SpeedTouch / 60.0f)) + 4;
    for (int row = 0; row < 12 && w.completions == 0; ++row) {
      w.Swipe({row % 2 ? -2.0f : 2.0f, 0.0f}, across);
      w.Swipe({0.0f, -2.0f}, 7);  // 0.175 m down: rows closer than the disc is wide
    }
    EXPECT_EQ(w.stage->count(), pieces);
    EXPECT_EQ(w.completions, 1);
  }
}

// The shipped crust comes off where the disc goes: one pass along the plate's top takes the
// pieces under it, one unit each, and leaves the rest of the crust on the plate.
TEST(GrinderTool, OnePassTakesOffOnlyTheCrustUnderTheDisc) {
  GrinderRig w;
  const float passY = 1.25f;
  Platform::Transform* rock = w.ShippedCrustUnderAFinger({-0.45f, passY});
  ASSERT_NE(rock, nullptr);
  const int pieces = rock->childCount();
  std::vector<std::pair<Platform::Ref<SceneObject>, glm::vec3>> crust;
  for (int i = 0; i < pieces; ++i) {
    SceneObject& piece = rock->GetChild(i).gameObject();
    EXPECT_TRUE(piece.CompareTag(GrinderController::PIECE_TAG)) << piece.name();
    EXPECT_NE(piece.GetComponent<Platform::BoxCollider>(), nullptr) << piece.name() << " has its own collider";
    crust.emplace_back(&piece, piece.transform().position());
  }
  w.Swipe({2.0f, 0.0f}, 36);  // across the top, left to right
  w.Release();
  w.RunSeconds(0.1);

  int gone = 0;
  for (const auto& [piece, at] : crust) {
    if (w.Alive(piece)) continue;
    ++gone;
    EXPECT_LT(std::abs(at.y - passY), 0.3f) << "a piece far from the pass broke off, at y " << at.y;
  }
  EXPECT_GE(gone, 4) << "the pass took the top row off";
  EXPECT_LE(gone, pieces / 2) << "and left most of the crust";
  EXPECT_EQ(w.stage->count(), gone) << "one unit per piece";
  EXPECT_EQ(w.completions, 0);
  EXPECT_TRUE(rock->gameObject().activeSelf()) << "the rest of the crust stays on";
  EXPECT_TRUE(w.grinder->_enabled);
}

}  // namespace
}  // namespace grinder_tool_test

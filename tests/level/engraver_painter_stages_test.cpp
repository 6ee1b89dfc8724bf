// The engraver and painter stages lay out their content from the graveyard manager's lists
// (the shipped faces, face masks and patterns), the engraving face completes the engraver
// once, and the stencil follows a dragged finger only while its follower is on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graveyard/graveyard_manager.h"
#include "input/active_zone.h"
#include "level/level_rig.h"
#include "level/stages/simple_stages.h"
#include "platform/camera/camera.h"
#include "platform/input.h"
#include "platform/paint/paintable_texture.h"
#include "tools/engraver/engraver_face_data.h"
#include "tools/pattern/pattern_controller.h"

namespace level_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::LogLevel;
using Platform::SceneObject;
using T = ToolsType;

// The error lines logged, one per line, for a failure message.
std::string Errors(const Platform::LogCapture& log) {
  std::string out;
  for (const Platform::LogEntry& e : log.Entries())
    if (e.level >= LogLevel::Error) out += e.message + "\n";
  return out;
}

// A grave whose grinder has opened (the plate is laid out), with the touch zone and, unless
// told otherwise, a graveyard manager holding the shipped faces, masks and patterns in order.
struct FaceRig {
  explicit FaceRig(const std::string& faceMask = "Mask1", const std::string& patternMask = "Mask1",
                   bool withGraveyard = true)
      : rig({{{"Grinder", "Cleaner", "Engraver", "Painter"}, "None", 0, faceMask, patternMask}}) {
    rig.Boot();
    auto& grinder = rig.Stage<ABaseStageData>("Grinder");
    // Runs the rig until the grinder stage has laid the plate out, at most 256 frames (4 s), so a
    // plate that never comes ends in a failed check instead of a hang.
    for (int i = 0; i < 256 && !rig.Level().TombPlateData(); ++i) rig.RunSeconds(game_test::kFrame);
    // gtest's ASSERT macros cannot be used in a constructor, hence EXPECT: the test goes on after
    // a failure here.
    EXPECT_NE(rig.Level().TombPlateData(), nullptr) << grinder.gameObject().Path() << " laid the plate out";
    Platform::Scene& scene = rig.world.engine.activeScene();
    SceneObject& zoneObject = SceneObject::Create("ActiveZone", scene);
    zone = &zoneObject.AddComponent<ActiveZoneUIController>();
    zoneElement = &SceneObject::Create("Zone", scene);
    zoneElement->SetParent(&zoneObject);
    // Starts hidden, so a zone found active later was shown by the stage.
    zoneElement->SetActive(false);
    zone->_activeZone = zoneElement;
    if (!withGraveyard) return;
    graveyard = &SceneObject::Create("GraveyardManager", scene).AddComponent<GraveyardManager>();
    AddShippedFaces(*graveyard);
  }
  EngraverStageData& Engraver() { return rig.Stage<EngraverStageData>("Engraver"); }
  PainterStageData& Painter() { return rig.Stage<PainterStageData>("Painter"); }
  SceneObject* PlatePaint() { return rig.Level().TombPlateData()->Paint.Get(); }

  LevelRig rig;
  GraveyardManager* graveyard = nullptr;
  ActiveZoneUIController* zone = nullptr;
  SceneObject* zoneElement = nullptr;
};

// Engraves the lower `share` of the face's rows (the whole face at 1).
void Engrave(EngraverFaceData& face, float share) {
  Platform::PaintableTexture* paintable = face.Painted->gameObject().GetComponent<Platform::PaintableTexture>();
  ASSERT_NE(paintable, nullptr);
  Platform::PaintSurface& surface = paintable->surface();
  // Rounded down: 0.6 of 64 rows is 38. Rows are counted from 0 on each call, so a later call with
  // a larger share paints over the earlier rows and adds the rest.
  const int rows = static_cast<int>(share * surface.height());
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < surface.width(); ++x) surface.SetTexel(x, y, {255, 255, 255, 255});
}

TEST(EngraverStage, ActivationLaysTheLevelsMaskOverThePlateAndItsFaceOnThePaint) {
  // Three masks, each on a fresh rig, show that the level entry picks both the mask and the face:
  // Mask3 gives Face Mask 3 and Face 3.
  for (int n : {1, 3, 5}) {
    SCOPED_TRACE("Mask" + std::to_string(n));
    FaceRig f("Mask" + std::to_string(n));
    EngraverStageData& engraver = f.Engraver();
    f.rig.log.Clear();
    engraver.ActivateStage(T::Engraver);

    ASSERT_NE(engraver.EngravePattern.Get(), nullptr);
    SceneObject& mask = engraver.EngravePattern->gameObject();
    EXPECT_EQ(mask.name(), "Face Mask " + std::to_string(n));
    EXPECT_EQ(mask.parent(), &engraver.gameObject()) << "the mask lies under the stage";
    ASSERT_NE(mask.GetComponent<PatternController>(), nullptr);
    EXPECT_FALSE(mask.GetComponent<PatternController>()->enabled()) << "the engraving mask does not follow the finger";
    ASSERT_NE(engraver.EngraverFaceData.Get(), nullptr);
    SceneObject& face = engraver.EngraverFaceData->gameObject();
    EXPECT_EQ(face.name(), "Face " + std::to_string(n));
    EXPECT_EQ(face.parent(), f.PlatePaint()) << "the face lies on the plate's Paint object";
    EXPECT_TRUE(f.zoneElement->activeSelf()) << "the touch zone is shown";
    EXPECT_EQ(f.rig.toolSet->CurrentTool(), T::Engraver);
    EXPECT_FLOAT_EQ(engraver.GetPercent(), 0.0f);
    EXPECT_EQ(f.rig.log.Count(LogLevel::Error), 0) << Errors(f.rig.log);
  }
}

// Walks progress from nothing through half to all. IncrementProgress both asks the face and
// completes the stage, so its return value and the completion count are checked side by side.
TEST(EngraverStage, TheCompletedFaceCompletesTheStageOnceAndTheMaskGoes) {
  FaceRig f;
  EngraverStageData& engraver = f.Engraver();
  engraver.ActivateStage(T::Engraver);
  ASSERT_NE(engraver.EngraverFaceData.Get(), nullptr);
  int completions = 0;
  engraver.OnCompleteStage.AddListener([&completions] { ++completions; });
  const glm::vec3 maskAt = engraver.EngravePattern->position();

  EXPECT_FALSE(engraver.IncrementProgress()) << "nothing engraved yet";
  Engrave(*engraver.EngraverFaceData, 0.5f);
  // The percentage need not equal the share of rows painted, so half the rows is only held to a
  // range.
  EXPECT_GT(engraver.GetPercent(), 0.2f);
  EXPECT_LT(engraver.GetPercent(), 0.8f);
  EXPECT_FALSE(engraver.IncrementProgress()) << "half engraved";
  EXPECT_EQ(completions, 0);
  Engrave(*engraver.EngraverFaceData, 1.0f);
  EXPECT_FLOAT_EQ(engraver.GetPercent(), 1.0f);
  EXPECT_TRUE(engraver.IncrementProgress()) << "the face reports complete";
  // Called again on a finished stage: the listener must not run a second time.
  engraver.IncrementProgress();
  EXPECT_EQ(completions, 1) << "completes once";
  EXPECT_TRUE(engraver.wasFinished());
  EXPECT_FALSE(engraver.EngravePattern->gameObject().activeSelf());
  EXPECT_EQ(engraver.EngravePattern->position(), maskAt + glm::vec3(0, EngraverStageData::kHideLift, 0));
  EXPECT_FALSE(f.zoneElement->activeSelf()) << "the touch zone hides";
  EXPECT_TRUE(engraver.EngraverFaceData->Full->activeSelf()) << "the finished portrait shows";
}

// The threshold is inclusive: with 0.6 engraved, limits of 0.99 and 0.61 say not complete, while
// 0.60 and 0.59 say complete. IsComplete does more than answer: when the face is complete it also
// shows Full and switches Painted off.
TEST(EngraverFace, IsCompleteSwapsThePaintedFaceForTheFullOneFromAutoCompletePercentOn) {
  FaceRig f;
  EngraverStageData& engraver = f.Engraver();
  engraver.ActivateStage(T::Engraver);
  ASSERT_NE(engraver.EngraverFaceData.Get(), nullptr);
  EngraverFaceData& face = *engraver.EngraverFaceData;
  Engrave(face, 0.6f);
  // Measured, not assumed, so that the exact row compares equal. The range asserted next keeps
  // 0.99 above the measured value and both 0.01 steps between 0 and 1.
  const float engraved = face.GetPercent();
  ASSERT_GT(engraved, 0.1f);
  ASSERT_LT(engraved, 0.9f);
  const struct {
    float autoCompletePercent;
    bool complete;
  } rows[] = {
      {0.99f, false},            // the default, far above what is engraved
      {engraved + 0.01f, false}, // just above
      {engraved, true},          // exactly at it
      {engraved - 0.01f, true},  // just below
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.autoCompletePercent);
    // Undoes the swap an earlier row may have made, so each row starts from the unfinished face
    // whatever the order.
    face.Full->SetActive(false);
    face.Painted->SetEnabled(true);
    face.AutoCompletePercent = row.autoCompletePercent;
    EXPECT_EQ(face.IsComplete(), row.complete);
    // Asked a second time after the swap, so the answer must not depend on Painted still being
    // shown.
    EXPECT_EQ(engraver.IsComplete(), row.complete) << "the stage asks its face";
    EXPECT_EQ(face.Full->activeSelf(), row.complete) << "Full shows only when complete";
    EXPECT_EQ(face.Painted->enabled(), !row.complete) << "Painted's renderer goes only when complete";
  }
}

TEST(PainterStage, ActivationLaysTheLevelsPatternUnderTheStageAndNextStopsItFollowing) {
  // Face mask 1 and pattern 2 differ, so a stage that read the wrong entry would lay out the wrong
  // name.
  FaceRig f("Mask1", "Mask2");
  PainterStageData& painter = f.Painter();
  const glm::vec3 stageAt = painter.transform().position();
  f.rig.log.Clear();
  painter.ActivateStage(T::Painter);

  ASSERT_NE(painter.PaintPattern.Get(), nullptr);
  SceneObject& pattern = painter.PaintPattern->gameObject();
  EXPECT_EQ(pattern.name(), "Pattern Mask 2");
  EXPECT_EQ(pattern.parent(), &painter.gameObject());
  EXPECT_NEAR(painter.PaintPattern->position().y, stageAt.y - PainterStageData::kPatternLowering, 1e-5f);
  EXPECT_TRUE(f.zoneElement->activeSelf()) << "the touch zone is shown";
  PatternController* follower = pattern.GetComponent<PatternController>();
  ASSERT_NE(follower, nullptr);
  EXPECT_TRUE(follower->enabled()) << "the player moves the pattern first";
  EXPECT_NE(f.rig.toolSet->CurrentTool(), T::Painter);

  // The stage has two steps: first the pattern follows the finger without the Painter tool, then
  // OnNextPressed freezes it and equips the tool.
  painter.OnNextPressed();
  EXPECT_FALSE(follower->enabled()) << "the pattern stays where the player left it";
  EXPECT_EQ(f.rig.toolSet->CurrentTool(), T::Painter);
  painter.ForceComplete();
  EXPECT_FALSE(pattern.activeSelf());
  EXPECT_FALSE(f.zoneElement->activeSelf());
  EXPECT_EQ(f.rig.log.Count(LogLevel::Error), 0) << Errors(f.rig.log);
}

TEST(FaceStages, WithoutAGraveyardTheStagesSayWhatIsMissingOnceAndStillEquipTheirTool) {
  const struct {
    T tool;
    const char* content;
  } rows[] = {{T::Engraver, "face mask and no face"}, {T::Painter, "pattern"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(Platform::EnumName(row.tool));
    FaceRig f("Mask1", "Mask1", /*withGraveyard=*/false);
    f.rig.log.Clear();
    if (row.tool == T::Engraver) {
      EngraverStageData& engraver = f.Engraver();
      engraver.ActivateStage(T::Engraver);
      EXPECT_EQ(engraver.EngravePattern.Get(), nullptr);
      EXPECT_FLOAT_EQ(engraver.GetPercent(), 0.0f);
      EXPECT_FALSE(engraver.IncrementProgress()) << "no face: never completes by progress";
      EXPECT_EQ(f.rig.toolSet->CurrentTool(), row.tool);
      engraver.ForceComplete();
      EXPECT_TRUE(engraver.wasFinished()) << "the tool can still finish it";
    } else {
      PainterStageData& painter = f.Painter();
      painter.ActivateStage(T::Painter);
      EXPECT_EQ(painter.PaintPattern.Get(), nullptr);
      // The painter gets its tool only here, unlike the engraver, which has it from activation.
      painter.OnNextPressed();
      EXPECT_EQ(f.rig.toolSet->CurrentTool(), row.tool);
      painter.ForceComplete();
    }
    // The three counts together pin down a single line: one error in all, and it names both the
    // missing manager and the missing content.
    EXPECT_EQ(f.rig.log.Count(LogLevel::Error), 1) << Errors(f.rig.log);
    EXPECT_EQ(f.rig.log.Count(LogLevel::Error, "there is no GraveyardManager in the scene"), 1) << Errors(f.rig.log);
    EXPECT_EQ(f.rig.log.Count(LogLevel::Error, row.content), 1) << Errors(f.rig.log);
  }
}

// A stencil on its own in front of a main camera that looks at it along +Z.
struct StencilScene {
  StencilScene() {
    Platform::Scene& scene = f.rig.world.engine.activeScene();
    f.rig.world.manager->GameOver = false;  // a level is being played
    SceneObject& camera = SceneObject::Create("Main Camera", scene);
    camera.SetTag("MainCamera");
    // 2 m in front of the stencil: the camera is at z = 1 and the stencil at z = 3, so the default
    // rotation faces it.
    camera.transform().SetPosition(kAt + glm::vec3(0, 0, -2));
    camera.AddComponent<Platform::Camera>();
    stencil = f.graveyard->GetPatternMask(PatternMask::Mask1).Instantiate(scene);
    stencil->transform().SetPosition(kAt);
    follower = stencil->GetComponent<PatternController>();
    // The right limit is nearer than the left, 0.25 against 0.5, and the far-right row of the drag
    // test runs into it.
    follower->XLimits = {-0.5f, 0.25f};
    follower->YLimits = {-0.5f, 0.5f};
    f.rig.RunSeconds(game_test::kFrame);
  }
  glm::vec2 ScreenOf(const glm::vec3& world) const {
    return glm::vec2(Platform::Camera::main()->WorldToScreenPoint(world));
  }
  void Pointer(Platform::PointerEventKind kind, const glm::vec3& over) {
    // The frame after the event is what lets the follower react, so a position read after this
    // call is up to date.
    Platform::Input::Inject({0, kind, ScreenOf(over)});
    f.rig.RunSeconds(game_test::kFrame);
  }

  static constexpr glm::vec3 kAt{0.0f, 0.1f, 3.0f};
  FaceRig f;
  SceneObject* stencil = nullptr;
  PatternController* follower = nullptr;
};

// The rows run in order on one stencil, and the finger stays down throughout. Drags are measured
// from the grab, not from the previous row: with the grab 0.1 right of and 0.05 above the centre,
// a finger at grab + (0.1, 0.1) puts the centre at kAt + (0.1, 0.1), not under the finger.
TEST(PatternController, TheStencilFollowsADraggedFingerOnlyWhileSwitchedOnAndInsideItsLimits) {
  StencilScene s;
  ASSERT_NE(s.follower, nullptr);
  // Set by hand, as the rig's zone is a bare object that no press in this test goes to.
  s.f.zone->IsReadyForShooting = true;  // the finger went down on the touch zone
  using K = Platform::PointerEventKind;
  const glm::vec3 grab = StencilScene::kAt + glm::vec3(0.1f, 0.05f, 0);  // off the centre: the offset is kept
  const struct {
    const char* step;
    K kind;
    glm::vec3 fingerOver;  // where the finger points, on the stencil's plane
    glm::vec3 expected;    // the stencil's position after the frame
    bool switchOff = false;
  } rows[] = {
      {"press: the grab only", K::Down, grab, StencilScene::kAt},
      {"drag right and up", K::Move, grab + glm::vec3(0.1f, 0.1f, 0), StencilScene::kAt + glm::vec3(0.1f, 0.1f, 0)},
      {"drag down", K::Move, grab + glm::vec3(0.1f, -0.2f, 0), StencilScene::kAt + glm::vec3(0.1f, -0.2f, 0)},
      {"far right stops at XLimits", K::Move, grab + glm::vec3(1.0f, 0, 0), glm::vec3(0.25f, StencilScene::kAt.y, StencilScene::kAt.z)},
      {"switched off: stays", K::Move, grab, glm::vec3(0.25f, StencilScene::kAt.y, StencilScene::kAt.z), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.step);
    // The last row puts the finger back on the grab point, which would bring the stencil home to x
    // = 0 if it still followed; 0.25 shows that it did not.
    if (row.switchOff) s.follower->SetEnabled(false);
    s.Pointer(row.kind, row.fingerOver);
    const glm::vec3 at = s.stencil->transform().position();
    // The finger goes from world to pixel and back, so x and y get a small tolerance; z is not
    // driven by the finger and is compared more strictly.
    EXPECT_NEAR(at.x, row.expected.x, 0.01f);
    EXPECT_NEAR(at.y, row.expected.y, 0.01f);
    EXPECT_FLOAT_EQ(at.z, row.expected.z) << "the stencil stays in its plane";
  }
}

TEST(PatternController, AFingerThatWentDownOutsideTheTouchZoneDoesNotMoveTheStencil) {
  StencilScene s;
  using K = Platform::PointerEventKind;
  s.f.zone->IsReadyForShooting = false;  // only a press on the zone makes it ready
  s.Pointer(K::Down, StencilScene::kAt);
  // Both moves stay inside the limits (x at most 0.2 against 0.25), so it is the flag and not a
  // limit that holds the stencil.
  s.Pointer(K::Move, StencilScene::kAt + glm::vec3(0.1f, 0.1f, 0));
  s.Pointer(K::Move, StencilScene::kAt + glm::vec3(0.2f, 0.1f, 0));
  EXPECT_EQ(s.stencil->transform().position(), StencilScene::kAt);
}

}  // namespace
}  // namespace level_test

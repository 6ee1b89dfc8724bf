/*
 * Plays the drag-and-drop stages of a level from outside: boots the rig, waits out the activation
 * delay, then presses, drags and releases with injected pointer events. DragStages holds the rig,
 * a camera and a floor, and turns object positions into the pixels to press. Events take effect on
 * the next tick, so a press is followed by frames before anything is checked. Results are read
 * from the stage, its drag controller, the object's body, the log lines, the recorded haptics and
 * the count of completions. Each case builds its own rig, so no state passes between cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/level_rig.h"
#include "level/stages/drag_drop_stages.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace level_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using T = ToolsType;

// The level rig (its drag stages are the real ones) with a main camera looking down at 45
// degrees onto the grave and a floor.
class DragStages {
 public:
  explicit DragStages(const std::vector<LevelEntry>& levels) : rig(levels) {
    Platform::Engine& engine = rig.world.engine;
    engine.SetScreenSize({1080, 1920});
    Platform::SceneObject& cam = Platform::SceneObject::Create("Main Camera", engine.activeScene());
    cam.SetTag("MainCamera");
    // From (0, 6, -6) a 45 degree pitch looks straight at the origin, since height and distance
    // back are equal.
    cam.transform().SetPosition({0, 6, -6});
    cam.transform().SetEulerAngles({45, 0, 0});
    camera = &cam.AddComponent<Platform::Camera>();
    Platform::SceneObject& floor = Platform::SceneObject::Create("Floor", engine.activeScene());
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<Platform::BoxCollider>().SetSize({40, 1, 40});
  }

  // Aims `up` metres above the object's own position, as seen by this camera. The pixel holds only
  // for where the object is now; after it has moved, ask again.
  glm::vec2 PixelOf(const Platform::SceneObject& o, float up = 0.3f) const {
    return glm::vec2(camera->WorldToScreenPoint(o.transform().position() + glm::vec3(0, up, 0)));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rig.world.engine.Tick(game_test::kFrame);
  }
  void Down(const glm::vec2& p) { rig.world.engine.input().Inject({0, Platform::PointerEventKind::Down, p}); }
  void MoveTo(const glm::vec2& p) { rig.world.engine.input().Inject({0, Platform::PointerEventKind::Move, p}); }
  void Up(const glm::vec2& p) { rig.world.engine.input().Inject({0, Platform::PointerEventKind::Up, p}); }
  // A press on `o`, held for a few frames, then released where it went down.
  void TapOn(const Platform::SceneObject& o) {
    // Taken once, so the up comes at the same pixel even if the object shifts while held.
    const glm::vec2 p = PixelOf(o);
    Down(p);
    Frames(3);
    Up(p);
    Frames(1);
  }

  int Lines(const std::string& line) const {
    int n = 0;
    // Only a message equal to the whole line counts, not one that contains it.
    for (const Platform::LogEntry& e : rig.log.Entries()) n += e.message == line ? 1 : 0;
    return n;
  }
  std::vector<std::string> Haptics() const {
    std::vector<std::string> names;
    for (const auto& r : rig.haptics->plays) names.push_back(r.name);
    return names;
  }
  bool HintShown() const { return rig.gui->MoveTutorObject->activeSelf(); }
  std::string HintText() const { return rig.gui->MoveTutorText->text; }

  // Boots a coffin level and activates its coffin stage as after the painting; the stage's
  // completions are counted.
  DragDropCoffinStageData& StartCoffin(float delay = 1.0f, DragPlaneMode mode = DragPlaneMode::BasedOnCurrentPosition) {
    rig.Boot().StartGame();
    auto& coffin = rig.Stage<DragDropCoffinStageData>("Coffin");
    // The listener keeps `this`, so a DragStages must stay at its address once the coffin has been
    // started.
    coffin.OnCompleteStage.AddListener([this] { ++completions; });
    // Delay and plane mode go in before the activation, which starts the wait.
    coffin.DragDropActivationDelay = delay;
    coffin._dragPlaneMode = mode;
    coffin.ActivateStage(T::Painter);
    return coffin;
  }

  LevelRig rig;
  int completions = 0;
  Platform::Camera* camera = nullptr;
};

// Frames from the stage's activation event to the first frame dragging is enabled.
int FramesUntilEnabled(DragStages& s, ADragDropStageData& stage) {
  // Returns 0 if dragging is already enabled and 1000 if it never comes, so the loop cannot hang;
  // callers that go on to drag assert enabled() or the count.
  int frames = 0;
  while (!stage.enabled() && frames < 1000) {
    s.Frames(1);
    ++frames;
  }
  return frames;
}

TEST(DragDropStages, DraggingStartsExactlyAfterTheActivationDelayAndEarlierTouchesDoNothing) {
  struct Case {
    float delay;
    int frames;  // at 1/64 s a frame
  };
  // Each delay is a whole number of frames: 0.5 s times 64 is 32. All three are divisible by four
  // too, so the quarters below lose nothing to integer division.
  for (const Case& c : {Case{1.0f, 64}, Case{0.5f, 32}, Case{2.0f, 128}}) {
    DragStages s(kCoffinLevel);
    auto& coffin = s.StartCoffin(c.delay);
    ASSERT_NE(coffin.instance(), nullptr) << "the coffin is created under the stage";
    coffin.instance()->GetComponent<Platform::Rigidbody>()->SetIsKinematic(true);  // stays where it lies

    // A press and a drag during the wait move nothing.
    const glm::vec2 onCoffin = s.PixelOf(*coffin.instance());
    // At a 1 s delay the press, the drag and the rest take 16 + 16 + 16 = 48 frames, so the finger
    // is up again while 16 frames of the wait remain.
    s.Down(onCoffin);
    s.Frames(c.frames / 4);
    s.MoveTo(onCoffin + glm::vec2(300, 0));
    s.Frames(c.frames / 4);
    s.Up(onCoffin + glm::vec2(300, 0));
    s.Frames(c.frames / 4);
    EXPECT_EQ(coffin.dragAndDropController(), nullptr) << c.delay;
    EXPECT_FLOAT_EQ(coffin.instance()->transform().position().x, 0.0f) << c.delay << ": the coffin did not move";

    // The quarters already spent count towards the delay; at 1 s, 16 more frames must pass, and
    // one too few or too many fails.
    const int waited = 3 * (c.frames / 4) + FramesUntilEnabled(s, coffin);
    EXPECT_EQ(waited, c.frames) << "delay " << c.delay;
    s.Down(onCoffin);
    s.Frames(1);
    ASSERT_NE(coffin.dragAndDropController(), nullptr);
    EXPECT_TRUE(coffin.dragAndDropController()->isDragging()) << c.delay << ": a press now picks the coffin up";
  }
}

TEST(DragDropStages, OldTombIsDraggedWithTheMouseOneDelayAfterTheLevelOpens) {
  DragStages s(kOldTombLevel);
  s.rig.Boot().StartGame();  // its last frame is the level's first: the old tomb's stage opens there
  auto& stage = s.rig.Stage<DragDropOldTombStageData>("OldTomb");
  EXPECT_FALSE(stage.enabled());
  EXPECT_EQ(FramesUntilEnabled(s, stage), 64);
  EXPECT_EQ(s.Lines("InitializeDragAndDrop BasedOnCurrentPosition"), 1);

  Platform::SceneObject* old = s.rig.Level().OldTombObject();
  ASSERT_NE(old, nullptr);
  const glm::vec3 start = old->transform().position();
  const glm::vec2 from = s.PixelOf(*old, 1.1f);  // high on the stone, well above its foot
  s.Down(from);
  s.Frames(1);
  ASSERT_TRUE(stage.dragAndDropController()->isDragging()) << "the press on the stone picks it up";
  s.MoveTo(from + glm::vec2(250, 150));
  s.Frames(5);
  // The drag plane sets the height and the finger only the place on it, so the two are checked
  // apart.
  const glm::vec3 held = old->transform().position();
  EXPECT_NEAR(held.y, stage._addToY, 1e-3f) << "carried on the plane at _addToY";
  EXPECT_GT(glm::distance(glm::vec2(held.x, held.z), glm::vec2(start.x, start.z)), 0.5f) << "it follows the finger";
  s.Up(from + glm::vec2(250, 150));
  s.Frames(1);
  EXPECT_FALSE(stage.dragAndDropController()->isDragging());
  EXPECT_TRUE(old->GetComponent<Platform::Rigidbody>()->useGravity()) << "dropped, it falls";
}

TEST(DragDropStages, MoveHintIsHiddenOnTheFirstPickUpAndNotShownAgain) {
  struct Case {
    const char* stage;
    const char* hint;
  };
  for (const Case& c : {Case{"OldTomb", "Move the old tomb"}, Case{"Coffin", "Move the coffin"}}) {
    // Compared as a std::string, since == on two const char* would compare addresses.
    const bool oldTomb = std::string(c.stage) == "OldTomb";
    DragStages s(oldTomb ? kOldTombLevel : kCoffinLevel);
    Platform::SceneObject* object = nullptr;
    if (oldTomb) {
      s.rig.Boot().StartGame();
      object = s.rig.Level().OldTombObject();
      object->AddComponent<Platform::Animator>();  // an idle animation to stop
    } else {
      object = s.StartCoffin().instance();
    }
    auto& stage = s.rig.Stage<ADragDropStageData>(c.stage);
    FramesUntilEnabled(s, stage);  // past the opening fade (old tomb) and the delay
    ASSERT_TRUE(stage.enabled()) << c.stage;
    EXPECT_FALSE(s.HintShown()) << c.stage << ": the hint comes 0.1 s after dragging is enabled";
    // 8 frames are 0.125 s, just past the 0.1 s wait; 6 frames (0.094 s) would be too few.
    s.Frames(8);
    EXPECT_TRUE(s.HintShown()) << c.stage;
    EXPECT_EQ(s.HintText(), c.hint);

    // A kinematic body does not fall, so the object stays under the pixel that TapOn works out.
    object->GetComponent<Platform::Rigidbody>()->SetIsKinematic(true);
    s.TapOn(*object);
    EXPECT_TRUE(stage.disabledAnimator()) << c.stage;
    EXPECT_FALSE(s.HintShown()) << c.stage << ": hidden on the first pick-up";
    if (oldTomb) EXPECT_FALSE(object->GetComponent<Platform::Animator>()->enabled()) << "the idle animation stops";
    // The first tap was pick-up 1, so these are 2 and 3. The 30 frames on either side of a tap are
    // about 0.47 s, long enough for a hint due after 0.1 s to appear if it were started again.
    for (int again = 0; again < 2; ++again) {
      // Set anew for each tap, because a drop lets the object fall again.
      object->GetComponent<Platform::Rigidbody>()->SetIsKinematic(true);
      s.Frames(30);
      s.TapOn(*object);
      s.Frames(30);
      EXPECT_FALSE(s.HintShown()) << c.stage << ": not shown again after pick-up " << again + 2;
    }
  }
}

TEST(DragDropStages, CoffinDroppedBesideTheGraveTwiceIsPutBackTwiceAndTheStageStaysActive) {
  DragStages s(kCoffinLevel);
  auto& coffin = s.StartCoffin();
  Platform::SceneObject* box = coffin.instance();
  const glm::quat startRotation = box->transform().rotation();
  FramesUntilEnabled(s, coffin);
  ASSERT_TRUE(coffin.enabled());
  // Drops whatever played on the way here, so the list at the end holds only the two attempts.
  s.rig.haptics->plays.clear();

  for (int attempt = 1; attempt <= 2; ++attempt) {
    const glm::vec2 from = s.PixelOf(*box);
    s.Down(from);
    s.Frames(1);
    s.MoveTo(from + glm::vec2(-300, 200));
    s.Frames(4);
    s.Up(from + glm::vec2(-300, 200));
    s.Frames(1);
    EXPECT_FALSE(coffin.dragAndDropController()->isDragging()) << attempt;
    s.Frames(40);  // it falls beside the grave
    // Without a turn forced here, the rotation check below could pass on a coffin that never
    // tilted.
    box->transform().SetEulerAngles({0, 35, 10});  // and lands askew
    coffin.ResetPositionForCoffin(&box->transform());  // what the floor beside the grave calls
    EXPECT_LT(glm::distance(box->transform().localPosition(), coffin.DefaultPosition), 1e-4f) << attempt;
    // q and -q are the same rotation, hence the absolute value; above 0.9999 means less than about
    // 1.6 degrees off.
    EXPECT_GT(std::abs(glm::dot(box->transform().rotation(), startRotation)), 0.9999f) << attempt;
    EXPECT_EQ(box->GetComponent<Platform::Rigidbody>()->velocity(), glm::vec3(0.0f)) << attempt << ": put back still";
    s.Frames(2);
  }
  EXPECT_EQ(s.Haptics(), (std::vector<std::string>{"MediumImpact", "HeavyImpact", "MediumImpact", "HeavyImpact"}));
  EXPECT_TRUE(coffin.enabled()) << "the player simply tries again";
  EXPECT_EQ(s.completions, 0);
}

TEST(DragDropStages, EachPlaneModeIsLoggedByNameAndBuildsItsStrategy) {
  struct Case {
    DragPlaneMode mode;
    const char* line;
    bool (*isStrategy)(const IDragPlaneCreator*);
  };
  const Case cases[] = {
      {DragPlaneMode::Combo, "InitializeDragAndDrop Combo",
       [](const IDragPlaneCreator* p) { return dynamic_cast<const DragPlaneBasedCameraComboCreator*>(p) != nullptr; }},
      {DragPlaneMode::BasedOnCamera, "InitializeDragAndDrop BasedOnCamera",
       [](const IDragPlaneCreator* p) { return dynamic_cast<const DragPlaneBasedCameraCreator*>(p) != nullptr; }},
      {DragPlaneMode::BasedOnCurrentPosition, "InitializeDragAndDrop BasedOnCurrentPosition",
       [](const IDragPlaneCreator* p) {
         return dynamic_cast<const DragPlaneBasedCurrentPositionCreator*>(p) != nullptr;
       }},
  };
  for (const Case& c : cases) {
    DragStages s(kCoffinLevel);
    auto& coffin = s.StartCoffin(1.0f, c.mode);
    FramesUntilEnabled(s, coffin);
    EXPECT_EQ(s.Lines(c.line), 1) << c.line;
    EXPECT_TRUE(c.isStrategy(coffin.planeCreator().get())) << c.line;
    // The controller must hold the stage's own creator, not a second one of the same kind.
    EXPECT_EQ(coffin.dragAndDropController()->dragPlaneCreator(), coffin.planeCreator());
  }
}

TEST(DragDropStages, ForceCompleteStopsDraggingAndCompletesWithItsTool) {
  {
    DragStages s(kCoffinLevel);
    auto& coffin = s.StartCoffin();
    FramesUntilEnabled(s, coffin);
    // Cleared so that the one HeavyImpact expected below can only come from the completion.
    s.rig.haptics->plays.clear();
    coffin.ForceComplete();
    EXPECT_FALSE(coffin.enabled());
    EXPECT_EQ(s.completions, 1);
    EXPECT_EQ(s.rig.Level().lastTool(), T::CoffinDragDrop);
    EXPECT_EQ(s.Haptics(), std::vector<std::string>{"HeavyImpact"});
  }
  {
    DragStages s(kOldTombLevel);
    s.rig.Boot().StartGame();
    auto& stage = s.rig.Stage<DragDropOldTombStageData>("OldTomb");
    // 200 frames are about 3.1 s, well past the 64 that the delay takes.
    s.Frames(200);
    ASSERT_TRUE(stage.enabled());
    stage.ForceComplete();
    EXPECT_FALSE(stage.enabled());
    EXPECT_EQ(s.rig.Level().lastTool(), T::TombChanging);
    // Haptics were not cleared in this block, so the empty list covers everything since the rig
    // was built.
    EXPECT_TRUE(s.Haptics().empty()) << "the old tomb completes without a vibration";
  }
}

TEST(DragDropStages, PressesBeforeThePlayerStartsTheGamePickNothingUp) {
  DragStages s(kOldTombLevel);
  auto& manager = s.rig.Boot();  // the level lies under the main screen, its stage opens
  auto& stage = s.rig.Stage<DragDropOldTombStageData>("OldTomb");
  FramesUntilEnabled(s, stage);
  ASSERT_TRUE(stage.enabled());
  Platform::SceneObject* old = s.rig.Level().OldTombObject();
  s.TapOn(*old);  // the tap that starts the game, on the stone behind the main screen
  // isDragging() would be false after any finished tap; disabledAnimator() is the telling check,
  // because a pick-up sets it.
  EXPECT_FALSE(stage.dragAndDropController()->isDragging());
  EXPECT_FALSE(stage.disabledAnimator()) << "no pick-up: the move hint stays for the player";

  manager.StartGame();
  s.Down(s.PixelOf(*old, 1.1f));
  s.Frames(1);
  EXPECT_TRUE(stage.dragAndDropController()->isDragging()) << "once playing, a press picks the stone up";
}

TEST(DragDropStages, LockedOldTombStageIgnoresPressesWithoutCompleting) {
  DragStages s(kOldTombLevel);
  s.rig.Boot().StartGame();
  auto& stage = s.rig.Stage<DragDropOldTombStageData>("OldTomb");
  int completions = 0;
  stage.OnCompleteStage.AddListener([&] { ++completions; });
  s.Frames(200);
  // Locked only after the 200 frames have enabled dragging, so it is the lock and not the delay
  // that stops the press.
  stage.LockControl();
  Platform::SceneObject* old = s.rig.Level().OldTombObject();
  s.TapOn(*old);
  EXPECT_FALSE(stage.dragAndDropController()->isDragging());
  EXPECT_FALSE(stage.disabledAnimator()) << "no pick-up happened";
  EXPECT_EQ(completions, 0);
  // A completed old tomb stage would leave TombChanging here.
  EXPECT_EQ(s.rig.Level().lastTool(), T::None);
}

}  // namespace
}  // namespace level_test

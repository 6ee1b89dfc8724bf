/*
 * Checks by simulated drags and falling bodies which triggers respond to what lands in them, and
 * how often. The Triggers fixture builds the scene, StartOldTomb opens the stone's stage, and
 * CoffinTriggers opens the coffin's in its constructor. DragTo then turns world points into
 * pointer events, and the engine's ticks carry the drag, the fall and the contact. Listeners
 * hooked to the stages and triggers add to plain counters, which the tests compare after stepping
 * enough frames. Nothing moves between Frames calls, so timing here is counted in ticks of
 * game_test::kFrame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "effects/particle_controller.h"
#include "level/level_rig.h"
#include "level/stages/drag_drop_stages.h"
#include "platform/camera/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/instantiate.h"
#include "tools/shredder/shredder_trigger_data.h"
#include "tools/stage_triggers.h"
#include "tools/tool_appearance.h"

namespace level_test {
namespace {

using namespace Brightwick::Casual::Yewfield;

// The level rig on real physics: a floor (top at y = 0), a camera looking down at 45 degrees,
// the shipped shredder standing where the template puts it (right of and behind the old stone,
// which stands at the origin), its floor trigger over the whole floor, and the particle
// controller with the shipped rock bursts. Drags are injected pointer moves.
class Triggers {
 public:
  explicit Triggers(const std::vector<LevelEntry>& levels) : rig(levels) {
    const std::filesystem::path shipped = std::filesystem::path(YEWFIELD_ASSETS_DIR) / "resources";
    // The link lets StartOldTomb instantiate "tools/shredder_tool" from the rig's own data root.
    // This overload throws if the link cannot be made, for instance when a "tools" entry is
    // already there.
    std::filesystem::create_directory_symlink(shipped / "tools", rig.world.data.root() / "resources" / "tools");
    Platform::Engine& engine = rig.world.engine;
    // Pixel and the injected pointer positions share this screen space, so the size is set before
    // any drag is worked out.
    engine.SetScreenSize({1080, 1920});
    Platform::SceneObject& cam = Platform::SceneObject::Create("Main Camera", engine.activeScene());
    cam.SetTag("MainCamera");
    // From 6 up and 5 back, a 45 degree pitch brings the middle of the view down to the floor near
    // z = 1, between the shredder side and the grave side.
    cam.transform().SetPosition({0.5f, 6, -5});
    cam.transform().SetEulerAngles({45, 0, 0});
    camera = &cam.AddComponent<Platform::Camera>();
    Platform::SceneObject& ground = Platform::SceneObject::Create("Floor", engine.activeScene());
    // The box is 1 high and centred at -0.5, which puts its top at -0.5 + 0.5 = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Platform::BoxCollider>().SetSize({40, 1, 40});

    Platform::SceneObject& fx = Platform::SceneObject::Create("ParticleController", engine.activeScene());
    auto& particles = fx.AddComponent<Brightwick::Casual::SDK::ParticleController>();
    particles.RocksFX2 = Platform::TemplateRef("effects/rocks_fx2");

    Platform::SceneObject& floorObject = Platform::SceneObject::Create("Shredder Floor", engine.activeScene());
    // Centred at 0.05 and 0.2 high, the trigger spans y from -0.05 to 0.15. It therefore reaches
    // above the floor's top, and a body resting there overlaps it.
    floorObject.transform().SetPosition({0, 0.05f, 0});
    auto& box = floorObject.AddComponent<Platform::BoxCollider>();
    box.SetSize({20, 0.2f, 20});
    box.SetIsTrigger(true);
    // Starts off, because the tests expect a drop of the stone to switch it on.
    box.SetEnabled(false);
    floor = &floorObject.AddComponent<ShredderFloorTriggerData>();
    floor->TargetTag = "Item";
    floor->Collider = &box;
    // The listener holds this object's address, so a Triggers must stay where it was built; the
    // tests keep it as a local and do not copy or move it.
    floor->OnTriggered.AddListener([this] { ++putBacks; });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rig.world.engine.Tick(game_test::kFrame);
  }
  // The conversion to vec2 drops the depth component, leaving the pixel alone.
  glm::vec2 Pixel(const glm::vec3& world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
  // Down, MoveTo and Up use the same pointer id 0, so together they read as one finger's gesture.
  void Down(const glm::vec2& p) { rig.world.engine.input().Inject({0, Platform::PointerEventKind::Down, p}); }
  void MoveTo(const glm::vec2& p) { rig.world.engine.input().Inject({0, Platform::PointerEventKind::Move, p}); }
  void Up(const glm::vec2& p) { rig.world.engine.input().Inject({0, Platform::PointerEventKind::Up, p}); }

  // Picks `body` up by a point `grab` above its foot and carries it on the drag plane (at
  // `planeY`) in a few moves to over `to`, where the pointer's ray meets the plane, and lets go.
  void DragTo(Platform::SceneObject& body, float grab, float planeY, const glm::vec3& to) {
    // Taken before the press, while the body still stands at its start; `grab` lifts the point off
    // the foot so that the press lands on the body itself.
    const glm::vec2 from = Pixel(body.transform().position() + glm::vec3(0, grab, 0));
    Down(from);
    Frames(2);
    // The camera looks at a slant, so a point on the drag plane and the floor point below it fall
    // on different pixels. Projecting with y = planeY makes the ray through this pixel cross the
    // plane right over `to`.
    const glm::vec2 target = Pixel({to.x, planeY, to.z});
    for (int i = 1; i <= 4; ++i) {
      // Steps to 1/4, 2/4, 3/4 and then the whole way in screen space, so the last move ends on
      // the target pixel.
      MoveTo(from + (target - from) * (i / 4.0f));
      Frames(3);
    }
    // The pointer rests on the target before the release, and lifts at that same pixel.
    Frames(6);
    Up(target);
    // One tick lets the engine take in the release before the caller looks at the result.
    Frames(1);
  }

  // Boots the old-tomb level, shows the shredder and waits until the stone can be dragged.
  DragDropOldTombStageData& StartOldTomb() {
    rig.Boot().StartGame();
    shredderTool = Platform::Instantiate("tools/shredder_tool");
    shredderTool->GetComponent<ToolAppearance>()->Show();
    intake = shredderTool->Find("Shredder/Intake")->GetComponent<ShredderTriggerData>();
    auto& stage = rig.Stage<DragDropOldTombStageData>("OldTomb");
    stage.OnCompleteStage.AddListener([this] { ++completions; });
    // Gives up after 400 frames and returns the stage either way, so a caller has to check
    // enabled() itself.
    for (int i = 0; i < 400 && !stage.enabled(); ++i) Frames(1);
    return stage;
  }
  // Needs StartOldTomb first, since shredderTool is null until then.
  glm::vec3 ShredderAt() const { return shredderTool->Find("Shredder")->transform().position(); }
  // Counts particle systems that are direct children of the level and not about to be destroyed.
  // The number can fall again as bursts end, so compare it with a count taken just before.
  int Bursts() const {
    int n = 0;
    const Platform::SceneObject& level = rig.Level().gameObject();
    for (int i = 0; i < level.childCount(); ++i)
      n += level.child(i).GetComponent<Platform::ParticleSystem>() != nullptr && !level.child(i).IsPendingDestroy() ? 1 : 0;
    return n;
  }
  int Haptics(const std::string& name) const { return rig.Haptics(name); }

  // Holds the engine whose scene owns the objects the pointers below refer to; they are of no use
  // once the rig is gone.
  LevelRig rig;
  Platform::Camera* camera = nullptr;
  ShredderFloorTriggerData* floor = nullptr;
  Platform::SceneObject* shredderTool = nullptr;
  ShredderTriggerData* intake = nullptr;
  int putBacks = 0;
  int completions = 0;
};

// Checks that one release arms the floor for one contact: the stone goes home, the floor goes
// quiet, and further contacts without a drop count for nothing.
TEST(StageTriggers, OldStoneDroppedBesideTheShredderIsPutBackOncePerDrop) {
  struct Case {
    const char* what;
    std::vector<glm::vec3> drops;  // where the stone's foot is carried before each release
    int bouncesAfter;              // the stone thrown down again after the last put-back, with no drop
  };
  const Case cases[] = {
      {"one drop on the floor", {{-1.2f, 0, -1.0f}}, 0},
      {"two drops, each caught", {{-1.2f, 0, -1.0f}, {0.8f, 0, -1.6f}}, 0},
      {"a drop, then the stone bounces twice", {{-1.2f, 0, -1.0f}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Triggers t(kOldTombLevel);
    auto& stage = t.StartOldTomb();
    ASSERT_TRUE(stage.enabled());
    Platform::SceneObject* old = t.rig.Level().OldTombObject();
    // Read before the first drag, as the place the stone must return to.
    const glm::vec3 home = t.rig.Level().OldTombObjectDefaultPosition();
    EXPECT_FALSE(t.floor->Collider->enabled()) << "the floor listens only after a drop";
    for (size_t d = 0; d < c.drops.size(); ++d) {
      t.DragTo(*old, 0.9f, stage._addToY, c.drops[d]);
      // The stone may already have touched the floor by the time DragTo returns. In that case the
      // collider is off again and the count has reached d + 1, so either state proves the drop was
      // noticed.
      EXPECT_TRUE(t.floor->Collider->enabled() || t.putBacks == static_cast<int>(d + 1)) << "the drop switched it on";
      t.Frames(60);  // it falls and lands
      EXPECT_EQ(t.putBacks, static_cast<int>(d + 1)) << "drop " << d + 1;
      EXPECT_LT(glm::distance(old->transform().position(), home), 1e-3f) << "back where it stood";
      EXPECT_TRUE(old->GetComponent<Platform::Rigidbody>()->isKinematic());
      EXPECT_FALSE(t.floor->Collider->enabled()) << "off again after its one contact";
    }
    // Throws the stone down by moving it directly, without pointer events, so no drop arms the
    // floor. In the third case putBacks must stay at 1 through both falls.
    for (int b = 0; b < c.bouncesAfter; ++b) {
      auto* body = old->GetComponent<Platform::Rigidbody>();
      old->transform().SetPosition({-1.0f, 0.5f, -1.0f});
      // The put-back left the body kinematic, and it would hang in the air unless this is cleared.
      body->SetIsKinematic(false);
      t.Frames(60);
    }
    EXPECT_EQ(t.putBacks, static_cast<int>(c.drops.size())) << "one put-back per drop";
    EXPECT_EQ(t.completions, 0);
    EXPECT_TRUE(stage.enabled()) << "the player simply tries again";
  }
}

TEST(StageTriggers, OldStoneDroppedIntoTheShredderIsShreddedAndCompletesTheStageOnce) {
  Triggers t(kOldTombLevel);
  auto& stage = t.StartOldTomb();
  ASSERT_TRUE(stage.enabled());
  int intakes = 0;
  t.intake->OnTriggered.AddListener([&] { ++intakes; });
  Platform::SceneObject* old = t.rig.Level().OldTombObject();
  const int burstsBefore = t.Bursts();
  // Forgets haptics played while the level was starting, so the counts below belong to the drop.
  t.rig.haptics->plays.clear();

  t.DragTo(*old, 0.9f, stage._addToY, t.ShredderAt());
  // Stops on the frame of the intake, so the checks below see the state before the finish sequence
  // has moved on.
  for (int i = 0; i < 30 && intakes == 0; ++i) t.Frames(1);
  ASSERT_EQ(intakes, 1) << "the stone carried over the hopper is taken in";
  EXPECT_FALSE(stage.enabled()) << "dragging stops at the intake";
  EXPECT_FALSE(t.intake->gameObject().GetComponent<Platform::Collider>()->enabled());
  EXPECT_FALSE(t.floor->Collider->enabled()) << "the floor does not put a shredded stone back";
  EXPECT_EQ(old->layer(), ShredderTriggerData::TAKEN_LAYER);
  EXPECT_TRUE(old->GetComponent<Platform::Rigidbody>()->isKinematic());
  EXPECT_EQ(&old->transform().parent()->gameObject(), &t.intake->Animator->gameObject()) << "it sinks with the mouth";
  EXPECT_EQ(t.Bursts(), burstsBefore + 1) << "a burst of rocks at the intake";
  EXPECT_EQ(t.Haptics("HeavyImpact"), 1);
  EXPECT_EQ(t.completions, 0);
  // Local height, because the stone now hangs under the mouth's object and is measured against it.
  const float startY = old->transform().localPosition().y;

  // The division is cut to whole frames, so this stops at or just under 1.1 s after the intake.
  t.Frames(static_cast<int>(1.1 / game_test::kFrame));
  EXPECT_EQ(t.completions, 0) << "not before 1.2 s";
  EXPECT_LT(old->transform().localPosition().y, startY - 0.5f) << "sinking into the machine";
  // Brings the time to about 1.3 s, past the completion at 1.2 s.
  t.Frames(static_cast<int>(0.2 / game_test::kFrame));
  EXPECT_EQ(t.completions, 1) << "the finish sequence completes the stage";
  EXPECT_EQ(t.rig.Level().lastTool(), ToolsType::TombChanging);
  EXPECT_EQ(t.Haptics("MediumImpact"), 4);
  // Five bursts have been started by now, one at the intake and four from the mouth; asking for at
  // least four allows the oldest to have ended.
  EXPECT_GE(t.Bursts(), burstsBefore + 1 + 3) << "four more bursts from the mouth (the first may be gone)";

  // About 2.3 s in total, past the removal at 2 s.
  t.Frames(static_cast<int>(1.0 / game_test::kFrame));
  EXPECT_FALSE(t.rig.Level().OldTombObject()) << "the stone is gone 2 s after the intake";
  EXPECT_EQ(intakes, 1);
  EXPECT_EQ(t.completions, 1);
  EXPECT_EQ(t.putBacks, 0);
}

TEST(StageTriggers, ShredderIgnoresWhatIsNotTheStone) {
  Triggers t(kOldTombLevel);
  auto& stage = t.StartOldTomb();
  int intakes = 0;
  t.intake->OnTriggered.AddListener([&] { ++intakes; });
  Platform::SceneObject& rock = Platform::SceneObject::Create("Rock", t.rig.world.engine.activeScene());
  // Dropped from above the hopper without a tag, so it falls where the stone would but must not be
  // taken for it.
  rock.transform().SetPosition(t.ShredderAt() + glm::vec3(0, 1.5f, 0));
  rock.AddComponent<Platform::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
  rock.AddComponent<Platform::Rigidbody>();
  t.Frames(90);
  EXPECT_EQ(intakes, 0);
  EXPECT_TRUE(t.intake->gameObject().GetComponent<Platform::Collider>()->enabled()) << "still armed for the stone";
  EXPECT_TRUE(stage.enabled());
  EXPECT_EQ(t.completions, 0);
}

// The coffin level with the coffin stage open, a grave trigger (a small one-shot trigger box
// standing on the floor at the grave's middle, kGrave, wired as the level templates wire it: the
// grave rest lays the coffin there, then the stage's ForceComplete) and the coffin's floor
// trigger everywhere else but round the coffin's start.
class CoffinTriggers : public Triggers {
 public:
  static constexpr glm::vec3 kGrave{0.0f, 0.0f, 2.3f};

  // Opens the coffin stage directly through ActivateStage instead of playing the stages before it,
  // then waits up to 200 frames. Tests still have to check that it is enabled.
  CoffinTriggers() : Triggers(kCoffinLevel) {
    rig.Boot().StartGame();
    coffin = &rig.Stage<DragDropCoffinStageData>("Coffin");
    coffin->OnCompleteStage.AddListener([this] { ++completions; });
    coffin->ActivateStage(ToolsType::Painter);
    for (int i = 0; i < 200 && !coffin->enabled(); ++i) Frames(1);
    Platform::Scene& scene = rig.world.engine.activeScene();

    Platform::SceneObject& grave = Platform::SceneObject::Create("Grave Trigger", scene);
    grave.transform().SetPosition(kGrave + glm::vec3(0, 0.15f, 0));
    auto& box = grave.AddComponent<Platform::BoxCollider>();
    // Covers x from -0.1 to 0.1 and z from 2.1 to 2.5. A coffin released at (0.15, 1.8) has its
    // origin outside this, and touches it only through its own size.
    box.SetSize({0.2f, 0.3f, 0.4f});  // the grave's middle: a coffin over it goes in
    box.SetIsTrigger(true);
    Platform::SceneObject& rest = Platform::SceneObject::Create("Coffin Rest", scene);
    rest.transform().SetPosition(kGrave);
    auto& settle = grave.AddComponent<GraveRestData>();
    settle.Rest = &rest.transform();
    auto& trigger = grave.AddComponent<CustomTriggerData>();
    trigger.TargetTag = "Coffin";
    // `settle` refers to the component on the grave object, not to a local, so the capture stays
    // valid after the constructor as long as that object lives.
    trigger.OnTriggered.AddListener([this, &settle] {
      settle.SettleCoffin();
      coffin->ForceComplete();
    });

    Platform::SceneObject& around = Platform::SceneObject::Create("Coffin Floor", scene);
    // With a width of 5, the strips cover x from -6.5 to -1.5 and from 1.5 to 6.5. The gap of 3
    // between them holds the grave at x = 0, while a drop at x = 2.2 falls in the right strip.
    for (float x : {-4.0f, 4.0f}) {  // two strips left and right, the coffin's start and its put-back place between them
      auto& strip = around.AddComponent<Platform::BoxCollider>();
      strip.SetSize({5.0f, 0.5f, 12.0f});
      strip.SetCenter({x, 0.2f, 0.0f});
      strip.SetIsTrigger(true);
    }
    around.AddComponent<CoffinFloorTriggerData>().OnTriggered.AddListener([this] { ++coffinPutBacks; });
  }

  DragDropCoffinStageData* coffin = nullptr;
  // Kept apart from putBacks, which counts the old stone's floor trigger.
  int coffinPutBacks = 0;
};

TEST(StageTriggers, CoffinInTheGraveCompletesOnceAndBesideItIsPutBack) {
  struct Case {
    const char* what;
    glm::vec3 to;
    int completions;
    int putBacks;
  };
  const Case cases[] = {
      {"into the grave", CoffinTriggers::kGrave, 1, 0},
      {"off the grave's middle, still over it", CoffinTriggers::kGrave + glm::vec3(0.15f, 0.0f, -0.5f), 1, 0},
      {"beside the grave", {2.2f, 0.0f, 1.5f}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture for each case, since a completed stage or a used one-shot trigger would
    // spoil the next one.
    CoffinTriggers t;
    ASSERT_TRUE(t.coffin->enabled());
    Platform::SceneObject* box = t.coffin->instance();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->CompareTag("Coffin")) << "the shipped coffin carries the tag the grave listens for";
    const glm::vec3 start = box->transform().localPosition();
    // The drag plane is measured from the coffin's own height, read here before the drag lifts it.
    t.DragTo(*box, 0.2f, box->transform().position().y + t.coffin->_addToY, c.to);
    t.Frames(90);  // it falls, lands, maybe bounces
    EXPECT_EQ(t.completions, c.completions);
    EXPECT_EQ(t.coffinPutBacks, c.putBacks);
    if (c.putBacks) {
      EXPECT_LT(glm::distance(box->transform().localPosition(), t.coffin->DefaultPosition), 0.05f) << "back at its start";
      EXPECT_TRUE(t.coffin->enabled()) << "and the stage goes on";
    } else {
      EXPECT_LT(glm::distance(box->transform().position(), CoffinTriggers::kGrave), 1e-3f) << "laid straight in the grave";
      // The dot product with the identity rotation is the cosine of half the angle between them,
      // so 0.9999 allows about 1.6 degrees. The absolute value is needed because q and -q are the
      // same rotation.
      EXPECT_GT(std::abs(glm::dot(box->transform().rotation(), glm::quat(1, 0, 0, 0))), 0.9999f);
      EXPECT_FALSE(t.coffin->enabled());
    }
  }
}

// Two bodies fall in one after the other, which shows both that a matching tag raises the event
// and that the second match does not raise it again.
TEST(StageTriggers, CustomTriggerRaisesOnceForItsTagAndNeverWithoutTrigerOnce) {
  struct Case {
    bool trigerOnce;
    const char* tag;  // of the two bodies that fall into it, one after the other
    int raised;
  };
  const Case cases[] = {{true, "Coffin", 1}, {true, "Untagged", 0}, {false, "Coffin", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.trigerOnce ? " once" : " never"));
    Triggers t(kCoffinLevel);
    Platform::Scene& scene = t.rig.world.engine.activeScene();
    Platform::SceneObject& zone = Platform::SceneObject::Create("Zone", scene);
    zone.transform().SetPosition({0, 0.5f, 0});
    auto& box = zone.AddComponent<Platform::BoxCollider>();
    box.SetSize({2, 1, 2});
    box.SetIsTrigger(true);
    auto& trigger = zone.AddComponent<CustomTriggerData>();
    trigger.TrigerOnce = c.trigerOnce;
    trigger.TargetTag = "Coffin";
    int raised = 0;
    trigger.OnTriggered.AddListener([&] { ++raised; });
    for (int k = 0; k < 2; ++k) {
      Platform::SceneObject& body = Platform::SceneObject::Create("Body", scene);
      body.SetTag(c.tag);
      // The bodies come down at x = 0 and x = 0.5. At 0.3 wide they do not overlap, so the second
      // reaches the zone without landing on the first.
      body.transform().SetPosition({0.5f * k, 2.0f, 0});
      body.AddComponent<Platform::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
      body.AddComponent<Platform::Rigidbody>();
      t.Frames(60);
    }
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(box.enabled(), c.raised == 0) << "the trigger switches itself off when it raises";
  }
}

}  // namespace
}  // namespace level_test

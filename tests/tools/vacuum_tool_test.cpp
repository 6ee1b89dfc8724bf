// The vacuum pipe in a level: the next button and the stage's completion from the
// squashed shares its deform steps report, the suction trigger's litter (also while the tool
// is not usable), the pull to the mouth, and the put-down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "effects/vibration_controller.h"
#include "level/level_controller.h"
#include "level/stages/simple_stages.h"
#include "level/stages/stage_progress_data.h"
#include "platform/camera/camera.h"
#include "platform/device/haptics.h"
#include "platform/null/null_services.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/input.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tool_level_rig.h"
#include "tools/vacuum/peeling_mesh_deformer.h"
#include "tools/vacuum/vacuum_controller.h"
#include "tools/vacuum/vacuum_trigger_data.h"
#include "ui/game_gui.h"

namespace vacuum_tool_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::SceneObject;

// Builds a small level in code and plays the pipe through injected pointer events and timed
// frames. A hold lets the controller squash the vertex under the pipe, the deformer records its
// index, and the stage's progress data turns the number of indexes into a share that offers the
// next button or completes the stage. Litter takes another path: the suction trigger hands it to
// the controller, which pulls it to the mouth, where a second trigger destroys it. CanUse has to
// be called before the pipe does any of this work, so most tests begin with it.
constexpr int kDragDropLayer = 8, kDeformableLayer = 9;

// The least of a running level (ToolLevelRig) and the level's vacuum stage opened after
// another stage. On it one 1,000-vertex patch of leaves (40 vertices to a row, a metre apart,
// so each deform squashes one; a box under it for the deform ray) as the stage's progress, a
// camera looking straight down and the pipe standing 1 m above vertex `over`.
class VacuumRig : public tool_level_rig::ToolLevelRig {
 public:
  // The vertex index fixes where both camera and pipe go: 911 is row 22, column 31, so the pipe
  // hangs at (31, 1, 22). Tests choose a vertex that is not squashed yet, so that the first hold
  // has exactly one to add.
  explicit VacuumRig(int over = 0) {
    Platform::Scene& scene = engine.activeScene();
    SceneObject& stageObject = SceneObject::Create("Vacuum", *levelObject);
    stage = &stageObject.AddComponent<VacuumStageData>();
    level->VacuumStageData = stage;
    // Counts calls instead of setting a flag, so a stage that completed twice would fail the tests
    // that expect one.
    stage->OnCompleteStage.AddListener([this] { ++completions; });
    engine.Run(2, 1.0 / 60.0);
    stage->ActivateStage(ToolsType::TombChanging);

    SceneObject& strip = SceneObject::Create("Leaves", scene);
    strip.SetLayer(kDeformableLayer);
    auto mesh = std::make_shared<Platform::Mesh>("leaves");
    std::vector<glm::vec3> line;
    for (int i = 0; i < 1000; ++i) line.push_back(VertexAt(i));
    mesh->SetVertices(line);
    strip.AddComponent<Platform::MeshFilter>().SetSharedMesh(mesh);
    auto& ground = strip.AddComponent<Platform::BoxCollider>();
    // With the centre below, the box spans x from -1 to 40 and z from -1 to 25, a metre beyond the
    // outer vertices on every side, and its top lies at y = 0, level with them.
    ground.SetSize({41, 1, 26});
    ground.SetCenter({19.5f, -0.5f, 12});
    deformer = &strip.AddComponent<PeelingMeshDeformer>();
    progress = &strip.AddComponent<VacuumStageProgressData>();
    progress->_deformables.emplace_back(deformer);
    stage->ProgressData = progress;

    SceneObject& camera = SceneObject::Create("Main Camera", scene);
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(VertexAt(over) + glm::vec3(0, 6, 0));
    camera.transform().SetEulerAngles({90, 0, 0});
    camera.AddComponent<Platform::Camera>();

    tool = &SceneObject::Create("Vacuum Pipe", scene);
    // The tool stays inactive while its parts are added and the controller's references are set,
    // and is switched on as the last step, so the controller does not run half wired.
    tool->SetActive(false);
    tool->SetLayer(kDragDropLayer);
    auto& body = tool->AddComponent<Platform::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& handle = tool->AddComponent<Platform::BoxCollider>();
    handle.SetSize({0.3f, 0.3f, 0.3f});
    handle.SetIsTrigger(true);
    SceneObject& root = Child("Root");
    SceneObject& raycaster = Child("Raycaster");
    fx = &Child("VacuumFX");
    activator = &Child("Activator");
    // With the pipe at 1 m this puts the suction centre at y = 0.2, and its 0.4 radius reaches the
    // ground. The mouth, at y = 0.5, lies inside that sphere, so litter can be drawn to it without
    // leaving the suction.
    activator->transform().SetLocalPosition({0, -0.8f, 0});
    auto& suction = activator->AddComponent<Platform::SphereCollider>();
    suction.SetRadius(0.4f);
    suction.SetIsTrigger(true);
    trigger = &activator->AddComponent<VacuumTriggerData>();
    mouth = &Child("Mouth");
    mouth->transform().SetLocalPosition({0, -0.5f, 0});
    auto& mouthCollider = mouth->AddComponent<Platform::SphereCollider>();
    mouthCollider.SetRadius(0.05f);
    mouthCollider.SetIsTrigger(true);
    auto& mouthTrigger = mouth->AddComponent<VacuumDestroyTriggerData>();

    vacuum = &tool->AddComponent<VacuumController>();
    vacuum->VacuumPoint = &mouth->transform();
    vacuum->_raycasterTransform = &raycaster.transform();
    vacuum->VacuumFX = fx;
    vacuum->Activator = activator;
    vacuum->RootObject = &root.transform();
    vacuum->_body = &body;
    // The tool object is given no position of its own here; this is the place above the chosen
    // vertex where the tests expect to find it.
    vacuum->DefaultPosition = VertexAt(over) + glm::vec3(0, 1, 0);
    vacuum->_addToY = 1;
    vacuum->OnEnabledTool.AddListener([this] { trace.push_back("picked up"); });
    vacuum->OnDisabledTool.AddListener([this] { trace.push_back("put down"); });
    trigger->VacuumController = vacuum;
    mouthTrigger.VacuumController = vacuum;
    tool->SetActive(true);
    RunSeconds(0.05);
  }

  SceneObject& Child(const std::string& name) {
    SceneObject& child = SceneObject::Create(name, engine.activeScene());
    // Parented without keeping the world position, so the local offsets set afterwards are
    // measured from the pipe.
    child.transform().SetParent(&tool->transform(), false);
    return child;
  }
  // Vertex i of the strip: 40 to a row, a metre apart.
  static glm::vec3 VertexAt(int i) { return {static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)}; }
  // Squashes vertices from .. from+count-1 without the tool (the mesh as worked before).
  void PreSquash(int from, int count) {
    // Calls the deformer directly, so the controller has no part in it. Tests follow it with a
    // hold, whose own squash makes the new share count.
    for (int i = from; i < from + count; ++i) deformer->Deform(VertexAt(i), 0.6f, 0.1f);
  }
  glm::vec2 ScreenOf(const glm::vec3& world) const { return glm::vec2(Platform::Camera::main()->WorldToScreenPoint(world)); }
  void Press(const glm::vec2& at) { Platform::Input::Inject({0, Platform::PointerEventKind::Down, at}); }
  void MoveTo(const glm::vec2& at) { Platform::Input::Inject({0, Platform::PointerEventKind::Move, at}); }
  void Release(const glm::vec2& at) { Platform::Input::Inject({0, Platform::PointerEventKind::Up, at}); }
  // Presses beside the pipe (no pick-up), holds for a few frames and lets go.
  void HoldBeside() {
    // The handle reaches only 0.15 m from the pipe's centre, so a press 1.5 m away misses it. The
    // pipe is in use while the pointer is down but stays over its vertex.
    const glm::vec2 at = ScreenOf(tool->transform().position() + glm::vec3(0, 0, 1.5f));
    Press(at);
    RunSeconds(0.1);
    Release(at);
    RunSeconds(0.05);
  }
  // The button counts as offered when one runtime listener is attached and as hidden when there is
  // none.
  size_t NextListeners() const { return gui->NextBtn->onClick.RuntimeListenerCount(); }

  VacuumStageData* stage = nullptr;
  PeelingMeshDeformer* deformer = nullptr;
  VacuumStageProgressData* progress = nullptr;
  SceneObject* tool = nullptr;
  SceneObject* fx = nullptr;
  SceneObject* activator = nullptr;
  SceneObject* mouth = nullptr;
  VacuumTriggerData* trigger = nullptr;
  VacuumController* vacuum = nullptr;
  // Holds the pick-up and put-down events in the order they fired, so a test can check order and
  // number in one comparison.
  std::vector<std::string> trace;
  int completions = 0;
};

TEST(VacuumTool, NextButtonAndCompletionFollowTheSquashedShare) {
  const struct {
    int before;  // squashed before the pipe squashes one more
    // With 1,000 vertices, each is 0.1 percent. After the pipe's own squash the rows stand at
    // 91.1, 91.2, 93.0 and 93.1 percent: the button first appears at 912 vertices, and the stage
    // is still open at 930 but complete at 931.
    bool nextShown, complete;
  } cases[] = {{910, false, false}, {911, true, false}, {929, true, false}, {930, false, true}};
  for (const auto& c : cases) {
    VacuumRig w(c.before);
    w.vacuum->CanUse();
    // Squashes indexes 0 to before - 1, which leaves the vertex under the pipe as the next one to
    // go.
    w.PreSquash(0, c.before);
    w.HoldBeside();
    EXPECT_EQ(static_cast<int>(w.deformer->_indexes.size()), c.before + 1) << c.before;
    EXPECT_EQ(w.NextListeners(), c.nextShown ? 1u : 0u) << c.before;
    EXPECT_EQ(w.completions, c.complete ? 1 : 0) << c.before;
    EXPECT_EQ(w.vacuum->_enabled, !c.complete) << c.before;
    if (c.complete) {
      EXPECT_FALSE(w.fx->activeSelf()) << c.before;
    }
  }
}

TEST(VacuumTool, TheOfferedNextButtonIsHiddenWhenTheStageCompletesByItself) {
  VacuumRig w(911);
  w.vacuum->CanUse();
  w.PreSquash(0, 911);
  w.HoldBeside();
  ASSERT_EQ(w.NextListeners(), 1u);
  w.gui->NextHide();
  w.HoldBeside();  // the same vertex again: nothing new, and the button is offered once only
  EXPECT_EQ(w.NextListeners(), 0u);
  // Vertex 911 went in the first hold, so 912 to 929 bring the total to 911 + 1 + 18 = 930, one
  // short of completion.
  w.PreSquash(912, 18);  // 930 squashed
  // Vertex 950 is still untouched, so the next hold adds the 931st. Over 911 a hold would add
  // nothing and the stage would stay open.
  w.vacuum->transform().SetPosition(VacuumRig::VertexAt(950) + glm::vec3(0, 1, 0));
  w.RunSeconds(0.05);
  w.HoldBeside();
  EXPECT_EQ(w.completions, 1);
  EXPECT_EQ(w.NextListeners(), 0u) << "the next button is hidden once the stage completes";
  EXPECT_FALSE(w.vacuum->_enabled);
}

TEST(VacuumTool, TappingTheNextButtonFinishesTheStage) {
  VacuumRig w(911);
  w.vacuum->CanUse();
  w.PreSquash(0, 911);
  w.HoldBeside();
  ASSERT_EQ(w.NextListeners(), 1u);
  // Invokes the listeners directly, so neither the button's place on screen nor a pointer event
  // matters here.
  w.gui->NextBtn->onClick.Invoke();
  w.RunSeconds(0.05);
  EXPECT_EQ(w.completions, 1);
  EXPECT_FALSE(w.vacuum->_enabled);
  EXPECT_EQ(w.NextListeners(), 0u);
  const size_t squashed = w.deformer->_indexes.size();
  // Vertex 500 was squashed before the tap, being below 911, so the pipe is held over ground that
  // is already flat and the count has to stay as it was.
  w.vacuum->transform().SetPosition(VacuumRig::VertexAt(500) + glm::vec3(0, 1, 0));
  w.HoldBeside();
  EXPECT_EQ(w.deformer->_indexes.size(), squashed) << "a finished pipe squashes nothing";
}

TEST(VacuumTool, ASquashVibratesAndClearedGroundDoesNot) {
  VacuumRig w(7);
  w.vacuum->CanUse();
  w.HoldBeside();
  // The hold lasts several frames, but only the one that adds an index may play a vibration.
  EXPECT_EQ(w.haptics->plays.size(), 1u) << "the frame that squashed vertex 7";
  w.HoldBeside();
  EXPECT_EQ(w.haptics->plays.size(), 1u) << "held over cleared ground: nothing squashed, no vibration";
}

TEST(VacuumTool, AMeshWithoutADeformerIsReportedOnceAndLeftAlone) {
  VacuumRig w(7);
  w.vacuum->CanUse();
  // Only the component goes; the strip keeps its layer and box, so the pipe still finds a mesh
  // below it. The short run lets the removal take effect before the first hold.
  w.engine.Destroy(*w.deformer);
  w.RunSeconds(0.05);
  w.HoldBeside();
  w.HoldBeside();
  // Two holds of several frames each give a single error, so the report is limited neither per
  // frame nor per hold but to once.
  EXPECT_EQ(w.log.Count(Platform::LogLevel::Error, "without a PeelingMeshDeformer"), 1);
}

TEST(VacuumTool, NothingHappensBeforeTheToolIsUsable) {
  VacuumRig w(5);
  w.HoldBeside();
  EXPECT_TRUE(w.deformer->_indexes.empty());
  // The hold before this call must leave no trace: the same gesture afterwards squashes one
  // vertex, not two.
  w.vacuum->CanUse();
  w.HoldBeside();
  EXPECT_EQ(w.deformer->_indexes.size(), 1u);
}

// Litter placed in the suction trigger (shown as if the pipe were held).
TEST(VacuumTool, SuctionTriggerTakesLitterOnceAndOnlyWhileUsable) {
  const struct {
    const char* name;
    const char* tag;
    bool usable, needDestroy;
    bool destroyed;
    const char* tagAfter;
    int layerAfter;
    size_t pulled;
  } cases[] = {
      {"litter, usable", "Item", true, false, false, "vacuum", 12, 1},
      {"litter, not yet usable: retagged, left lying", "Item", false, false, false, "vacuum", 12, 0},
      {"litter, destroyed at once", "Item", true, true, true, "", 0, 0},
      {"not litter", "Untagged", true, false, false, "Untagged", 0, 0},
  };
  for (const auto& c : cases) {
    VacuumRig w(3);
    if (c.usable) w.vacuum->CanUse();
    w.trigger->NeedDestroy = c.needDestroy;
    // Switched on by hand because no pick-up takes place here, and the trigger has to be active to
    // notice the litter.
    w.activator->SetActive(true);
    SceneObject& item = SceneObject::Create("Can", w.engine.activeScene());
    item.SetTag(c.tag);
    // The near face of the 0.1 m box is 0.15 m from the centre of the suction sphere, well within
    // its 0.4 radius, while the piece is still clear of the mouth.
    item.transform().SetPosition(w.activator->transform().position() + glm::vec3(0.2f, 0, 0));
    item.AddComponent<Platform::BoxCollider>().SetSize({0.1f, 0.1f, 0.1f});
    // The reference turns null when the object is destroyed, so the checks can tell without
    // touching the item itself; its tag and layer are read only if it survived.
    const Platform::Ref<SceneObject> ref(&item);
    w.RunSeconds(0.1);
    EXPECT_EQ(!ref, c.destroyed) << c.name;
    if (!c.destroyed) {
      EXPECT_EQ(item.tag(), c.tagAfter) << c.name;
      EXPECT_EQ(item.layer(), c.layerAfter) << c.name;
    }
    EXPECT_EQ(w.vacuum->_itemsForMove.size(), c.pulled) << c.name;
    if (!c.usable && !c.destroyed) {
      // Made usable, the piece goes out of the trigger and back in: it is not taken later.
      w.vacuum->CanUse();
      // Five metres clears the sphere completely, and the run after each move lets the exit and
      // the new entry be noticed separately. The piece was already retagged on its first entry.
      item.transform().SetPosition(item.transform().position() + glm::vec3(0, 5, 0));
      w.RunSeconds(0.1);
      item.transform().SetPosition(item.transform().position() - glm::vec3(0, 5, 0));
      w.RunSeconds(0.1);
      EXPECT_TRUE(w.vacuum->_itemsForMove.empty()) << c.name;
    }
  }
}

TEST(VacuumTool, PulledLitterMovesToTheMouthShrinkingAndGoesThere) {
  VacuumRig w(3);
  w.vacuum->CanUse();
  // At 1 m/s a piece covers at most 1/60 m, about 0.017 m, in a frame. It starts roughly 0.42 m
  // from the mouth, so the ten frames watched below end well before it arrives.
  w.vacuum->ItemMoveSpeed = 1.0f;
  w.vacuum->ScaleSpeed = 0.5f;
  w.vacuum->OnStartDrag();  // suction on, as at a pick-up
  SceneObject& item = SceneObject::Create("Paper", w.engine.activeScene());
  item.SetTag("Item");
  item.transform().SetPosition(w.activator->transform().position() + glm::vec3(0.3f, 0, 0));
  item.AddComponent<Platform::SphereCollider>().SetRadius(0.03f);
  const Platform::Ref<SceneObject> ref(&item);
  w.RunSeconds(0.04);
  ASSERT_EQ(w.vacuum->_itemsForMove.size(), 1u);
  // Read once, which holds because no pointer event moves the pipe during this test.
  const glm::vec3 mouth = w.mouth->transform().position();
  float distance = glm::distance(item.transform().position(), mouth);
  float scale = item.transform().localScale().x;
  for (int frame = 0; frame < 10 && ref; ++frame) {
    w.RunSeconds(1.0 / 60.0);
    // The piece may be destroyed within the frame just run, so the reference is checked again
    // before its transform is read.
    if (!ref) break;
    const float now = glm::distance(item.transform().position(), mouth);
    // A frame may leave the distance unchanged, but the scale has to shrink in each one.
    EXPECT_LE(now, distance) << frame;
    EXPECT_GE(now, distance - 1.0f / 60.0f - 1e-4f) << frame << ": moved more than ItemMoveSpeed x frame time";
    EXPECT_LT(item.transform().localScale().x, scale) << frame;
    distance = now;
    scale = item.transform().localScale().x;
  }
  w.RunSeconds(2.0);
  EXPECT_FALSE(ref) << "the litter is destroyed in the mouth";
  EXPECT_TRUE(w.vacuum->_itemsForMove.empty());
}

TEST(VacuumTool, PickUpTurnsSuctionOnAndReleasePutsThePipeDownStill) {
  VacuumRig w(3);
  w.vacuum->CanUse();
  // The centre of the pipe lies inside its handle, so unlike a hold beside it this press picks it
  // up.
  const glm::vec2 at = w.ScreenOf(w.tool->transform().position());
  w.Press(at);
  w.RunSeconds(0.05);
  EXPECT_EQ(w.trace, std::vector<std::string>{"picked up"});
  EXPECT_TRUE(w.activator->activeSelf());
  EXPECT_TRUE(w.fx->activeSelf());
  w.MoveTo(at + glm::vec2(60, 0));
  w.RunSeconds(0.1);
  EXPECT_GT(w.tool->transform().position().x, VacuumRig::VertexAt(3).x + 0.05f) << "the pipe follows the finger";
  w.Release(at + glm::vec2(60, 0));
  w.RunSeconds(0.05);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"picked up", "put down"}));
  // A kinematic body without velocity stays where it was let go and neither falls nor drifts on
  // from the drag.
  EXPECT_TRUE(w.vacuum->_body->isKinematic());
  EXPECT_EQ(w.vacuum->_body->velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(w.activator->activeSelf());
  EXPECT_FALSE(w.fx->activeSelf());
  EXPECT_FALSE(w.deformer->_indexes.empty()) << "the held frames squashed the leaves under the pipe";
}

}  // namespace
}  // namespace vacuum_tool_test

// The tractor stage: the vehicle's velocity and turn from the joystick, the ground step that
// deforms only tagged ground, Show starting and stopping the stage, the completion reported
// once when every mesh reaches the threshold on the ratio's own scale, the first-move callback
// once, and the shipped sample played with injected touches.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dynamic_joystick.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tools/tractor/furrowed_ground.h"
#include "tools/tractor/movement_controller.h"
#include "tools/tractor/tractor_sample_driver.h"
#include "tools/tractor/tractor_stage_controller.h"
#include "tools/vacuum/peeling_mesh_deformer.h"

namespace tractor_stage_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::SceneObject;

// Builds a tractor stage in code, drives it with injected touches on the joystick and checks the
// vehicle, the deformed ground and the stage's callbacks; the later tests play the shipped sample
// and its field builder. A push becomes the body's velocity, the ground ray finds tagged ground,
// its deformer records the flattened vertices, and the progress check averages the grounds' ratios
// for the stage to report. TractorRig injects events without running a frame, so a test calls
// Frames between Press and Push. The fixed step ties frames to time: 50 make a second.
constexpr double kStep = 0.02;  // one frame is one physics step
const glm::vec2 kPress{540, 960};

// A joystick over the whole screen (radius 100 pixels), a vehicle with its body and ground ray,
// a stage of `grounds` flat grounds (each 1,000 vertices on a 10 x 10 cm grid of 3.2 x 3.2 m,
// centred under the vehicle's start, tagged "DeformableMesh" unless told otherwise, with a
// box collider the ray meets), two other stage objects and a stage camera, all hidden.
class TractorRig {
 public:
  explicit TractorRig(int grounds = 1, const std::string& groundTag = MovementController::DEFORMABLE_MESH_TAG,
                      bool withDeformer = true) {
    engine.SetScreenSize({1080, 1920});
    Platform::Scene& scene = engine.activeScene();
    SceneObject& canvas = SceneObject::Create("Canvas", scene);
    canvas.AddComponent<Platform::UI::Canvas>();
    SceneObject& area = Element("Joystick", canvas, {0, 0});
    auto& rect = *area.GetComponent<Platform::UI::RectTransform>();
    // Anchors from corner to corner with a zero size difference stretch the area over the canvas,
    // so a press anywhere on the screen lands on the joystick.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    area.AddComponent<Platform::UI::Image>().color = {1, 1, 1, 0};
    // Half of 200 pixels is the joystick's radius of 100, which makes a push of 100 pixels the
    // full deflection and 50 pixels half of it.
    SceneObject& background = Element("Background", area, {200, 200});
    SceneObject& handle = Element("Handle", background, {80, 80});
    joystick = &area.AddComponent<Platform::UI::DynamicJoystick>();
    joystick->background = background.GetComponent<Platform::UI::RectTransform>();
    joystick->handle = handle.GetComponent<Platform::UI::RectTransform>();

    SceneObject& stageObject = SceneObject::Create("Stage", scene);
    stage = &stageObject.AddComponent<TractorStageController>();
    for (int g = 0; g < grounds; ++g) {
      SceneObject& ground = SceneObject::Create("Ground " + std::to_string(g), stageObject);
      ground.SetTag(groundTag);
      std::vector<glm::vec3> vertices;
      // 40 rows of 25 make the 1,000 vertices, x from -1.2 to 1.2 and z from -1.95 to 1.95, all 5
      // cm above the ground's origin. The progress arithmetic below rests on this count.
      for (int z = 0; z < 40; ++z)
        for (int x = 0; x < 25; ++x) vertices.emplace_back(-1.2f + 0.1f * x, 0.05f, -1.95f + 0.1f * z);
      auto mesh = std::make_shared<Platform::Mesh>("ground");
      mesh->SetVertices(std::move(vertices));
      ground.AddComponent<Platform::MeshFilter>().SetSharedMesh(mesh);
      auto& box = ground.AddComponent<Platform::BoxCollider>();
      // The collider is a little wider than the grid on each side. With its centre at -0.01 and a
      // height of 0.02, its top lies at y 0, which the ray meets 5 cm below the vertices.
      box.SetSize({2.6f, 0.02f, 4.0f});
      box.SetCenter({0, -0.01f, 0});
      if (withDeformer) stage->_deformables.emplace_back(&ground.AddComponent<PeelingMeshDeformer>());
      stage->_stageObjects.emplace_back(&ground);
      ground.SetActive(false);
    }
    SceneObject& vehicleObject = SceneObject::Create("Tractor", stageObject);
    vehicleObject.SetLayer(2);  // "Ignore Raycast": the ground ray passes it
    body = &vehicleObject.AddComponent<Platform::Rigidbody>();
    // Without gravity the body keeps its height, so a vertical velocity of 0 can be expected in
    // the tests.
    body->SetUseGravity(false);
    vehicle = &vehicleObject.AddComponent<MovementController>();
    vehicle->_body = body;
    vehicle->_joystick = joystick;
    SceneObject& raycaster = SceneObject::Create("Raycaster", vehicleObject);
    raycaster.transform().SetLocalPosition({0, 0.6f, 0});
    vehicle->_raycasterTransform = &raycaster.transform();
    stage->_movementController = vehicle;
    stage->_stageObjects.emplace_back(&vehicleObject);
    vehicleObject.SetActive(false);
    camera = &SceneObject::Create("Stage Camera", stageObject);
    camera->SetActive(false);
    stage->_camera = camera;
    // Called last, once the stage's grounds, vehicle and camera are set. The callbacks count calls
    // rather than set flags, so that a second completion or first move would be noticed.
    stage->InitializeStage([this] { ++done; }, [this] { ++started; }, [this](float p) { percents.push_back(p); });
  }

  SceneObject& Element(const std::string& name, SceneObject& parent, glm::vec2 size) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.AddComponent<Platform::UI::RectTransform>().sizeDelta = size;
    return o;
  }
  void ShowStage() {
    stage->Show(nullptr, false);
    Frames(2);  // the shown objects take their first frame
  }
  // The event waits for the caller's next Frames; a Push injected straight after it would share
  // its frame with the press.
  void Press() { engine.input().Inject({0, Platform::PointerEventKind::Down, kPress}); }
  // Pixels from the press (y up the screen).
  void Push(glm::vec2 offset) { engine.input().Inject({0, Platform::PointerEventKind::Move, kPress + offset}); }
  void Release() { engine.input().Inject({0, Platform::PointerEventKind::Up, kPress}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kStep);
  }
  PeelingMeshDeformer& Ground(int g) { return *stage->_deformables.at(static_cast<size_t>(g)).Get(); }

  Platform::Engine engine;
  Platform::LogCapture log;
  Platform::UI::DynamicJoystick* joystick = nullptr;
  TractorStageController* stage = nullptr;
  MovementController* vehicle = nullptr;
  Platform::Rigidbody* body = nullptr;
  SceneObject* camera = nullptr;
  int done = 0, started = 0;
  std::vector<float> percents;
};

// Velocity is 0.02 times Speed times the push as a share of 100 pixels, with up the screen
// becoming +z: at speed 80, (-60, -80) gives 1.6 times (-0.6, -0.8), that is (-0.96, -1.28).
TEST(TractorStage, VelocityIsTheStepTimesSpeedTimesThePushAndTheVehicleTurnsTowardIt) {
  const struct {
    const char* name;
    float speed;
    glm::vec2 push;      // pixels; the joystick's radius is 100
    glm::vec3 velocity;  // after one physics step of 0.02 s
  } cases[] = {
      {"the component's own speed, full forward", 4.5f, {0, 100}, {0, 0, 0.09f}},
      {"the shipped tractor's speed, half right", 80.0f, {50, 0}, {0.8f, 0, 0}},
      {"full back and left", 80.0f, {-60, -80}, {-0.96f, 0, -1.28f}},
      {"a push inside the handle's dead centre", 80.0f, {0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    TractorRig w;
    w.ShowStage();
    w.vehicle->Speed = c.speed;
    w.Press();
    w.Frames(1);
    w.Push(c.push);
    w.Frames(1);
    const glm::vec3 v = w.body->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.name;
    EXPECT_NEAR(v.y, 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f) << c.name;
    if (c.push != glm::vec2(0.0f)) {
      // The forward turns to its old forward (0, 0, 1) + m, and m is the velocity.
      const glm::vec3 forward = w.body->rotation() * glm::vec3(0, 0, 1);
      // Half right makes the target (0.8, 0, 1), about 39 degrees to the right. A dot of 1 within
      // 0.001 allows roughly 2.6 degrees of error.
      EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(0, 0, 1) + c.velocity)), 1.0f, 1e-3f) << c.name;
    }
  }
}

TEST(TractorStage, OnlyTaggedGroundWithADeformerIsDeformedAndChecked) {
  const struct {
    const char* name;
    const char* tag;
    bool withDeformer;
    bool deforms;
    int errors;  // lines naming the ground
  } cases[] = {
      {"ground tagged DeformableMesh", MovementController::DEFORMABLE_MESH_TAG, true, true, 0},
      {"untagged ground", "Untagged", true, false, 0},
      {"tagged ground without a deformer, reported once", MovementController::DEFORMABLE_MESH_TAG, false, false, 1},
  };
  for (const auto& c : cases) {
    TractorRig w(1, c.tag, c.withDeformer);
    int checks = 0;
    w.ShowStage();
    // Replaces the stage's own check with a counter, after ShowStage so that starting the stage
    // cannot put it back.
    w.vehicle->_checkCommonProgress = [&checks] { ++checks; };
    w.vehicle->Speed = 80.0f;
    w.Press();
    w.Frames(1);
    w.Push({0, 100});
    // At 1.6 m/s, 30 frames cover about 0.96 m, so the vehicle is still over the collider, which
    // ends at z 2. The ground step runs many times, yet the missing deformer must be reported
    // once.
    w.Frames(30);
    w.Release();
    w.Frames(1);
    EXPECT_EQ(checks > 0, c.deforms) << c.name << ": " << checks << " progress checks";
    if (c.withDeformer) {
      EXPECT_EQ(w.Ground(0)._indexes.size() > 0, c.deforms) << c.name;
    }
    EXPECT_EQ(w.log.Count(Platform::LogLevel::Info, "[BWS] deformed ") > 0, c.deforms) << c.name;
    EXPECT_EQ(w.log.Count(Platform::LogLevel::Error, "without a PeelingMeshDeformer"), c.errors) << c.name;
  }
}

TEST(TractorStage, ShowStartsTheStageAndShowWithHideOnlyStopsTheVehicle) {
  for (bool hide : {false, true}) {
    TractorRig w;
    // Before: hidden and not driven for a start; shown and driven for a stop.
    for (const auto& object : w.stage->_stageObjects) object->SetActive(hide);
    // The vehicle starts in the opposite state to the one expected, so a Show that did nothing
    // would fail.
    w.vehicle->MovementEnabled = hide;
    int called = 0;
    bool drivenAtCallback = false;
    w.stage->Show([&] {
      ++called;
      // The state is captured inside the callback because by the time Show returns the vehicle has
      // been switched.
      drivenAtCallback = w.vehicle->MovementEnabled;
    }, hide);
    EXPECT_EQ(called, 1) << "hide " << hide;
    EXPECT_EQ(drivenAtCallback, hide) << "the callback runs before the vehicle is started or stopped, hide " << hide;
    EXPECT_EQ(w.vehicle->MovementEnabled, !hide) << "hide " << hide;
    for (const auto& object : w.stage->_stageObjects)
      EXPECT_TRUE(object->activeSelf()) << object->name() << ": shown by a start, left shown by a stop; hide " << hide;
    // 45 frames are 0.9 s and the 10 after them make 1.1 s, which brackets the one-second delay.
    // In the hide row the camera was never shown, so it has to stay off.
    w.Frames(45);  // 0.9 s
    EXPECT_FALSE(w.camera->activeSelf()) << "the camera waits a second, hide " << hide;
    w.Frames(10);
    EXPECT_EQ(w.camera->activeSelf(), !hide) << "hide " << hide;
    if (!hide) EXPECT_FLOAT_EQ(w.Ground(0)._progressEqivalent, TractorStageController::PROGRESS_EQUIVALENT);
  }
}

TEST(TractorStage, ForceHideAndLockMovementStopTheVehicle) {
  TractorRig w;
  w.ShowStage();
  w.stage->LockMovement();
  EXPECT_FALSE(w.vehicle->MovementEnabled);
  EXPECT_TRUE(w.vehicle->gameObject().activeSelf()) << "locking leaves the stage shown";
  // Restarted because LockMovement has just stopped the vehicle; otherwise ForceHide would have
  // nothing to stop.
  w.ShowStage();
  w.stage->ForceHide();
  EXPECT_FALSE(w.vehicle->MovementEnabled);
  for (const auto& object : w.stage->_stageObjects) EXPECT_FALSE(object->activeSelf()) << object->name();
  EXPECT_EQ(w.stage->GetTransformForFX(), &w.vehicle->transform());
}

// Two grounds of 1,000 vertices: a ground's DeformedProgress is squashed / 950.
TEST(TractorStage, CompletesOnceWhenEveryMeshReachesTheThresholdOnTheRatioScale) {
  // The counts sit close to the limits: 0.8 of 950 is 760, tried with 759 and 761, and 0.98 of 950
  // is 931, tried with 930 and 932. The 759/1000 row has a mean of 0.926, above the threshold, and
  // still must wait, because each ground is judged separately.
  const struct {
    int first, second;  // vertices squashed on each ground
    float threshold;
    bool complete;
  } cases[] = {
      {0, 0, 0.8f, false},     {759, 1000, 0.8f, false},  // 0.799 and 1.053: one below is enough to wait
      {761, 761, 0.8f, true},  {950, 761, 0.8f, true},    {900, 930, 0.98f, false},
      {932, 940, 0.98f, true},
  };
  for (const auto& c : cases) {
    TractorRig w(2);
    w.stage->_completionThreshold = c.threshold;
    w.ShowStage();
    const int squash[2] = {c.first, c.second};
    for (int g = 0; g < 2; ++g) {
      PeelingMeshDeformer& ground = w.Ground(g);
      // Both lengths passed to Deform are well below the 10 cm spacing, so a call at a vertex's
      // own position takes in that vertex alone. The assertion after the loop confirms one index
      // per call.
      for (int i = 0; i < squash[g]; ++i)
        ground.Deform(ground._vertices[static_cast<size_t>(i)], 0.03f, 0.02f);  // the ground is at the origin
      ASSERT_EQ(static_cast<int>(ground._indexes.size()), squash[g]);
    }
    w.stage->CheckCommonProgress();
    const std::string name = std::to_string(c.first) + "/" + std::to_string(c.second) + " at " + std::to_string(c.threshold);
    ASSERT_EQ(w.percents.size(), 1u) << name;
    // The ratios are averaged without a cap at 1: 759 and 1000 give 1759 / 1900, about 0.926.
    EXPECT_FLOAT_EQ(w.percents[0], (c.first + c.second) / (2 * 950.0f)) << name << ": the mean of the ratios";
    EXPECT_EQ(w.done, c.complete ? 1 : 0) << name;
    EXPECT_EQ(w.stage->_wasInvoked, c.complete) << name;
    for (int g = 0; g < 2; ++g) EXPECT_EQ(w.Ground(g).gameObject().activeSelf(), !c.complete) << name;
    // After completion a second check must report nothing, leaving one percentage; an unfinished
    // stage reports again, making two.
    w.stage->CheckCommonProgress();
    EXPECT_EQ(w.done, c.complete ? 1 : 0) << name << ": the done callback runs once";
    EXPECT_EQ(w.percents.size(), c.complete ? 1u : 2u) << name << ": no progress is reported after completion";
  }
}

TEST(TractorStage, DrivingOverTheGroundReportsProgressAndTheFirstMoveOnce) {
  TractorRig w;
  w.ShowStage();
  w.vehicle->Speed = 80.0f;
  // Idle frames with the vehicle enabled show that neither callback fires from the start of the
  // stage itself.
  w.Frames(5);
  EXPECT_EQ(w.started, 0) << "no move yet";
  EXPECT_TRUE(w.percents.empty()) << "no deform yet";
  w.Press();
  w.Frames(1);
  w.Push({0, 100});
  w.Frames(20);
  EXPECT_EQ(w.started, 1);
  w.Release();
  w.Frames(5);
  EXPECT_EQ(w.body->velocity(), glm::vec3(0.0f)) << "a released joystick stops the vehicle";
  w.Press();
  w.Frames(1);
  w.Push({100, 0});
  w.Frames(20);
  EXPECT_EQ(w.started, 1) << "the first-move callback runs once in the vehicle's life";
  ASSERT_FALSE(w.percents.empty());
  EXPECT_GT(w.percents.back(), 0.0f);
  for (size_t i = 1; i < w.percents.size(); ++i) EXPECT_GE(w.percents[i], w.percents[i - 1]) << "progress only grows";
  EXPECT_FLOAT_EQ(w.percents.back(), w.Ground(0).DeformedProgress());
}

// The shipped sample, driven with injected touches the way the mouse drives it in the window:
// the stage shows, the tractor drives where it is pushed, its roller flattens the furrows
// behind it and the progress line counts up.
TEST(TractorSample, ThePushedTractorFlattensTheFieldAndTheLineCountsIt) {
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  {
    Platform::Engine engine;
    Platform::LogCapture log;
    engine.SetScreenSize({540, 960});
    SceneObject* sample = Platform::Instantiate("samples/tractor_sample");
    ASSERT_NE(sample, nullptr);
    for (int i = 0; i < 3; ++i) engine.Tick(kStep);
    auto* driver = sample->GetComponent<TractorSampleDriver>();
    ASSERT_NE(driver, nullptr);
    Platform::UI::Text* line = driver->ProgressText.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, TractorSampleDriver::START_TEXT);
    TractorStageController* stage = driver->Stage.Get();
    ASSERT_NE(stage, nullptr);
    MovementController* tractor = stage->_movementController.Get();
    ASSERT_NE(tractor, nullptr);
    ASSERT_TRUE(tractor->MovementEnabled);
    ASSERT_EQ(stage->_deformables.size(), 1u);
    PeelingMeshDeformer& field = *stage->_deformables[0].Get();
    EXPECT_GT(field._vertices.size(), 10000u) << "the furrowed field was built";

    const glm::vec2 press{270, 640};
    engine.input().Inject({0, Platform::PointerEventKind::Down, press});
    engine.Tick(kStep);
    engine.input().Inject({0, Platform::PointerEventKind::Move, press + glm::vec2(0, 100)});
    // 100 frames of 0.02 s are two seconds; at the shipped speed of 80 the tractor makes 1.6 m/s,
    // about 3.2 m, so the bound of 2 m leaves room for the start.
    for (int i = 0; i < 100; ++i) engine.Tick(kStep);
    EXPECT_GT(tractor->transform().position().z, 2.0f) << "two seconds pushed up the screen drive 3 m forward";
    EXPECT_GT(field._indexes.size(), 0u) << "the roller flattened the furrows";
    EXPECT_NE(line->text.find("Flattened "), std::string::npos) << line->text;
    EXPECT_NE(line->text, "Flattened 0%") << "the line counts the flattened share";
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
  }
  // The root goes back once the block above has destroyed the engine, so the sample keeps its
  // assets for its whole life.
  Platform::Resources::SetRoot("assets");
}

// The share is progress over threshold, cut to a whole percent: 0.799 / 0.8 is 99.875% and reads
// 99, so 100 is not shown early. 1.05 / 0.8 is about 131% and is held at 100. A threshold of 0
// counts as reached instead of being divided by.
TEST(TractorSample, TheLineSaysTheShareOfTheThresholdAtMostAHundred) {
  const struct {
    float progress, threshold;
    const char* text;
  } cases[] = {
      {0.0f, 0.8f, "Flattened 0%"},
      {0.4f, 0.8f, "Flattened 50%"},
      {0.799f, 0.8f, "Flattened 99%"},
      {0.8f, 0.8f, "Flattened 100%"},
      {1.05f, 0.8f, "Flattened 100%"},
      {0.3f, 0.0f, "Flattened 100%"},
  };
  for (const auto& c : cases) EXPECT_EQ(TractorSampleDriver::PercentText(c.progress, c.threshold), c.text) << c.progress;
}

// Vertices along a side are the length over the spacing plus one: 6 / 0.05 is 120 cells, so 121. A
// spacing of 0 over 1 m gives 101, so the least spacing is 1 cm. The 1000 m field would need
// 100,000 cells a side and is held at 512, each nearly 2 m wide.
TEST(TractorSample, TheFieldHasAVertexEverySpacingAndStaysBoundedWhateverTheSettings) {
  const struct {
    const char* name;
    glm::vec2 size;
    float spacing;
    int perRow;  // vertices along x
    int rows;    // along z
  } cases[] = {
      {"the sample's 6 x 6 m every 5 cm", {6, 6}, 0.05f, 121, 121},
      {"a long strip", {4, 1}, 0.1f, 41, 11},
      {"negative sizes are their magnitude", {-4, -1}, 0.1f, 41, 11},
      {"a spacing below the least", {1, 1}, 0.0f, 101, 101},
      {"a field far too fine for its size gets wider cells", {1000, 1000}, 0.01f, 513, 513},
  };
  for (const auto& c : cases) {
    FurrowedGround field;
    field.Size = c.size;
    field.Spacing = c.spacing;
    const auto mesh = field.Build();
    EXPECT_EQ(mesh->vertexCount(), c.perRow * c.rows) << c.name;
    EXPECT_EQ(mesh->triangleCount(), 2 * (c.perRow - 1) * (c.rows - 1)) << c.name;
    EXPECT_NEAR(mesh->bounds().size.x, std::abs(c.size.x), 1e-3f) << c.name;
    EXPECT_LE(mesh->bounds().max().y, field.FurrowHeight + field.Roughness + 1e-5f) << c.name;
    EXPECT_GE(mesh->bounds().min().y, 0.0f) << c.name << ": the furrows stand on the ground";
    // Index perRow + 1 is the second vertex of the second row, an inner one with cells on each
    // side.
    EXPECT_GT(mesh->normals()[static_cast<size_t>(c.perRow + 1)].y, 0.0f) << c.name << ": the field faces up";
  }
  FurrowedGround a, b;
  EXPECT_EQ(a.Build()->vertices(), b.Build()->vertices()) << "the same settings make the same field";
  // Both fields start from the same defaults, so Seed is the one setting that differs between the
  // next two builds.
  b.Seed = 2;
  EXPECT_NE(a.Build()->vertices(), b.Build()->vertices()) << "another seed roughens it otherwise";
}

}  // namespace
}  // namespace tractor_stage_test

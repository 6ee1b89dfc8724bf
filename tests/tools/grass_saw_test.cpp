// The grass saw in a level: the shipped mower template equipped by the grass-cut stage through
// the tool set, steered with the graveyard's joystick by injected touches: its velocity and
// turn per physics step, the wheels, the blade cutting each tuft once, the stage completing on
// its last tuft and the joystick shown only while the mower is out.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/game_manager.h"
#include "effects/vibration_controller.h"
#include "graveyard/graveyard_controller.h"
#include "graveyard/graveyard_manager.h"
#include "level/level_controller.h"
#include "level/stages/simple_stages.h"
#include "platform/animation/animator.h"
#include "platform/device/haptics.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/null/null_services.h"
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
#include "tools/graveyard_tool_set_controller.h"
#include "tools/grass_saw/grass_saw_movement_controller.h"

namespace grass_saw_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::SceneObject;

constexpr double kStep = 0.02;  // one frame is one physics step
const glm::vec2 kPress{540, 600};

// A level's least: a game manager and a level controller that are never started, vibration on
// a recording device, the graveyard's joystick over the whole screen (radius 100 pixels, hidden
// until a tool shows it), the tool set holding the shipped grass saw, and the grass-cut stage
// needing `need` units. The stage is opened after another one, so the mower comes at once.
class MowerRig {
 public:
  explicit MowerRig(int need = 3, bool withVibration = true) {
    Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
    engine.SetScreenSize({1080, 1920});
    Platform::Scene& scene = engine.activeScene();
    engine.System<Platform::HapticsSystem>().SetDevice(haptics);
    if (withVibration)
      SceneObject::Create("VibrationController", scene)
          .AddComponent<Brightwick::Casual::SDK::VibrationController>()
          .Initialize(Brightwick::Casual::SDK::VibrationConfig{});
    auto& manager = SceneObject::Create("GameManager", scene).AddComponent<Brightwick::Casual::SDK::GameManager>();
    manager.SetEnabled(false);
    SceneObject& levelObject = SceneObject::Create("Level", scene);
    level = &levelObject.AddComponent<LevelController>();
    level->SetEnabled(false);
    manager.CurrentLevelController = level;
    stage = &SceneObject::Create("Grass Cut Stage", levelObject).AddComponent<GrassCutStageData>();
    stage->SetNeedProgress(need);
    level->GrassCutStageData = stage;
    stage->OnCompleteStage.AddListener([this] { ++completions; });

    SceneObject& canvas = SceneObject::Create("Canvas", scene);
    canvas.AddComponent<Platform::UI::Canvas>();
    joystickObject = &Element("Joystick", canvas, {0, 0});
    auto& area = *joystickObject->GetComponent<Platform::UI::RectTransform>();
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.sizeDelta = {0, 0};
    joystickObject->AddComponent<Platform::UI::Image>().color = {1, 1, 1, 0};
    SceneObject& background = Element("Background", *joystickObject, {200, 200});
    SceneObject& handle = Element("Handle", background, {80, 80});
    background.AddComponent<Platform::UI::Image>();
    handle.AddComponent<Platform::UI::Image>();
    joystick = &joystickObject->AddComponent<Platform::UI::DynamicJoystick>();
    joystick->background = background.GetComponent<Platform::UI::RectTransform>();
    joystick->handle = handle.GetComponent<Platform::UI::RectTransform>();
    joystickObject->SetActive(false);

    SceneObject& graveyardObject = SceneObject::Create("Graveyard", scene);
    auto& graveyard = graveyardObject.AddComponent<GraveyardManager>();
    graveyard.SetEnabled(false);
    auto& grid = SceneObject::Create("GraveyardGrid", graveyardObject).AddComponent<GraveyardController>();
    grid.SetEnabled(false);
    grid.DynamicJoystick = joystick;
    graveyard.GraveyardController = &grid;

    SceneObject& toolSetObject = SceneObject::Create("GraveyardToolSet", scene);
    tools = &toolSetObject.AddComponent<GraveyardToolSetController>();
    SceneObject* tool = Platform::Instantiate("tools/grass_saw_tool", &toolSetObject);
    if (!tool) throw std::runtime_error("tools/grass_saw_tool did not load");
    tools->Tools.emplace_back(tool->GetComponent<ToolController>());
    mowerObject = tool->transform().Find("Grass Saw/Mower") ? &tool->transform().Find("Grass Saw/Mower")->gameObject() : nullptr;
    if (!mowerObject) throw std::runtime_error("the grass saw has no Grass Saw/Mower");
    mower = mowerObject->GetComponent<GrassSawMovementController>();
    body = mowerObject->GetComponent<Platform::Rigidbody>();
    Frames(2);
  }
  ~MowerRig() { Platform::Resources::SetRoot("assets"); }

  SceneObject& Element(const std::string& name, SceneObject& parent, glm::vec2 size) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.AddComponent<Platform::UI::RectTransform>().sizeDelta = size;
    return o;
  }
  // Opens the stage and waits for the mower's drop-in to end (it is driven after it).
  void OpenStage() {
    stage->ActivateStage(ToolsType::TombChanging);
    Frames(30);
  }
  // A tuft of grass (a trigger box, tagged "grass" unless told otherwise) at a world point.
  SceneObject& Tuft(glm::vec3 at, const std::string& tag = "grass") {
    SceneObject& tuft = SceneObject::Create("Tuft", engine.activeScene());
    tuft.SetTag(tag);
    tuft.transform().SetPosition(at);
    auto& box = tuft.AddComponent<Platform::BoxCollider>();
    box.SetSize({0.28f, 0.3f, 0.28f});
    box.SetCenter({0, 0.15f, 0});
    box.SetIsTrigger(true);
    return tuft;
  }
  glm::vec3 MowerAt() const { return mowerObject->transform().position(); }
  void Press() { engine.input().Inject({0, Platform::PointerEventKind::Down, kPress}); }
  void Push(glm::vec2 offset) { engine.input().Inject({0, Platform::PointerEventKind::Move, kPress + offset}); }
  void Release() { engine.input().Inject({0, Platform::PointerEventKind::Up, kPress}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kStep);
  }
  // Holds the joystick pushed toward `target` until the mower is within `near` of it, or
  // `until` (a tuft on the way) is cut.
  bool DriveTo(glm::vec3 target, float near = 0.05f, const Platform::Ref<SceneObject>* until = nullptr, int budget = 400) {
    for (int i = 0; i < budget; ++i) {
      if (until && (!until->Alive() || (*until)->IsPendingDestroy())) return true;
      glm::vec3 d = target - MowerAt();
      d.y = 0;
      if (glm::length(d) < near) return true;
      const glm::vec2 dir = glm::normalize(glm::vec2(d.x, d.z));
      Push(dir * std::min(100.0f, 100.0f * glm::length(d) / 0.2f + 20.0f));
      Frames(1);
    }
    return false;
  }
  int Spinning() const {
    int n = 0;
    for (const auto& wheel : mower->_wheels)
      if (wheel.Get() && wheel->speed == 1.0f) ++n;
    return n;
  }

  Platform::Engine engine;
  Platform::LogCapture log;
  std::shared_ptr<Platform::NullHapticDevice> haptics = std::make_shared<Platform::NullHapticDevice>();
  LevelController* level = nullptr;
  GrassCutStageData* stage = nullptr;
  GraveyardToolSetController* tools = nullptr;
  SceneObject* joystickObject = nullptr;
  Platform::UI::DynamicJoystick* joystick = nullptr;
  SceneObject* mowerObject = nullptr;
  GrassSawMovementController* mower = nullptr;
  Platform::Rigidbody* body = nullptr;
  int completions = 0;
};

// The angle, in degrees, between the mower's forward and a world direction on the ground.
float AngleTo(const Platform::Rigidbody& body, glm::vec3 direction) {
  const glm::vec3 forward = body.rotation() * glm::vec3(0, 0, 1);
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(forward), glm::normalize(direction)), -1.0f, 1.0f)));
}

TEST(GrassSaw, VelocityIsThePushTimesSpeedTimesTheStepAndTheTurnAFifthOfTheAngle) {
  const struct {
    float speed;
    glm::vec2 push;  // pixels from the press; the joystick's radius is 100
    glm::vec3 velocity;
    glm::vec3 facing;  // the direction the mower turns to
  } cases[] = {
      {850, {50, 0}, {8.5f, 0, 0}, {1, 0, 0}},
      {850, {-100, 0}, {-17, 0, 0}, {-1, 0, 0}},
      {100, {60, 80}, {1.2f, 0, 1.6f}, {0.6f, 0, 0.8f}},
      {100, {0, -30}, {0, 0, -0.6f}, {0, 0, -1}},
  };
  for (const auto& c : cases) {
    MowerRig w;
    w.OpenStage();
    ASSERT_TRUE(w.mower->MovementEnabled);
    w.mower->MovementSpeed = c.speed;
    const float before = AngleTo(*w.body, c.facing);
    w.Press();
    w.Frames(1);
    w.Push(c.push);
    w.Frames(1);
    const glm::vec3 v = w.body->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-3f) << c.push.x << "," << c.push.y;
    EXPECT_NEAR(v.y, 0.0f, 1e-3f) << c.push.x << "," << c.push.y;
    EXPECT_NEAR(v.z, c.velocity.z, 1e-3f) << c.push.x << "," << c.push.y;
    if (before > 1.0f && before < 179.0f) {
      EXPECT_NEAR(AngleTo(*w.body, c.facing), before * 0.8f, 0.5f) << c.push.x << "," << c.push.y;
    }
    EXPECT_EQ(w.Spinning(), 4) << c.push.x << "," << c.push.y;
  }
}

TEST(GrassSaw, ReleasingStopsTheMowerAndItsWheelsAtOnce) {
  MowerRig w;
  w.OpenStage();
  w.Press();
  w.Frames(1);
  w.Push({100, 0});
  w.Frames(10);
  ASSERT_GT(glm::length(w.body->velocity()), 1.0f);
  ASSERT_EQ(w.Spinning(), 4);
  w.Release();
  w.Frames(1);
  EXPECT_EQ(w.body->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(w.Spinning(), 0);
  const glm::vec3 stoppedAt = w.MowerAt();
  w.Frames(10);
  EXPECT_NEAR(glm::distance(w.MowerAt(), stoppedAt), 0.0f, 1e-4f);
}

TEST(GrassSaw, TheMowerTakesNoPushBeforeItHasComeIn) {
  MowerRig w;
  EXPECT_FALSE(w.mower->MovementEnabled) << "not yet out";
  w.stage->ActivateStage(ToolsType::TombChanging);
  w.Frames(1);
  w.Press();
  w.Frames(1);
  w.Push({100, 0});
  w.Frames(3);
  EXPECT_EQ(w.body->velocity(), glm::vec3(0.0f)) << "still dropping in";
}

TEST(GrassSaw, TheJoystickShowsOnlyWhileTheMowerIsOut) {
  MowerRig w(1);
  EXPECT_FALSE(w.joystickObject->activeSelf()) << "before the stage";
  const Platform::Ref<SceneObject> tuft(&w.Tuft(w.MowerAt() + glm::vec3(0, 0, 0.6f)));
  w.OpenStage();
  EXPECT_TRUE(w.joystickObject->activeSelf()) << "the mower is out";
  w.Press();
  w.Frames(1);
  ASSERT_TRUE(w.DriveTo(w.MowerAt() + glm::vec3(0, 0, 0.6f), 0.05f, &tuft));
  w.Frames(2);
  EXPECT_EQ(w.completions, 1);
  EXPECT_EQ(w.tools->CurrentTool(), ToolsType::None) << "the completed stage put the mower away";
  EXPECT_FALSE(w.mowerObject->activeInHierarchy());
  EXPECT_FALSE(w.joystickObject->activeSelf()) << "after the stage";
}

TEST(GrassSaw, TheBladeCutsEachTuftOnceAndOnlyGrass) {
  MowerRig w(5);
  w.OpenStage();
  const glm::vec3 start = w.MowerAt();
  SceneObject& grass = w.Tuft(start + glm::vec3(0, 0, 0.5f));
  auto* collider = grass.GetComponent<Platform::BoxCollider>();
  SceneObject& stone = w.Tuft(start + glm::vec3(0, 0, 0.9f), "Untagged");
  SawMove* blade = w.mowerObject->GetComponentInChildren<SawMove>();
  ASSERT_NE(blade, nullptr);

  const struct {
    Platform::Collider* collider;
    int count;  // the stage's count after the contact
    bool gone;  // the object is on its way out
  } contacts[] = {
      {collider, 1, true},   // cut: counted, destroyed, the effect in its place
      {collider, 1, true},   // the same tuft touched again: no longer a trigger, nothing more
      {stone.GetComponent<Platform::BoxCollider>(), 1, false},  // not grass
  };
  for (const auto& c : contacts) {
    blade->OnTriggerEnter(*c.collider);
    EXPECT_EQ(w.stage->count(), c.count);
    EXPECT_EQ(c.collider->gameObject().IsPendingDestroy(), c.gone);
  }
  EXPECT_FALSE(collider->isTrigger()) << "a cut tuft is solid";
}

TEST(GrassSaw, WithoutAnEffectTheCutTuftFliesAlongTheBladeAndGoesASecondLater) {
  MowerRig w(5);
  w.OpenStage();
  SawMove* blade = w.mowerObject->GetComponentInChildren<SawMove>();
  ASSERT_NE(blade, nullptr);
  blade->GrassFx = Platform::TemplateRef();
  SceneObject& grass = w.Tuft(w.MowerAt() + glm::vec3(2, 0, 2));
  blade->OnTriggerEnter(*grass.GetComponent<Platform::BoxCollider>());
  auto* thrown = grass.GetComponent<Platform::Rigidbody>();
  ASSERT_NE(thrown, nullptr);
  const glm::vec3 v = thrown->velocity();
  EXPECT_NEAR(v.z, 10.0f, 1e-3f) << "the blade faces +z";
  EXPECT_EQ(w.stage->count(), 1);
  const Platform::Ref<SceneObject> alive(&grass);
  w.Frames(45);
  EXPECT_TRUE(alive.Alive()) << "0.9 s";
  w.Frames(10);
  EXPECT_FALSE(alive.Alive()) << "1.1 s";
}

TEST(GrassSaw, WithoutAVibrationControllerCutsDestroyButDoNotCount) {
  MowerRig w(2, false);
  w.OpenStage();
  EXPECT_FALSE(w.mower->_vibrate);
  SceneObject& grass = w.Tuft(w.MowerAt() + glm::vec3(0, 0, 0.5f));
  w.mowerObject->GetComponentInChildren<SawMove>()->OnTriggerEnter(*grass.GetComponent<Platform::BoxCollider>());
  EXPECT_TRUE(grass.IsPendingDestroy());
  EXPECT_EQ(w.stage->count(), 0);
}

// The mower comes in at its start before it is driven, when a cut would not count: its blade
// must touch no tuft of any shipped grass there, or that tuft would go uncounted and the
// stage could never complete.
TEST(GrassSaw, TheMowerComesInClearOfEveryShippedTuft) {
  for (const char* grassTemplate : {"grass/grasscut_stage_01_pref", "grass/grasscut_stage_02_pref", "grass/grasscut_stage_03_pref"}) {
    MowerRig w(100);
    SceneObject& plot = SceneObject::Create("Plot", w.engine.activeScene());
    plot.transform().SetPosition({0, 0.02f, -1.2f});
    SceneObject* grass = Platform::Instantiate(grassTemplate, &plot);
    ASSERT_NE(grass, nullptr) << grassTemplate;
    const int tufts = grass->transform().childCount();
    w.OpenStage();
    w.Frames(10);
    EXPECT_EQ(grass->transform().childCount(), tufts) << grassTemplate;
    EXPECT_EQ(w.stage->count(), 0) << grassTemplate;
  }
}

// The shipped grass of the first grass-cut template, mowed by steering to each tuft: every
// tuft goes, the stage counts each once and completes exactly on the last.
TEST(GrassSaw, MowingTheShippedGrassCompletesTheStageOnTheLastTuft) {
  MowerRig w(0);
  SceneObject& plot = SceneObject::Create("Plot", w.engine.activeScene());
  plot.transform().SetPosition({0, 0.02f, -1.2f});
  SceneObject* grass = Platform::Instantiate("grass/grasscut_stage_01_pref", &plot);
  ASSERT_NE(grass, nullptr);
  std::vector<Platform::Ref<SceneObject>> tufts;
  for (int i = 0; i < grass->transform().childCount(); ++i) tufts.emplace_back(&grass->transform().GetChild(i).gameObject());
  w.stage->SetNeedProgress(static_cast<int>(tufts.size()));
  w.OpenStage();
  w.Press();
  w.Frames(1);
  for (const auto& tuft : tufts) {
    if (!tuft.Alive() || tuft->IsPendingDestroy()) continue;
    const std::string name = tuft->name();
    EXPECT_TRUE(w.DriveTo(tuft->transform().position(), 0.02f, &tuft)) << name << " still stands";
    w.Frames(2);
  }
  w.Release();
  w.Frames(5);
  EXPECT_EQ(w.stage->count(), static_cast<int>(tufts.size()));
  EXPECT_EQ(w.completions, 1);
  EXPECT_FALSE(w.joystickObject->activeSelf());
}

}  // namespace
}  // namespace grass_saw_test

// The spray gun with injected touches, on real physics: the swipe step (speed cap, limits,
// lower bound first), a resting finger, the jet from press to lift, a finger already down when
// the gun comes, the game being over, the aim at Look, and what the detail ray knocks down.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "level/level_controller.h"
#include "level/stages/simple_stages.h"
#include "platform/audio/audio_source.h"
#include "platform/input.h"
#include "platform/mesh/line_renderer.h"
#include "platform/paint/paint_sphere.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/layers.h"
#include "services/services_test_support.h"
#include "tool_level_rig.h"
#include "tools/spray/spray_gun_controller.h"
#include "tools/tool_controller.h"
#include "ui/game_gui.h"

namespace spray_gun_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::SceneObject;

// Plays the spray gun frame by frame with injected pointer events, then reads back its position,
// jet and sound, and what became of the boxes in its way. SprayRig keeps the engine, the gun and
// one finger position, which Press, Swipe and Release share, so successive swipes add up.
// ShippedGun or BareGun has to run first, since it sets the gun that Position and Box read. The
// table tests build a new rig for each row, so no touch, haptic play or fallen box carries over.
constexpr double kFrame = 1.0 / 60.0;

// The least of a running level (ToolLevelRig), played, with its cleaner stage (no plate: nothing to
// wash, so the stage never completes by itself here) and a fresh finger.
class SprayRig : public tool_level_rig::ToolLevelRig {
 public:
  SprayRig() {
    manager->GameOver = false;  // a level is being played
    stage = &SceneObject::Create("Cleaner Stage", *levelObject).AddComponent<CleanerStageData>();
    level->CleanerStageData = stage;
  }
  // The shipped spray tool, activated by its tool controller and dropped in.
  SprayGunController& ShippedGun() {
    SceneObject* toolObject = Platform::Instantiate("tools/spray_tool");
    EXPECT_NE(toolObject, nullptr);
    tool = toolObject->GetComponent<ToolController>();
    gun = toolObject->transform().Find("Spray Gun")->gameObject().GetComponent<SprayGunController>();
    tool->Activate();
    // Half a second is 30 frames at 60 a second, which lets the drop-in run before a test records
    // a starting position.
    RunSeconds(0.5);
    return *gun;
  }
  // A gun with the component's own defaults on an object of its own at `at`.
  SprayGunController& BareGun(glm::vec3 at) {
    SceneObject& object = SceneObject::Create("Bare Gun", engine.activeScene());
    object.transform().SetPosition(at);
    gun = &object.AddComponent<SprayGunController>();
    return *gun;
  }
  // A 10 cm box on `layer`, centred `along` metres down the gun's jet, pushed `aside` sideways.
  SceneObject& Box(int layer, float along, float aside = 0.0f) {
    SceneObject& box = SceneObject::Create("Box", engine.activeScene());
    box.SetLayer(layer);
    // Placement uses the gun's pose at the moment of the call and needs ObjectForMove and
    // StartRaycast, so it follows ShippedGun. The box stays put when the gun moves on; 30 cm aside
    // leaves its 5 cm half size well clear of the jet.
    const Platform::Transform& t = gun->ObjectForMove->transform();
    box.transform().SetPosition(gun->StartRaycast->position() + t.forward() * along + t.right() * aside);
    box.AddComponent<Platform::BoxCollider>().SetSize({0.1f, 0.1f, 0.1f});
    return box;
  }
  // The gun moves ObjectForMove when it has one; BareGun sets none, so there its own transform is
  // what travels.
  glm::vec3 Position() const { return gun->ObjectForMove ? gun->ObjectForMove->position() : gun->transform().position(); }

  // One frame follows the event so that the gun sees the press by itself, before a later Move can
  // arrive in the same frame.
  void Press() {
    Platform::Input::Inject({0, Platform::PointerEventKind::Down, _finger});
    engine.Run(1, kFrame);
  }
  void Release() {
    Platform::Input::Inject({0, Platform::PointerEventKind::Up, _finger});
    engine.Run(1, kFrame);
  }
  // The finger moves by `delta` pixels every frame for `frames` frames.
  void Swipe(glm::vec2 delta, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Events carry absolute positions, so the finger is advanced before each one, and one event
      // per frame makes delta the motion of that frame.
      _finger += delta;
      Platform::Input::Inject({0, Platform::PointerEventKind::Move, _finger});
      engine.Run(1, kFrame);
    }
  }
  // The finger stays down without moving.
  void Rest(int frames) { engine.Run(frames, kFrame); }

  CleanerStageData* stage = nullptr;
  ToolController* tool = nullptr;
  SprayGunController* gun = nullptr;

 private:
  glm::vec2 _finger{270, 300};
};

bool Water(const SprayGunController& gun) {
  const auto* source = gun.LaserBeam->GetComponent<Platform::AudioSource>();
  return source && source->isActiveAndEnabled() && source->isPlaying();
}

int DetailsLayer() { return Platform::LayerMask::NameToLayer(SprayGunController::DETAILS_LAYER); }

// Below the cap a pixel moves the gun one unit: -0.004 a frame for 10 frames gives -0.04. Above
// 1/60 the motion is scaled by its length: (-30, 40) is 50 long, so each step is 1/60 along (-0.6,
// 0.8). Sixty capped steps come to 1.0, enough to reach each limit from 0. With x limits 0.3 and
// -0.2, the lower bound lifts 0 to 0.3 and the upper then brings it to -0.2; the opposite order
// would end at 0.3.
TEST(SprayGun, SwipesStepAtMostSpeedTouchAndStopAtTheLimitsLowerBoundFirst) {
  const float step = 1.0f / 60.0f;  // the default SpeedTouch x frame time
  const struct {
    const char* what;
    glm::vec2 xLimits, yLimits;
    glm::vec2 delta;  // pixels per frame
    int frames;
    glm::vec2 expected;  // world x, y after the swipe, from (0, 0)
  } cases[] = {
      {"a motion under one step moves only that far", {-0.65f, 0.1f}, {-0.6f, 0.7f}, {-0.004f, 0.0f}, 10, {-0.04f, 0.0f}},
      {"a fast swipe is capped", {-0.65f, 0.1f}, {-0.6f, 0.7f}, {-40.0f, 0.0f}, 4, {-4 * step, 0.0f}},
      {"the cap is on the motion's length", {-0.65f, 0.1f}, {-0.6f, 0.7f}, {-30.0f, 40.0f}, 4,
       {-4 * step * 0.6f, 4 * step * 0.8f}},
      {"far left stops at x -0.65", {-0.65f, 0.1f}, {-0.6f, 0.7f}, {-5.0f, 0.0f}, 60, {-0.65f, 0.0f}},
      {"far right stops at x 0.1", {-0.65f, 0.1f}, {-0.6f, 0.7f}, {5.0f, 0.0f}, 60, {0.1f, 0.0f}},
      {"far up stops at y 0.7", {-0.65f, 0.1f}, {-0.6f, 0.7f}, {0.0f, 5.0f}, 60, {0.0f, 0.7f}},
      {"far down stops at y -0.6", {-0.65f, 0.1f}, {-0.6f, 0.7f}, {0.0f, -5.0f}, 60, {0.0f, -0.6f}},
      {"an x range with min above max pins x to the max", {0.3f, -0.2f}, {-0.6f, 0.7f}, {0.0f, 1.0f}, 1,
       {-0.2f, step}},
      {"a y range with min above max pins y to the max", {-0.65f, 0.1f}, {0.5f, 0.2f}, {-1.0f, 0.0f}, 1,
       {-step, 0.2f}},
  };
  for (const auto& c : cases) {
    SprayRig w;
    // Starting at z -1 rather than 0 lets the last check tell a kept z from one reset to zero.
    SprayGunController& gun = w.BareGun({0.0f, 0.0f, -1.0f});
    gun.XLimits = c.xLimits;
    gun.YLimits = c.yLimits;
    w.Press();
    w.Swipe(c.delta, c.frames);
    const glm::vec3 now = w.Position();
    EXPECT_NEAR(now.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(now.y, c.expected.y, 1e-4f) << c.what;
    EXPECT_FLOAT_EQ(now.z, -1.0f) << c.what << ": z is kept";
  }
}

TEST(SprayGun, ARestingFingerKeepsTheJetOnButNeitherMovesTheGunNorKnocksDetailsDown) {
  SprayRig w;
  SprayGunController& gun = w.ShippedGun();
  w.Press();
  w.Swipe({2.0f, 0.0f}, 3);
  const glm::vec3 held = w.Position();
  // Placed after the swipe, so no motion has yet happened with the box on the line; a knock-down
  // in the next 30 frames could only come from the resting finger.
  const Platform::Ref<SceneObject> detail(&w.Box(DetailsLayer(), 0.3f));
  w.Rest(30);
  EXPECT_TRUE(gun.spraying()) << "the jet and the brush stay on";
  EXPECT_NEAR(glm::length(w.Position() - held), 0.0f, 1e-6f);
  EXPECT_EQ(detail->layer(), DetailsLayer()) << "no detail test while the finger rests";
  EXPECT_TRUE(w.haptics->plays.empty());
  w.Swipe({2.0f, 0.0f}, 1);
  EXPECT_EQ(detail->layer(), SprayGunController::FALLEN_DETAIL_LAYER) << "the next motion knocks it down";
}

TEST(SprayGun, TheJetKnocksDownOnlyADetailOnItsLineWhichFallsAndGoes) {
  const struct {
    const char* what;
    bool details;  // on the layer "Details" (else Default)
    float aside;   // off the jet's line
    bool knocked;
  } cases[] = {
      {"a detail on the jet's line", true, 0.0f, true},
      {"a detail beside the line", true, 0.3f, false},
      {"another object on the line", false, 0.0f, false},
  };
  for (const auto& c : cases) {
    SprayRig w;
    w.ShippedGun();
    w.Press();
    // A Ref is held because the box may be destroyed during the test, and Alive() can still be
    // asked then. The press frame is already over, so the single swipe frame is the first motion
    // that meets the box.
    const Platform::Ref<SceneObject> box(&w.Box(c.details ? DetailsLayer() : 0, 0.4f, c.aside));
    w.Swipe({0.5f, 0.0f}, 1);
    EXPECT_EQ(box->layer() == SprayGunController::FALLEN_DETAIL_LAYER, c.knocked) << c.what;
    EXPECT_EQ(box->GetComponent<Platform::Rigidbody>() != nullptr, c.knocked) << c.what << ": a body makes it fall";
    EXPECT_EQ(w.haptics->plays.size(), c.knocked ? 1u : 0u) << c.what;
    if (c.knocked) EXPECT_EQ(w.haptics->plays.front().name, "MediumImpact") << c.what;
    const float height = box->transform().position().y;
    // The lifetime is bracketed: with two seconds, the box must still exist at 1.8 s and be gone
    // at 2.1 s, after the further 0.3 s below.
    w.RunSeconds(SprayGunController::DETAIL_LIFETIME - 0.2);
    if (c.knocked) {
      ASSERT_TRUE(box.Alive()) << c.what;
      EXPECT_LT(box->transform().position().y, height - 0.1f) << c.what << ": it falls";
      w.RunSeconds(0.3);
    }
    EXPECT_EQ(box.Alive(), !c.knocked) << c.what << ": a knocked-down detail goes after two seconds";
  }
}

TEST(SprayGun, TheJetShowsFromPressToLiftAndIgnoresAFingerItDidNotSeeGoDown) {
  const struct {
    const char* what;
    bool downBeforeTheGun, gameOver;
    bool sprays, moves;
  } cases[] = {
      {"a press on the working gun", false, false, true, true},
      {"a finger already down when the gun comes in", true, false, false, false},
      {"the game is over", false, true, false, false},
  };
  for (const auto& c : cases) {
    SprayRig w;
    // The press goes through the engine's input and needs no gun, so this Down is over before the
    // gun exists.
    if (c.downBeforeTheGun) w.Press();
    SprayGunController& gun = w.ShippedGun();
    EXPECT_FALSE(gun.spraying()) << c.what << ": no jet before a touch";
    w.manager->GameOver = c.gameOver;
    const glm::vec3 start = w.Position();
    if (!c.downBeforeTheGun) w.Press();
    w.Swipe({-2.0f, 0.0f}, 10);
    EXPECT_EQ(gun.spraying(), c.sprays) << c.what;
    EXPECT_EQ(Water(gun), c.sprays) << c.what << ": the jet's rushing water";
    EXPECT_EQ(glm::length(w.Position() - start) > 0.1f, c.moves) << c.what;
    // An ignored finger is lifted too, because the press below has to be a new Down. With GameOver
    // cleared, it shows that a refusal lasts for one touch and leaves the gun usable.
    w.Release();
    EXPECT_FALSE(gun.spraying()) << c.what << ": the lift stops the jet";
    EXPECT_FALSE(Water(gun)) << c.what;
    w.manager->GameOver = false;
    w.Press();
    EXPECT_TRUE(gun.spraying()) << c.what << ": the next press on a working gun sprays";
  }
}

TEST(SprayGun, TheGunFacesLookAndItsJetRunsFromTheNozzleToWhereItLands) {
  SprayRig w;
  SprayGunController& gun = w.ShippedGun();
  w.Press();
  w.Swipe({3.0f, -2.0f}, 20);
  const Platform::Transform& moved = *gun.ObjectForMove;
  const glm::vec3 towardLook = glm::normalize(gun.Look->position() - moved.position());
  // The dot of two unit vectors is the cosine of the angle between them; 0.99999 allows about a
  // quarter of a degree.
  EXPECT_GT(glm::dot(moved.forward(), towardLook), 0.99999f) << "it faces Look after moving";
  const glm::vec3 nozzle = gun.StartRaycast->position();
  const glm::vec3 lands = gun.SprayPoint();
  EXPECT_NEAR(glm::length(lands - (nozzle + moved.forward() * gun.JetLength)), 0.0f, 1e-4f)
      << "without a plate the jet reaches JetLength";
  EXPECT_NEAR(glm::length(gun.Painter->transform().position() - lands), 0.0f, 1e-4f) << "the brush sits where it lands";
  const auto* line = gun.LaserBeam->GetComponent<Platform::LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(glm::length(line->positions[0] - nozzle), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(line->positions[1] - lands), 0.0f, 1e-4f);
}

TEST(SprayGun, WithoutAPlateTheJetPaintsNothingItMeets) {
  SprayRig w;
  SprayGunController& gun = w.ShippedGun();
  SceneObject& stray = SceneObject::Create("Stray Surface", w.engine.activeScene());
  stray.transform().SetPosition(gun.SprayPoint());
  auto& surface = stray.AddComponent<Platform::PaintableTexture>();
  surface.Width = surface.Height = 32;
  surface.Color = {0.4f, 0.3f, 0.2f, 1.0f};
  const std::vector<Platform::Rgba8> before(surface.Pixels().begin(), surface.Pixels().end());
  w.Press();
  w.Swipe({0.2f, 0.0f}, 20);
  ASSERT_TRUE(gun.spraying());
  // Unchanged pixels prove nothing if the brush misses, so the test first requires it to be
  // spraying and within 5 cm of the surface's plane.
  ASSERT_LT(std::abs(surface.PlaneDistance(gun.Painter->transform().position())), 0.05f) << "the brush cuts it";
  const std::vector<Platform::Rgba8> after(surface.Pixels().begin(), surface.Pixels().end());
  EXPECT_EQ(after, before) << "the brush washes a plate's grime, nothing else";
}

TEST(SprayGun, ALayersFileWithoutDetailsIsNamedOnceAndTheGunStillWashesAndMoves) {
  SprayRig w;
  // Made after the rig, whose constructor points resources at the shipped assets and loads the
  // hints from there, and before the gun, which has to meet the reduced layers file.
  services_test::ScratchDataRoot data;
  std::filesystem::create_directories(data.root() / "config");
  // The unnamed stream is destroyed at the end of the statement, which closes the file before the
  // gun's template loads.
  std::ofstream(data.root() / "config" / "layers.json") << R"({"layers": {"Default": 0, "DragDrop": 8}})";
  std::filesystem::create_symlink(std::filesystem::path(YEWFIELD_ASSETS_DIR) / "resources" / "tools",
                                  data.root() / "resources" / "tools");
  SprayGunController& gun = w.ShippedGun();
  EXPECT_EQ(w.log.Count(Platform::LogLevel::Error, "config/layers.json names no layer \"Details\""), 1);
  w.Press();
  const glm::vec3 start = w.Position();
  // Layer 10 has no name in the file written above, so the box cannot be taken for a detail by
  // name.
  const Platform::Ref<SceneObject> box(&w.Box(10, 0.4f));
  w.Swipe({1.0f, 0.0f}, 30);
  EXPECT_TRUE(gun.spraying());
  EXPECT_GT(glm::length(w.Position() - start), 0.1f);
  EXPECT_EQ(box->layer(), 10) << "nothing is knocked down";
  // Counted again 31 frames later with a shorter text, so a differently worded repeat would be
  // caught as well.
  EXPECT_EQ(w.log.Count(Platform::LogLevel::Error, "Details"), 1) << "one line, not one a frame";
}

}  // namespace
}  // namespace spray_gun_test

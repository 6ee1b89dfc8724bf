// Graphics presets and the small scene helpers: coin pickups and the level-end trigger through
// the physics step, the start area through a pointer press, the follow camera and the shuffler.

#include <gtest/gtest.h>

#include "core/graphics_manager.h"
#include "core/scene_helpers.h"
#include "game_world.h"
#include "platform/camera/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace game_test {
namespace {

using namespace Brightwick::Casual::SDK;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::RenderSettings;

// Presets: 3 twice (fog on, distinct colours), 4 with only the ambient colour, 5 absent, 6
// overriding camera and light.
constexpr const char* kPresets = R"({"$type": "GraphicsSettingsConfig", "GraphicsPresets": [
  {"GraphicPreset": "Preset_3", "PresetSettings": {"OverrideFogSettings": true, "UseFog": true,
     "FogColor": [0.1, 0.2, 0.3, 1], "FogStartDistance": 4, "FogEndDistance": 9}},
  {"GraphicPreset": "Preset_3", "PresetSettings": {"OverrideFogSettings": true, "UseFog": false,
     "FogColor": [0.9, 0.9, 0.9, 1], "FogStartDistance": 1, "FogEndDistance": 2}},
  {"GraphicPreset": "Preset_4", "PresetSettings": {"OverrideAmbientSkySettings": true, "AmbientSkyColor": [0.5, 0.4, 0.3, 1]}},
  {"GraphicPreset": "Preset_6", "PresetSettings": {"OverrideCameraSettings": true, "CameraBackgroundColor": [0, 0, 1, 1],
     "OverrideDirectionalLightSettings": true, "DirectionalLightRotation": [0, 90, 0], "DirectionalLightIntensity": 2,
     "DirectionalLightShadows": "Soft", "DirectionalLightColor": [1, 0, 0, 1],
     "OverrideAmbientSkySettings": true, "AmbientSkyColor": [0.2, 0.2, 0.2, 1]}}]})";

// A GraphicsManager reading kPresets in its own small scene, with no game manager booted. Without
// camera and light both references stay unset, which is how a test reaches the manager's error
// reports.
struct PresetWorld {
  PresetWorld(bool withCameraAndLight) {
    world.data.Write("config/graphics", kPresets);
    SceneObject& o = SceneObject::Create("GraphicsManager", world.engine.activeScene());
    graphics = &o.AddComponent<GraphicsManager>();
    graphics->GraphicsSettingsConfig = decltype(graphics->GraphicsSettingsConfig)("config/graphics");
    if (withCameraAndLight) {
      graphics->MainCamera = &SceneObject::Create("Camera", world.engine.activeScene()).AddComponent<Platform::Camera>();
      graphics->DirectionalLight = &SceneObject::Create("Sun", world.engine.activeScene()).AddComponent<Platform::Light>();
    }
    // The render settings are shared by the whole process, so what an earlier test applied would
    // still be there; every world starts from the defaults instead.
    RenderSettings::Current() = RenderSettings{};
  }
  GameWorld world;
  GraphicsManager* graphics = nullptr;
};

// The two Preset_3 entries differ in every fog field, so a later entry winning, or a mix of both,
// fails here: the second one would give fog off, a 0.9 grey, and distances 1 and 2.
TEST(GraphicsPresets, TheFirstEntryOfAPresetIsApplied) {
  PresetWorld w(true);
  w.graphics->ChangePreset(GraphicsPresetsEnum::Preset_3);
  const RenderSettings& scene = RenderSettings::Current();
  EXPECT_TRUE(scene.fog);
  EXPECT_EQ(scene.fogColor, glm::vec4(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(scene.fogStart, 4);
  EXPECT_EQ(scene.fogEnd, 9);
}

TEST(GraphicsPresets, APresetChangesOnlyWhatItOverrides) {
  PresetWorld w(true);
  // A copy, not a reference: ChangePreset writes into the same shared object, and a reference
  // would compare it with itself.
  const RenderSettings before = RenderSettings::Current();
  const glm::vec4 background = w.graphics->MainCamera->backgroundColor;
  const glm::vec4 light = w.graphics->DirectionalLight->color;
  w.graphics->ChangePreset(GraphicsPresetsEnum::Preset_4);
  const RenderSettings& after = RenderSettings::Current();
  EXPECT_EQ(after.ambientColor, glm::vec4(0.5f, 0.4f, 0.3f, 1));
  EXPECT_EQ(after.fog, before.fog);
  EXPECT_EQ(after.fogColor, before.fogColor);
  EXPECT_EQ(w.graphics->MainCamera->backgroundColor, background);
  EXPECT_EQ(w.graphics->DirectionalLight->color, light);

  // Applied on top of Preset_4 without a reset in between, as a game switching presets would do.
  w.graphics->ChangePreset(GraphicsPresetsEnum::Preset_6);
  EXPECT_EQ(w.graphics->MainCamera->backgroundColor, glm::vec4(0, 0, 1, 1));
  Platform::Light& sun = *w.graphics->DirectionalLight;
  EXPECT_EQ(sun.color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(sun.intensity, 2);
  EXPECT_TRUE(sun.shadows);
  EXPECT_NEAR(sun.transform().eulerAngles().y, 90, 1e-3);
}

// Preset_5 has no entry, so there is one error and the ambient colour stays at its default.
// Preset_6 without camera and light gives two errors, yet its ambient override must still arrive
// as 0.2 grey: one failed part does not stop the others.
TEST(GraphicsPresets, MissingPiecesAreReportedAndTheRestApplied) {
  struct Case {
    bool cameraAndLight;
    GraphicsPresetsEnum preset;
    std::vector<std::string> errors;
    glm::vec4 ambient;
  };
  const glm::vec4 untouched = RenderSettings{}.ambientColor;
  const Case cases[] = {
      {true, GraphicsPresetsEnum::Preset_5, {"No graphics settings found for Preset_5 preset"}, untouched},
      {false, GraphicsPresetsEnum::Preset_6,
       {"Overriding camera settings failed: No camera specified for GraphicsManager",
        "Overriding directional light settings failed: No light source specified for GraphicsManager"},
       glm::vec4(0.2f, 0.2f, 0.2f, 1)},
  };
  for (const Case& c : cases) {
    PresetWorld w(c.cameraAndLight);
    LogCapture log;
    w.graphics->ChangePreset(c.preset);
    // The total is checked along with each text, so an additional, unexpected error fails the test
    // too.
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(c.errors.size()));
    for (const std::string& e : c.errors) EXPECT_EQ(log.Count(LogLevel::Error, e), 1) << e;
    EXPECT_EQ(RenderSettings::Current().ambientColor, c.ambient);
  }
}

// A coin (a trigger under its coin object), or a level-end trigger, and a player box that
// moves into it.
struct PickupWorld {
  // Leaving out `endTriggerFailed` builds a coin; giving it builds a level end whose outcome is
  // its value. The player starts at x = 5, away from the trigger at the origin, and one tick runs
  // with them apart, so that the later move is a real entry.
  explicit PickupWorld(bool playerTag, std::optional<bool> endTriggerFailed = std::nullopt) {
    manager = &world.Boot();
    coin = &SceneObject::Create("Coin", world.engine.activeScene());
    SceneObject& trigger = SceneObject::Create("Trigger", *coin);
    auto& box = trigger.AddComponent<Platform::BoxCollider>();
    box.SetIsTrigger(true);
    // This asks whether a value was given, not what it is: `false` still builds a level end, one
    // that is won.
    if (endTriggerFailed) trigger.AddComponent<GameEndHelper>().isFailed = *endTriggerFailed;
    else item = &trigger.AddComponent<CollectibleItemTrigger>();
    player = &SceneObject::Create("Player", world.engine.activeScene());
    if (playerTag) player->SetTag(PlayerController::PLAYER_TAG);
    player->transform().SetPosition({5, 0, 0});
    player->AddComponent<Platform::BoxCollider>();
    player->AddComponent<Platform::Rigidbody>().SetIsKinematic(true);
    world.engine.Tick(0.02);
  }
  // Puts the player on the trigger and runs two ticks before the caller looks at the result. For a
  // second entry the caller has to move the player away and tick first.
  void Touch() {
    player->transform().SetPosition({0, 0, 0});
    world.engine.Tick(0.02);
    world.engine.Tick(0.02);
  }
  // The two coin values differ, so the collected amount shows which kind was counted.
  GameWorld world{R"("CoinsForSmallCoin": 2, "CoinsForBigCoin": 20)"};
  GameManager* manager = nullptr;
  SceneObject* coin = nullptr;
  SceneObject* player = nullptr;
  // Stays null when the world was built with a level end, so only the coin tests may use it.
  CollectibleItemTrigger* item = nullptr;
};

// Touching and counting are separate outcomes. An untagged object leaves the coin in place and
// earns nothing, while the player outside a played level makes the coin vanish but still earns 0.
TEST(Pickups, ACoinGoesToThePlayerOnlyWhileALevelIsPlayed) {
  struct Case {
    const char* name;
    bool playerTag;
    bool playing;
    bool big;
    int coins;
    bool coinLeft;
  };
  const Case cases[] = {
      {"small coin", true, true, false, 2, false},
      {"big coin", true, true, true, 20, false},
      {"touched by something else", false, true, true, 0, true},
      {"after the level ended", true, false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickupWorld w(c.playerTag);
    w.item->isBigItem = c.big;
    // Without this call no level is being played, which is how the last case gets its state; no
    // level is actually finished there.
    if (c.playing) w.manager->StartGame();
    w.Touch();
    EXPECT_EQ(w.manager->CurrentCoinsCollected, c.coins);
    // The trigger sits on a child, so this checks that the pickup switches off the whole coin
    // object above it.
    EXPECT_EQ(w.coin->activeSelf(), c.coinLeft);
  }
}

// The level number starts at 1: a win moves it to 2, a failure leaves it. Counting the second
// entry of a won level as another win would show as 3.
TEST(Pickups, TheEndTriggerEndsTheLevelOnceForThePlayer) {
  for (bool failed : {false, true}) {
    PickupWorld w(true, failed);
    w.manager->StartGame();
    w.Touch();
    EXPECT_TRUE(w.manager->GameOver);
    EXPECT_EQ(w.manager->CurrentLevel, failed ? 1 : 2) << (failed ? "failure" : "win");
    // The tick away from the trigger lets the contact end; without it the next Touch would be no
    // new entry.
    w.player->transform().SetPosition({5, 0, 0});
    w.world.engine.Tick(0.02);
    w.Touch();  // a second entry ends nothing more
    EXPECT_EQ(w.manager->CurrentLevel, failed ? 1 : 2);
  }
}

TEST(StartArea, APointerGoingDownRaisesTheEvent) {
  GameWorld world;
  world.engine.SetScreenSize({540, 960});
  SceneObject& canvas = SceneObject::Create("Canvas", world.engine.activeScene());
  canvas.AddComponent<Platform::UI::Canvas>();
  SceneObject& area = SceneObject::Create("Start Area", canvas);
  auto& rect = area.AddComponent<Platform::UI::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the area over the whole canvas, so the
  // press at (270, 480), the middle of the 540 by 960 screen, lands on it.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  // Fully transparent: the area has to take presses without being seen.
  area.AddComponent<Platform::UI::Image>().color = {0, 0, 0, 0};
  int pressed = 0;
  area.AddComponent<GameStartHelper>().OnPressedEvent.AddListener([&] { ++pressed; });
  world.engine.Tick(kFrame);
  world.engine.input().Inject({0, Platform::PointerEventKind::Down, {270, 480}});
  world.engine.Tick(kFrame);
  EXPECT_EQ(pressed, 1) << "on the press, before the release";
  world.engine.input().Inject({0, Platform::PointerEventKind::Up, {270, 480}});
  world.engine.Tick(kFrame);
  EXPECT_EQ(pressed, 1);
}

// The camera keeps its starting offset along the followed axis and its own coordinate on the
// others. With the player moved by (1, 2, 3), `All` turns (0, 5, -10) into (1, 7, -7), while `Y`
// changes only the height, to 7.
TEST(FollowCamera, FollowsThePlayerAlongItsAxisWhileALevelIsPlayed) {
  struct Case {
    CameraAxis axis;
    glm::vec3 expected;  // camera at (0, 5, -10), player from (0,0,0) to (1, 2, 3)
  };
  const Case cases[] = {{CameraAxis::All, {1, 7, -7}},
                        {CameraAxis::X, {1, 5, -10}},
                        {CameraAxis::Y, {0, 7, -10}},
                        {CameraAxis::Z, {0, 5, -7}}};
  for (const Case& c : cases) {
    GameWorld world;
    GameManager& manager = world.Boot();
    SceneObject& player = SceneObject::Create("Player", world.engine.activeScene());
    player.SetTag(PlayerController::PLAYER_TAG);
    SceneObject& cam = SceneObject::Create("Camera", world.engine.activeScene());
    cam.transform().SetPosition({0, 5, -10});
    CameraController& follow = cam.AddComponent<CameraController>();
    follow.FollowAxis = c.axis;
    // Called while the player is still at the origin, since the expected positions are measured
    // from this arrangement; moving the player first would change the offset.
    follow.InitializeCamera();
    player.transform().SetPosition({1, 2, 3});
    world.engine.Tick(kFrame);
    EXPECT_EQ(cam.transform().position(), glm::vec3(0, 5, -10)) << "no level is played";
    manager.StartGame();
    world.engine.Tick(kFrame);
    EXPECT_EQ(cam.transform().position(), c.expected) << static_cast<int>(c.axis);
    // Checked without another tick, because the level is still on and the next frame would follow
    // the player again.
    follow.ResetCameraPosition();
    EXPECT_EQ(cam.transform().position(), glm::vec3(0, 5, -10));
  }
}

TEST(Shuffle, KeepsTheElementsAndALoneOneDrawsNothing) {
  Platform::Engine engine;
  // A copy of the shared generator in its present state. Both yield the same next number only if
  // the shuffle of a single element took none in between.
  Platform::RandomGenerator before = ListShuffler::rng();
  std::vector<int> one{7};
  ListShuffler::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_EQ(ListShuffler::rng().NextU64(), before.NextU64()) << "a number was drawn";

  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> shuffled = many;
  bool moved = false;
  // A fair shuffle of eight elements can return the original order, once in 40320 times, so up to
  // five tries are allowed before the test calls the list unmoved.
  for (int i = 0; i < 5 && !moved; ++i) {
    ListShuffler::Shuffle(shuffled);
    moved = shuffled != many;
  }
  EXPECT_TRUE(moved);
  // `many` is in ascending order, so sorting must give it back exactly; a lost or doubled element
  // would show.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, many);
}

}  // namespace
}  // namespace game_test

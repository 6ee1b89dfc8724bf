/*
 * Builds a small camera rig in code and checks the shake controller and the blend handler against
 * it. The controller passes impulses to a source, the listener on the virtual camera picks them
 * up, and the brain carries the result to the main camera, so the tests measure a shake as the
 * distance between the two cameras. Noise takes another path: the controller sets a profile and
 * gains on a component of the virtual camera. The blend tests use the same brain and count how
 * often the static finished event is raised.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "effects/bws_impulse_preset.h"
#include "effects/bws_noise_preset.h"
#include "effects/camera_blend_finished_handler.h"
#include "effects/effects_frame.h"
#include "effects/impulse_shake_camera_controller.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/impulse_listener.h"
#include "platform/camera/impulse_source.h"
#include "platform/camera/multi_channel_noise.h"
#include "platform/camera/virtual_camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/assets.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::AssetRef;
using Platform::Assets;
using Platform::CameraBrain;
using Platform::Engine;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;


// The level camera as the main scene wires it: a main camera with a brain, a virtual camera
// with an impulse listener, an impulse source, and the controller with the shipped presets.
class ImpulseRig : public ::testing::Test {
 protected:
  void SetUp() override { Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR); }
  void TearDown() override { Platform::Resources::SetRoot("assets"); }

  // The members below are built in the order they are declared, and each object is created in this
  // engine's scene, so the engine has to stay first and each object has to come before its
  // components.
  Engine engine;
  SceneObject& cameraObject = SceneObject::Create("Main Camera", engine.activeScene());
  Platform::Camera& camera = cameraObject.AddComponent<Platform::Camera>();
  CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();
  SceneObject& vcamObject = SceneObject::Create("Level Camera", engine.activeScene());
  Platform::VirtualCamera& vcam = vcamObject.AddComponent<Platform::VirtualCamera>();
  Platform::ImpulseListener& listener = vcamObject.AddComponent<Platform::ImpulseListener>();
  SceneObject& sourceObject = SceneObject::Create("Impulse", engine.activeScene());
  Platform::ImpulseSource& source = sourceObject.AddComponent<Platform::ImpulseSource>();

  ImpulseShakeCameraController& MakeController(bool withCamera = true, bool withSource = true) {
    SceneObject& o = SceneObject::Create("Shake", engine.activeScene());
    // The object is inactive while its fields are filled and is switched on last, so the
    // controller starts with its camera, source and presets already in place.
    o.SetActive(false);
    auto& c = o.AddComponent<ImpulseShakeCameraController>();
    if (withCamera) c.VirtualCamera = &vcam;
    if (withSource) c.ImpulseSource = &source;
    c.ImpulseListener = &listener;
    c.DefaultNoisePreset = AssetRef<BwsNoisePreset>("config/camera/noise_default");
    c.DefaultImpulsePreset = AssetRef<BwsImpulsePreset>("config/camera/impulse_default");
    o.SetActive(true);
    return c;
  }
  void Frames(int n) { engine.Run(n, kFrame); }
  // The main camera follows the virtual one, so their distance is zero at rest and shows only what
  // impulse or noise adds.
  float Offset() const { return glm::length(cameraObject.transform().position() - vcamObject.transform().position()); }
};

TEST_F(ImpulseRig, ImpulseMovesTheListeningCameraAndDecaysToRest) {
  vcamObject.transform().SetPosition({0, 2, -5});
  auto& shake = MakeController();
  // One frame lets the controller apply its default preset and lets the brain move the main camera
  // onto the virtual one. Before that the distance would be that of the start positions.
  Frames(1);
  ASSERT_EQ(Offset(), 0.0f);
  // Read from the shipped preset, so tuning the duration there does not break the test.
  const float duration = Assets::Load<BwsImpulsePreset>("config/camera/impulse_default")->ImpulseDefinition.ImpulseDuration;
  ASSERT_EQ(source.Definition.ImpulseDuration, duration) << "the default impulse preset is applied at start";

  struct Row {
    const char* what;
    std::function<void()> fire;
    float strength;  // relative to the default strength
  };
  const Row rows[] = {
      {"the level-complete step", [&] { shake.GenerateImpulse(0.3f); }, 0.3f},
      {"the grinder touch", [&] { shake.GenerateImpulse(0.01f); }, 0.01f},
      {"the key pick-up (default strength)", [&] { shake.GenerateImpulse(); }, 1.0f},
  };
  float unitPeak = -1;
  for (const Row& r : rows) {
    r.fire();
    float peak = 0;
    // The whole impulse and three frames more: a duration of 0.5 s gives 30 + 3 = 33 frames. The
    // row must end at rest, both for its own check and because leftover movement would add to the
    // next row's peak.
    const int frames = static_cast<int>(duration / kFrame) + 3;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      peak = std::max(peak, Offset());
    }
    EXPECT_GT(peak, 0.0f) << r.what;
    // Exactly zero, with no tolerance: an impulse that has ended must add nothing at all.
    EXPECT_EQ(Offset(), 0.0f) << r.what << ": back exactly at rest";
    // The first row sets the peak for strength 1. If strength 0.3 peaked at 0.06, the unit peak
    // would be 0.2, and the row with strength 0.01 would have to peak at 0.002, give or take 5
    // percent.
    if (unitPeak < 0) unitPeak = peak / r.strength;
    EXPECT_NEAR(peak / r.strength, unitPeak, unitPeak * 0.05f) << r.what << ": the strength scales the shake";
  }
}

TEST_F(ImpulseRig, NoiseSwitchesOnAndOffFromPresets) {
  auto& shake = MakeController();
  EXPECT_EQ(vcam.noise(), nullptr) << "the noise component is added on the first frame";
  Frames(1);
  Platform::MultiChannelNoise* noise = vcam.noise();
  ASSERT_NE(noise, nullptr);
  auto soft = Assets::Load<BwsNoisePreset>("config/camera/noise_default");
  auto strong = Assets::Load<BwsNoisePreset>("config/camera/noise_strong");
  ASSERT_TRUE(soft && strong);

  struct Row {
    const char* what;
    std::function<void()> act;
    std::shared_ptr<Platform::NoiseProfile> profile;
    float amplitudeGain, frequencyGain;
  };
  // The rows are steps of one sequence on the same controller, and each expects what the earlier
  // ones left behind. For example, switching off keeps the amplitude 2.5 set one row before, so
  // rows can't be reordered or dropped alone.
  const Row rows[] = {
      {"off until switched on", [] {}, nullptr, 1, 1},
      {"the default preset", [&] { shake.EnabledNoise(); }, soft->Settings, 5, 10},
      {"a preset chosen waits for EnabledNoise", [&] { shake.ChangePresetNoise(strong); }, soft->Settings, 5, 10},
      {"then applies", [&] { shake.EnabledNoise(); }, strong->Settings, strong->AmplitudeGain, strong->FrequencyGain},
      {"the amplitude alone", [&] { shake.ChangeNoiseAmplitude(2.5f); }, strong->Settings, 2.5f, strong->FrequencyGain},
      {"off keeps the gains", [&] { shake.DisabledNoise(); }, nullptr, 2.5f, strong->FrequencyGain},
      {"back to the default", [&] { shake.SetDefaultPresetNoise(); shake.EnabledNoise(); }, soft->Settings, 5, 10},
      {"no preset changes nothing", [&] { shake.ChangePresetNoise(nullptr); shake.DisabledNoise(); shake.EnabledNoise(); },
       nullptr, 5, 10},
  };
  // In the last row the preset is null: DisabledNoise clears the profile, and EnabledNoise then
  // has nothing to apply, so the profile stays null and the gains keep the default preset's 5 and
  // 10.
  for (const Row& r : rows) {
    r.act();
    // The sway reaches the main camera only when the brain updates, so a frame has to pass before
    // the offset is read.
    Frames(1);
    EXPECT_EQ(noise->noiseProfile(), r.profile) << r.what;
    EXPECT_EQ(noise->AmplitudeGain, r.amplitudeGain) << r.what;
    EXPECT_EQ(noise->FrequencyGain, r.frequencyGain) << r.what;
    // Compares two yes-or-no answers, so it fails both when the camera stands still with a profile
    // and when it moves without one.
    EXPECT_EQ(Offset() > 0.0f, r.profile != nullptr) << r.what << ": the camera sways only with a profile";
  }
}

TEST_F(ImpulseRig, ChosenImpulsePresetIsCopiedIntoTheSource) {
  auto& shake = MakeController();
  Frames(1);
  BwsImpulsePreset custom;
  custom.ImpulseDefinition.Shape = Platform::ImpulseShape::Explosion;
  custom.ImpulseDefinition.ImpulseDuration = 0.7f;
  // The source is checked with no frame in between: the definition has to be copied during the
  // call, not on the next update.
  shake.ChangePresetImpulse(std::make_shared<BwsImpulsePreset>(custom));
  EXPECT_EQ(source.Definition.Shape, Platform::ImpulseShape::Explosion);
  EXPECT_EQ(source.Definition.ImpulseDuration, 0.7f);
  // A null preset is accepted and ignored, so the 0.7 s of the custom preset must still be there.
  shake.ChangePresetImpulse(nullptr);
  EXPECT_EQ(source.Definition.ImpulseDuration, 0.7f) << "no preset leaves the source's definition";
}

TEST_F(ImpulseRig, MissingCameraOrSourceIsReportedOnceAndNothingBreaks) {
  struct Row {
    const char* what;
    bool camera, source;
    const char* message;
  };
  const Row rows[] = {
      {"no virtual camera", false, true, "ImpulseShakeCameraController on Shake: no VirtualCamera set"},
      {"no impulse source", true, false, "ImpulseShakeCameraController on Shake: no ImpulseSource set"},
  };
  for (const Row& r : rows) {
    // Each row has its own engine and log capture, so an error counted for one row can't come from
    // the other or from the fixture's rig.
    Engine local;
    LogCapture log;
    SceneObject& v = SceneObject::Create("Level Camera", local.activeScene());
    auto& cam = v.AddComponent<Platform::VirtualCamera>();
    auto& src = SceneObject::Create("Impulse", local.activeScene()).AddComponent<Platform::ImpulseSource>();
    SceneObject& o = SceneObject::Create("Shake", local.activeScene());
    o.SetActive(false);
    auto& c = o.AddComponent<ImpulseShakeCameraController>();
    if (r.camera) c.VirtualCamera = &cam;
    if (r.source) c.ImpulseSource = &src;
    c.DefaultNoisePreset = AssetRef<BwsNoisePreset>("config/camera/noise_default");
    c.DefaultImpulsePreset = AssetRef<BwsImpulsePreset>("config/camera/impulse_default");
    o.SetActive(true);
    local.Run(1, kFrame);
    // Fifteen calls in all, across three frames, each of which could log the missing reference
    // again. The error count has to stay at one.
    for (int i = 0; i < 3; ++i) {
      c.GenerateImpulse(0.3f);
      c.GenerateImpulse();
      c.EnabledNoise();
      c.ChangeNoiseAmplitude(3);
      c.DisabledNoise();
      local.Run(1, kFrame);
    }
    // The first count proves the right message came exactly once, the second that no other error
    // came with it.
    EXPECT_EQ(log.Count(LogLevel::Error, r.message), 1) << r.what;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << r.what;
  }
}

// A brain blending from camera A to camera B in one second, and the handler on its object.
TEST_F(ImpulseRig, BlendFinishedIsRaisedOnceWhenTheBlendToItsCameraEnds) {
  brain.DefaultBlend = {Platform::BlendStyle::EaseInOut, 1.0f};
  SceneObject& bObject = SceneObject::Create("Grid Camera", engine.activeScene());
  // Kept inactive so that the brain first settles on the level camera; otherwise there would be no
  // blend to wait for.
  bObject.SetActive(false);
  auto& b = bObject.AddComponent<Platform::VirtualCamera>();
  b.Priority = 20;
  auto& handler = cameraObject.AddComponent<CameraBlendFinishedHandler>();
  EXPECT_FALSE(handler.enabled()) << "idle until asked";
  int raised = 0;
  // The event is static and the listener holds a reference to a local counter, so it has to be
  // removed before the test returns. Otherwise a later raise would write to a variable that is
  // gone.
  auto token = CameraBlendFinishedHandler::OnBlendFinished.AddListener([&] { ++raised; });
  Frames(2);

  // Activating the camera with priority 20 makes the brain start blending to it. SwitchCamera
  // tells the handler which camera to wait for and enables it.
  bObject.SetActive(true);
  handler.SwitchCamera(&b);
  int framesToRaise = 0;
  while (raised == 0 && framesToRaise < 200) {
    Frames(1);
    ++framesToRaise;
    // Covers the first 54 frames, which are 0.9 s of the one-second blend. The limit of 200 in the
    // loop ends the wait if the event never comes.
    if (framesToRaise < 55) {
      EXPECT_EQ(raised, 0) << "not while blending, frame " << framesToRaise;
    }
  }
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_TRUE(brain.IsLive(b));
  // One second is 60 frames, and the tolerance of 2.5 frames accepts 58 to 62.
  EXPECT_NEAR(framesToRaise * kFrame, 1.0, 2.5 * kFrame) << "raised when the one-second blend ends";
  EXPECT_FALSE(handler.enabled());
  Frames(30);
  EXPECT_EQ(raised, 1) << "once";

  // Awaiting a camera that is not live waits without raising.
  SceneObject& cObject = SceneObject::Create("Idle Camera", engine.activeScene());
  auto& c = cObject.AddComponent<Platform::VirtualCamera>();
  // Below the priority 20 of the live camera, so the brain does not switch to this one. The
  // handler must stay enabled and silent instead of taking the finished blend for its own.
  c.Priority = 1;
  handler.SwitchCamera(&c);
  Frames(30);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(handler.enabled());
  CameraBlendFinishedHandler::OnBlendFinished.RemoveListener(token);
}

TEST_F(ImpulseRig, BlendHandlerWithoutABrainGoesIdleWithoutRaising) {
  SceneObject& o = SceneObject::Create("No Brain", engine.activeScene());
  auto& handler = o.AddComponent<CameraBlendFinishedHandler>();
  int raised = 0;
  auto token = CameraBlendFinishedHandler::OnBlendFinished.AddListener([&] { ++raised; });
  // The rig does have a brain, but on another object. The handler looks only at its own, finds
  // none and must switch itself off, or it would wait for ever.
  handler.SwitchCamera(&vcam);
  Frames(3);
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(handler.enabled());
  CameraBlendFinishedHandler::OnBlendFinished.RemoveListener(token);
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

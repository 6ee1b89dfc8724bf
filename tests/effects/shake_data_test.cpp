/*
 * Checks that the shipped shake, noise and impulse presets and a sample scene read without a
 * problem, that a broken record is reported without spoiling the preset it fills, and that the
 * sample really moves its objects. The reading tests join the problem list into text and compare
 * it with the empty string, so a failure prints the problems themselves. The asset root is shared
 * state: the fixture points it at the shipped data before each of its tests and at "assets"
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/bws_impulse_preset.h"
#include "effects/bws_noise_preset.h"
#include "effects/shake_preset.h"
#include "platform/engine.h"
#include "platform/resources/assets.h"
#include "platform/resources/record_reader.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"
#include "platform/resources/instantiate.h"

namespace Brightwick::Casual::SDK {
namespace {

using nlohmann::json;
using Platform::Assets;
using Platform::CollectingFieldContext;
using Platform::DataProblem;
using Platform::Resources;

class ShippedShakeData : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoot(YEWFIELD_ASSETS_DIR); }
  void TearDown() override { Resources::SetRoot("assets"); }
};

std::string Joined(const std::vector<DataProblem>& problems) {
  std::string out;
  for (const DataProblem& p : problems) out += p.ToString() + "\n";
  return out;
}

TEST_F(ShippedShakeData, PresetsAndTheSampleReadCleanly) {
  for (const char* path : {"config/camera/shake_fail", "config/camera/shake_increment", "config/camera/shake_target_object",
                           "config/camera/shake_long"}) {
    EXPECT_EQ(Joined(Assets::Check<ShakePreset>(path)), "") << path;
    EXPECT_NE(Assets::Load<ShakePreset>(path), nullptr) << path;
  }
  for (const char* path : {"config/camera/noise_default", "config/camera/noise_strong"}) {
    EXPECT_EQ(Joined(Assets::Check<BwsNoisePreset>(path)), "") << path;
    auto preset = Assets::Load<BwsNoisePreset>(path);
    // Ends the test on a null preset, since the next line reads through the pointer.
    ASSERT_NE(preset, nullptr) << path;
    EXPECT_NE(preset->Settings, nullptr) << path;
  }
  EXPECT_EQ(Joined(Assets::Check<BwsImpulsePreset>("config/camera/impulse_default")), "");
  Platform::Engine engine;  // building meshes needs one
  EXPECT_EQ(Joined(Platform::Validate("samples/shake_sample")), "");
}

TEST(ShakePresetRecord, BrokenValuesGiveOneMessageEachAndKeepTheirDefaults) {
  struct Row {
    json input;
    std::string message;
  };
  const Row rows[] = {
      {{{"target", "Sideways"}}, "/target"},
      {{{"duration", -1}}, "/duration"},
      {{{"amplitude", "big"}}, "/amplitude"},
      {{{"blendOverLifetime", {{"keys", {{{"time", 0.5}}, {{"time", 0.1}}}}}}}, "/blendOverLifetime/keys/1"},
  };
  // Each row gets its own preset and context, so one row's problems and values can't reach the
  // next.
  for (const Row& r : rows) {
    ShakePreset preset;
    CollectingFieldContext ctx("inline.json", true);
    Platform::ReadRecord(r.input, ctx, preset, true);
    ASSERT_EQ(ctx.problems.size(), 1u) << r.input.dump() << "\n" << Joined(ctx.problems);
    EXPECT_NE(ctx.problems[0].ToString().find(r.message), std::string::npos) << ctx.problems[0].ToString();
    // Both fields are checked in every row: a rejected value isn't stored (-1 leaves duration at
    // 1), and a bad amplitude or curve leaves these two alone.
    EXPECT_EQ(preset.duration, 1.0f);
    EXPECT_EQ(preset.target, ShakePreset::Target::Position);
  }
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

namespace Brightwick::Casual::SDK {
namespace {

// The sandbox wired only by its template: its beat fires the increment shake and an impulse,
// and the noise is switched on at start.
TEST_F(ShippedShakeData, SampleShakesTheTombAndTheCameraThroughItsTemplateWiring) {
  Platform::Engine engine;
  Platform::SceneObject* made = Platform::Instantiate("samples/shake_sample");
  ASSERT_NE(made, nullptr);
  Platform::SceneObject* shaken = made->Find("Shaken");
  Platform::SceneObject* camera = made->Find("Shake Camera");
  Platform::SceneObject* vcam = made->Find("Shake VCam");
  ASSERT_TRUE(shaken && camera && vcam);
  int tombMoved = 0, cameraOff = 0;
  // Sixty frames make 1 s, which is two beats. Shaking for 0.4 s of each gives about 2 * 24 = 48
  // frames off rest; the bounds of 41 to 55 leave room for where the beats fall.
  for (int i = 0; i < 60; ++i) {
    engine.Run(1, 1.0 / 60.0);
    tombMoved += glm::length(shaken->transform().localPosition()) > 0.0f;
    cameraOff += camera->transform().position() != vcam->transform().position();
  }
  // The increment lasts 0.4 s of each 0.5 s beat and leaves the tomb at rest in between.
  EXPECT_GT(tombMoved, 40);
  EXPECT_LT(tombMoved, 56);
  // The noise has no pause between beats, so the camera must differ from its virtual camera in
  // every frame.
  EXPECT_EQ(cameraOff, 60);
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

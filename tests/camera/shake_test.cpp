/*
 * Checks the two sources of camera shake, continuous noise and one-off impulses, by comparing the
 * shown camera with the resting pose of its virtual camera. Frames carry the shake from the noise
 * component or the impulse listener through to the camera object, and the difference between the
 * two poses is what the tests measure. Rest means exact equality, so a leftover offset, however
 * small, fails. The JSON tests go through the registered fields, as data loading would, and expect
 * a FieldError for malformed input.
 */
#include <gtest/gtest.h>

#include "camera/camera_rig.h"
#include "platform/camera/impulse_listener.h"
#include "platform/camera/impulse_manager.h"
#include "platform/camera/impulse_source.h"
#include "platform/camera/multi_channel_noise.h"

namespace Platform {
namespace {

// Each pair is an amplitude and a frequency. Position X sums two channels, Y has one and Z none,
// while rotation has a channel on Z alone; the bounds in the noise test depend on these numbers.
std::shared_ptr<NoiseProfile> HandheldProfile() {
  auto p = std::make_shared<NoiseProfile>();
  p->Position[0] = {{0.2f, 1.0f}, {0.05f, 3.7f}};
  p->Position[1] = {{0.1f, 0.8f}};
  p->Rotation[2] = {{2.0f, 0.5f}};
  return p;
}

// The noise and the listener sit on the virtual camera's object, while the source has an object of
// its own. Declaration order matters: level must exist before the members that are built from it.
class ShakeTest : public testing::CameraRig {
 protected:
  VirtualCamera& level = AddVirtual("Level", {1, 2, -5});
  MultiChannelNoise& noise = level.GetOrAddNoise();
  ImpulseListener& listener = level.gameObject().AddComponent<ImpulseListener>();
  ImpulseSource& source = SceneObject::Create("Shaker", engine.activeScene()).AddComponent<ImpulseSource>();
  // A turned pose makes the camera's own axes differ from the world's, so an offset applied in the
  // wrong space shows up.
  void SetUp() override { level.transform().SetEulerAngles({15, 30, 0}); }

  bool AtRest() const {
    return cameraObject.transform().position() == level.transform().position() &&
           cameraObject.transform().rotation() == level.transform().rotation();
  }
};

TEST_F(ShakeTest, ClearedProfileMeansExactlyNoOffset) {
  noise.AmplitudeGain = 5;
  noise.FrequencyGain = 10;
  noise.SetNoiseProfile(HandheldProfile());
  Frames(10);
  // Proves the noise was moving the camera, so that the rest seen after clearing means something.
  EXPECT_FALSE(AtRest());
  noise.ClearNoiseProfile();
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_TRUE(AtRest()) << "frame " << i;
  }
  EXPECT_EQ(noise.AmplitudeGain, 5.0f);  // the gains stay for the next profile
}

TEST_F(ShakeTest, NoiseStaysWithinItsAmplitudeAndRepeatsExactly) {
  noise.AmplitudeGain = 2;
  noise.SetNoiseProfile(HandheldProfile());
  std::vector<glm::vec3> offsets;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    // Undoes the virtual camera's rotation, because the bounds below hold on its own axes. With
    // gain 2 they come to 0.25 on X and 0.1 on Y.
    glm::vec3 local = glm::inverse(level.transform().rotation()) *
                      (cameraObject.transform().position() - level.transform().position());
    // Each axis: at most half the peak-to-peak sum of its channels, times the gain.
    ASSERT_LE(std::abs(local.x), (0.2f + 0.05f) * 0.5f * 2 + 1e-5f);
    ASSERT_LE(std::abs(local.y), 0.1f * 0.5f * 2 + 1e-5f);
    // The profile has no Z position channel, so only rounding may remain.
    ASSERT_NEAR(local.z, 0.0f, 1e-5f);
    offsets.push_back(local);
  }
  float spread = 0;
  for (const glm::vec3& o : offsets) spread = std::max(spread, std::abs(o.x));
  EXPECT_GT(spread, 0.05f);  // it does move

  // The same noise clock gives the same offsets: the shake is a function of time alone.
  MultiChannelNoise& other = AddVirtual("Other", {0, 0, 0}, 0).GetOrAddNoise();
  other.AmplitudeGain = 2;
  other.SetNoiseProfile(HandheldProfile());
  glm::vec3 p0, r0, p1, r1;
  // One large step from a fresh clock must reach the same offsets as the 300 small steps behind
  // noise, which rules out any state kept from frame to frame.
  other.Advance(noise.noiseTime());
  other.Offset(p0, r0);
  noise.Offset(p1, r1);
  EXPECT_EQ(p0, p1);
  EXPECT_EQ(r0, r1);
}

TEST_F(ShakeTest, ProfileReadFromJsonAndRefusedWhenMalformed) {
  NullFieldContext ctx;
  const FieldInfo* field = TypeRegistry::Instance().Find("MultiChannelNoise")->FindField("NoiseProfile");
  // Axis names become indexes: "Y" fills Position[1]. The innermost braces make a list holding one
  // channel object.
  field->set(noise, {{"Position", {{"Y", {{{"Amplitude", 0.3}, {"Frequency", 2}}}}}}}, ctx);
  ASSERT_TRUE(noise.noiseProfile());
  ASSERT_EQ(noise.noiseProfile()->Position[1].size(), 1u);
  EXPECT_FLOAT_EQ(noise.noiseProfile()->Position[1][0].Amplitude, 0.3f);
  field->set(noise, nullptr, ctx);
  EXPECT_FALSE(noise.noiseProfile());
  // Three ways to be malformed, at three depths: an axis that does not exist, a misspelt channel
  // key and an unknown key at the top.
  EXPECT_THROW(field->set(noise, {{"Position", {{"W", nlohmann::json::array()}}}}, ctx), FieldError);
  EXPECT_THROW(field->set(noise, {{"Rotation", {{"X", {{{"Amp", 1}}}}}}}, ctx), FieldError);
  EXPECT_THROW(field->set(noise, {{"Shake", {}}}, ctx), FieldError);
}

TEST_F(ShakeTest, ImpulseShakesAlongItsVelocityThenComesExactlyToRest) {
  source.Definition.ImpulseDuration = 0.5f;
  Frames(1);
  ASSERT_TRUE(AtRest());
  source.GenerateImpulse(0.3f);
  float lowest = 0;
  int frames = 0;
  // The limit of 100 frames turns an impulse that never ends into a failed count instead of an
  // endless loop.
  while (engine.System<ImpulseManager>().activeCount() > 0 && frames < 100) {
    Frames(1);
    ++frames;
    glm::vec3 d = cameraObject.transform().position() - level.transform().position();
    EXPECT_NEAR(d.x, 0, 1e-6f);
    EXPECT_LE(d.y, 1e-6f);  // the default velocity points down
    lowest = std::min(lowest, d.y);
  }
  EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames a second
  EXPECT_NEAR(lowest, -0.3f, 1e-3f);  // a Bump peaks at full strength mid-way
  EXPECT_TRUE(AtRest());
  Frames(5);
  EXPECT_TRUE(AtRest());
}

TEST_F(ShakeTest, EveryShapeStartsAndEndsAtZero) {
  const ImpulseShape shapes[] = {ImpulseShape::Recoil, ImpulseShape::Bump, ImpulseShape::Explosion, ImpulseShape::Rumble,
                                 ImpulseShape::Custom};
  for (ImpulseShape shape : shapes) {
    ImpulseDefinition d;
    d.Shape = shape;
    d.ImpulseDuration = 0.4f;
    // The curve's last value is 0.5, so the zero expected at 0.4 s has to come from the duration
    // cutting the shape off.
    d.CustomImpulseShape = {{0, 0}, {0.3f, 1}, {1, 0.5f}};  // does not return to 0 by itself
    float peak = 0;
    // Samples run from 0.01 to 0.39 s, strictly inside the 0.4 s duration, so the peak leaves out
    // both ends.
    for (int i = 1; i < 40; ++i) peak = std::max(peak, std::abs(d.Value(i * 0.01, 17.0f)));
    EXPECT_EQ(d.Value(0.0, 17.0f), 0.0f) << EnumName(shape);
    EXPECT_GT(peak, 0.2f) << EnumName(shape);
    EXPECT_EQ(d.Value(0.4, 17.0f), 0.0f) << EnumName(shape);
    EXPECT_EQ(d.Value(3.0, 17.0f), 0.0f) << EnumName(shape);
    EXPECT_EQ(d.Value(-0.1, 17.0f), 0.0f) << EnumName(shape);
  }
}

TEST_F(ShakeTest, ListenerHearsOnlyItsChannelsAndRotatesWithRotationGain) {
  source.Definition.ImpulseChannel = 2;
  // Channels are compared as bits: 2 & 1 is 0, so nothing is heard. The later mask 2 | 4 is 6, and
  // 6 & 2 is not 0.
  listener.ChannelMask = 1;
  Frames(1);
  source.GenerateImpulse(1.0f);
  Frames(6);
  EXPECT_TRUE(AtRest());

  listener.ChannelMask = 2 | 4;
  listener.RotationGain = 10;
  // No new impulse is fired here; the one from before is still running and becomes audible once
  // the mask lets it through.
  Frames(1);
  EXPECT_FALSE(AtRest());
  // Pushed down, the camera nods down: its forward tips below where the pose looks.
  EXPECT_LT(cameraObject.transform().forward().y, level.transform().forward().y);
}

TEST_F(ShakeTest, ImpulsesFireByRegisteredMethodName) {
  Frames(1);
  EXPECT_EQ(source.gameObject().SendMessage("GenerateImpulse"), 1);
  EXPECT_EQ(source.gameObject().SendMessage("GenerateImpulseWithForce", 0.3), 1);
  EXPECT_EQ(engine.System<ImpulseManager>().activeCount(), 2);
  // Six frames are half of the 12 used in the formula below, so the sine is 1 and the expected
  // offset is the full -1.3.
  Frames(6);
  glm::vec3 d = cameraObject.transform().position() - level.transform().position();
  // Two Bumps of 1 and 0.3 at the same moment add up.
  EXPECT_NEAR(d.y, -1.3f * std::sin(3.14159265f * 6.0f / 12.0f), 1e-3f);
}

TEST_F(ShakeTest, RumbleRepeatsForTheSameSeed) {
  source.Definition.Shape = ImpulseShape::Rumble;
  source.Definition.ImpulseDuration = 0.5f;
  // Each run reseeds before firing and clears the impulses first. It reads 20 frames of a shake
  // lasting 30, so without Clear the last 10 would leak into the next run.
  auto run = [&](uint64_t seed) {
    engine.random().Seed(seed);
    engine.System<ImpulseManager>().Clear();
    source.GenerateImpulse(1.0f);
    std::vector<float> ys;
    for (int i = 0; i < 20; ++i) {
      Frames(1);
      ys.push_back(cameraObject.transform().position().y);
    }
    return ys;
  };
  auto a = run(5), b = run(5), c = run(6);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ShakeTest, DefinitionReadFromJsonAndRefusedWhenMalformed) {
  NullFieldContext ctx;
  const FieldInfo* field = TypeRegistry::Instance().Find("ImpulseSource")->FindField("ImpulseDefinition");
  // With a duration of one second, time equals the position on the curve. It climbs from 0 to 2 at
  // 0.5 and falls back to 0, so both 0.25 and 0.75 give 1.
  field->set(source, {{"ImpulseShape", "Custom"}, {"ImpulseDuration", 1.0}, {"CustomImpulseShape", {{0, 0}, {0.5, 2}, {1, 0}}}},
             ctx);
  EXPECT_EQ(source.Definition.Shape, ImpulseShape::Custom);
  EXPECT_FLOAT_EQ(source.Definition.Value(0.25), 1.0f);
  EXPECT_FLOAT_EQ(source.Definition.Value(0.5), 2.0f);
  auto written = FieldCodec<ImpulseDefinition>::Write(source.Definition);
  ImpulseDefinition back;
  FieldCodec<ImpulseDefinition>::Read(written, ctx, back);
  EXPECT_FLOAT_EQ(back.Value(0.75), 1.0f);

  EXPECT_THROW(field->set(source, {{"ImpulseShape", "Wobble"}}, ctx), FieldError);
  EXPECT_THROW(field->set(source, {{"Duration", 1}}, ctx), FieldError);
  EXPECT_THROW(field->set(source, {{"CustomImpulseShape", {1, 2}}}, ctx), FieldError);
}

}  // namespace
}  // namespace Platform

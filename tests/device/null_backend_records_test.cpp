/*
 * Brings up the null backend on an engine and reads back what its recorders noted: sounds played,
 * samples mixed, vibrations and opened addresses. Init puts the recorders into the engine's audio,
 * haptics and device systems, the tests act through the ordinary interfaces, and Shutdown takes
 * the recorders out again. Records carry the engine's clock, so the tests run some frames first to
 * move it off zero.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/backend.h"
#include "platform/device/device.h"
#include "platform/device/haptic_patterns.h"
#include "platform/engine.h"
#include "platform/null/null_services.h"
#include "platform/scene_object.h"

namespace Platform {
namespace {

// A headless run: the null backend installs its recorders and a test reads them back.
class NullBackendTest : public ::testing::Test {
 protected:
  Engine engine;
  // Declared after the engine, so it is destroyed first, while the engine it was initialised with
  // still exists.
  std::unique_ptr<Backend> backend = CreateNullBackend();
  void SetUp() override { ASSERT_TRUE(backend->Init(BackendConfig{}, engine)); }
  // Also runs after the test that has already called Shutdown, so a second Shutdown has to be
  // harmless.
  void TearDown() override { backend->Shutdown(); }

  template <class T, class S>
  T& Recorder(S* installed) {
    // The cast gives null both when nothing is installed and when something of another type is.
    // Throwing covers both cases, since an ASSERT cannot be used in a function that returns a
    // value, and gtest reports the exception as a failure.
    auto* recorder = dynamic_cast<T*>(installed);
    if (!recorder) throw std::logic_error("the null backend installed no recorder");
    return *recorder;
  }
};

TEST_F(NullBackendTest, RecordsEveryPlayWithClipSourceVolumeAndTime) {
  auto& audio = Recorder<NullAudioOutput>(engine.System<AudioSystem>().output());
  SceneObject& ui = SceneObject::Create("Ui", engine.activeScene());
  SceneObject& fx = SceneObject::Create("Effects", ui);
  AudioSource& source = fx.AddComponent<AudioSource>();
  source.volume = 0.8f;
  source.clip = ClipSynth::Make(SynthSound::Tap);
  engine.Run(2);
  source.Play();
  // Set after Play on purpose: the first record must keep the state at the moment of its call and
  // stay unmuted, while the one-shot that follows is marked muted.
  source.mute = true;
  source.PlayOneShot(ClipSynth::Make(SynthSound::Beep), 0.5f);

  ASSERT_EQ(audio.plays.size(), 2u);
  const AudioPlayRecord& play = audio.plays[0];
  EXPECT_EQ(play.clip, "synth/Tap");
  EXPECT_EQ(play.source, fx.Path());
  EXPECT_FLOAT_EQ(play.volume, 0.8f);
  EXPECT_FALSE(play.oneShot);
  EXPECT_FALSE(play.muted);
  EXPECT_DOUBLE_EQ(play.time, engine.clock().unscaledTime);
  EXPECT_EQ(play.frame, engine.clock().frameCount);
  const AudioPlayRecord& shot = audio.plays[1];
  EXPECT_EQ(shot.clip, "synth/Beep");
  // The one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(shot.volume, 0.4f);
  EXPECT_TRUE(shot.oneShot);
  EXPECT_TRUE(shot.muted) << "a muted play is still recorded, marked muted";

  engine.Run(1);
  // Two frames ran before any sound and one after, so silent frames are consumed as well.
  EXPECT_EQ(audio.framesWritten, 3u * 735u) << "headless sound is consumed at the frame's pace";
  EXPECT_TRUE(audio.samples.empty()) << "samples are kept only when asked";
}

TEST_F(NullBackendTest, KeptSamplesAreTheMix) {
  auto& audio = Recorder<NullAudioOutput>(engine.System<AudioSystem>().output());
  // Has to be switched on before the frame runs, because samples are not kept by default.
  audio.keepSamples = true;
  AudioSource& source = SceneObject::Create("S", engine.activeScene()).AddComponent<AudioSource>();
  source.PlayOneShot(std::make_shared<AudioClip>("dc", 1, std::vector<float>(10, 0.25f)));
  engine.Run(1);
  // Each audio frame holds two values, one per channel. The clip's ten mono samples are copied to
  // both channels and fill indexes 0 to 19, so index 20 is the first silent value.
  ASSERT_EQ(audio.samples.size(), 2u * 735u);
  EXPECT_FLOAT_EQ(audio.samples[0], 0.25f);
  EXPECT_FLOAT_EQ(audio.samples[19], 0.25f);
  EXPECT_EQ(audio.samples[20], 0.0f);
}

TEST_F(NullBackendTest, RecordsVibrationsAndOpenedAddresses) {
  auto& haptics = Recorder<NullHapticDevice>(engine.System<HapticsSystem>().device());
  auto& device = Recorder<NullDevicePlatform>(engine.System<DeviceSystem>().platform());
  engine.Run(4);
  Haptics::Play(StandardHapticPattern(HapticType::Success).pattern, "Success");
  Device::OpenURL("https://example.com/privacy");
  // Refused before it gets to the platform, which is why a single record is expected below.
  Device::OpenURL("file:///etc/passwd");

  ASSERT_EQ(haptics.plays.size(), 1u);
  EXPECT_EQ(haptics.plays[0].name, "Success");
  EXPECT_EQ(haptics.plays[0].pattern, StandardHapticPattern(HapticType::Success).pattern);
  EXPECT_DOUBLE_EQ(haptics.plays[0].time, engine.clock().unscaledTime);
  ASSERT_EQ(device.openedUrls.size(), 1u);
  EXPECT_EQ(device.openedUrls[0].url, "https://example.com/privacy");
}

TEST_F(NullBackendTest, ShutdownTakesTheRecordersOutAndRecordsStayCapped) {
  auto& haptics = Recorder<NullHapticDevice>(engine.System<HapticsSystem>().device());
  // Ten more than the cap, so n0 to n9 are dropped and n10 becomes the oldest. An empty pattern
  // still makes a record, and the name tells the records apart.
  for (size_t i = 0; i < kNullRecordCap + 10; ++i) Haptics::Play({}, "n" + std::to_string(i));
  EXPECT_EQ(haptics.plays.size(), kNullRecordCap);
  EXPECT_EQ(haptics.plays.front().name, "n10") << "the oldest records go first";

  // The recorder reference may dangle after this, so its records are read beforehand.
  backend->Shutdown();
  EXPECT_EQ(engine.System<AudioSystem>().output(), nullptr);
  EXPECT_EQ(engine.System<HapticsSystem>().device(), nullptr);
  EXPECT_EQ(engine.System<DeviceSystem>().platform(), nullptr);
}

}  // namespace
}  // namespace Platform

/*
 * Feeds small made-up clips through AudioSystem::Mix and compares the samples with sums worked out
 * by hand. Source() puts an AudioSource into the active scene, the test plays it, and Mix fills
 * the shared buffer with interleaved left and right samples. Each call also moves the playing
 * sources on by the frames asked for, so later expectations depend on how much was mixed before.
 * The tests of real time and of pausing let engine frames do the advancing instead and read only
 * time() and isPlaying().
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"

namespace Platform {
namespace {

// A clip whose every sample is `value`: sums of such clips read off the mix exactly.
AudioClipPtr Constant(float value, size_t frames, const std::string& name = "constant") {
  return std::make_shared<AudioClip>(name, 1, std::vector<float>(frames, value));
}

// A mono ramp 0, 1/n, 2/n, ...: every position in it reads differently.
AudioClipPtr Ramp(size_t frames) {
  std::vector<float> s(frames);
  // The last sample is (n-1)/n and never reaches 1: with 1000 frames it is 0.999, which the test
  // of the clip's end looks for.
  for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / static_cast<float>(frames);
  return std::make_shared<AudioClip>("ramp", 1, std::move(s));
}

class MixerTest : public ::testing::Test {
 protected:
  Engine engine;
  // Refers to a system owned by the engine, so it has to be declared after the engine member,
  // which is initialized first.
  AudioSystem& audio = engine.System<AudioSystem>();
  std::vector<float> out;

  AudioSource& Source(const std::string& name, AudioClipPtr clip, float volume = 1) {
    SceneObject& o = SceneObject::Create(name, engine.activeScene());
    AudioSource& s = o.AddComponent<AudioSource>();
    // Switched off so that a source starts only when the test calls Play, which keeps the frame
    // counts predictable.
    s.playOnAwake = false;
    s.clip = std::move(clip);
    s.volume = volume;
    return s;
  }
  // Left and right channel of one output frame.
  float L(size_t frame) const { return out[2 * frame]; }
  float R(size_t frame) const { return out[2 * frame + 1]; }
};

TEST_F(MixerTest, TwoSourcesSumAndAMutedOneAddsNothingButKeepsPlaying) {
  AudioSource& a = Source("A", Constant(0.2f, 1000));
  AudioSource& b = Source("B", Constant(0.1f, 1000), 0.5f);
  AudioSource& muted = Source("Muted", Constant(0.9f, 1000));
  muted.mute = true;
  a.Play();
  b.Play();
  muted.Play();

  audio.Mix(100, out);
  // 100 frames of two channels each.
  ASSERT_EQ(out.size(), 200u);
  for (size_t f = 0; f < 100; ++f) {
    // 0.2 at full volume plus 0.1 at volume 0.5 gives 0.25; the muted 0.9 is missing from the sum.
    ASSERT_FLOAT_EQ(L(f), 0.25f) << "frame " << f;
    ASSERT_FLOAT_EQ(R(f), 0.25f) << "a mono clip plays on both channels";
  }
  EXPECT_TRUE(muted.isPlaying());
  EXPECT_FLOAT_EQ(muted.time(), a.time()) << "a muted source advances like an audible one";

  muted.mute = false;
  audio.Mix(1, out);
  EXPECT_FLOAT_EQ(L(0), 1.0f) << "0.2 + 0.05 + 0.9 clamps to 1 once unmuted";
}

TEST_F(MixerTest, SumsBeyondTheRangeClampAndTheMasterVolumeScalesBeforeTheClamp) {
  Source("A", Constant(0.8f, 100)).Play();
  Source("B", Constant(0.8f, 100)).Play();
  Source("C", Constant(-0.3f, 100)).Play();
  audio.Mix(1, out);
  // The sum is 0.8 + 0.8 - 0.3 = 1.3, clamped to 1. Clamping after each added source would give
  // 0.7 instead.
  EXPECT_FLOAT_EQ(L(0), 1.0f);

  AudioListener::SetVolume(0.5f);
  audio.Mix(1, out);
  // 1.3 * 0.5 = 0.65. If the clamp came before the master volume, the result would be 0.5.
  EXPECT_FLOAT_EQ(L(0), 0.65f);
  Source("D", Constant(-0.9f, 100)).Play();
  Source("E", Constant(-0.9f, 100)).Play();
  Source("F", Constant(-0.9f, 100)).Play();
  audio.Mix(1, out);
  EXPECT_FLOAT_EQ(L(0), -0.7f) << "(1.3 - 2.7) * 0.5";
}

TEST_F(MixerTest, LoopingSourceWrapsToTheStartAndKeepsPlaying) {
  AudioSource& s = Source("Loop", Ramp(1000));
  s.loop = true;
  s.Play();
  // Two full passes of 1000 frames and 500 frames of a third, in a single call, so the wrap has to
  // happen inside the mix and more than once.
  audio.Mix(2500, out);
  for (size_t f = 0; f < 1500; ++f) ASSERT_FLOAT_EQ(L(f + 1000), L(f)) << "frame " << f;
  EXPECT_FLOAT_EQ(L(1000), 0.0f) << "the clip starts over right after its last frame";
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 500.0f / AudioClip::kSampleRate);
}

TEST_F(MixerTest, NonLoopingSourceStopsAfterItsLastFrameAndGoesSilent) {
  AudioSource& s = Source("Once", Ramp(1000));
  s.Play();
  // Stops one frame short of the end, so the next call plays exactly the last sample, 0.999.
  audio.Mix(999, out);
  EXPECT_TRUE(s.isPlaying());
  audio.Mix(1, out);
  EXPECT_FLOAT_EQ(L(0), 0.999f);
  EXPECT_FALSE(s.isPlaying()) << "the last frame was played";
  EXPECT_EQ(audio.playingSourceCount(), 0);
  audio.Mix(10, out);
  for (float v : out) ASSERT_EQ(v, 0.0f);

  // A muted source finishes at the same moment.
  s.mute = true;
  s.Play();
  audio.Mix(999, out, false);
  EXPECT_TRUE(s.isPlaying());
  audio.Mix(1, out, false);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(MixerTest, PlayOneShotLayersOverTheClipAndOnlyStopEndsTheLayers) {
  AudioSource& s = Source("Fx", Constant(0.1f, 10000), 0.5f);
  AudioClipPtr blip = Constant(0.2f, 100, "blip");
  s.Play();
  s.PlayOneShot(blip);
  s.PlayOneShot(blip, 0.5f);
  audio.Mix(1, out);
  // The clip gives 0.1 * 0.5, the first one-shot 0.2 * 0.5 and the second 0.2 * 0.5 * 0.5,
  // together 0.2.
  EXPECT_FLOAT_EQ(L(0), 0.05f + 0.1f + 0.05f) << "each layer at the source volume times its own scale";

  s.Play();  // restarts the clip; the one-shots go on
  audio.Mix(1, out);
  EXPECT_FLOAT_EQ(L(0), 0.2f);
  // One frame has been mixed since the restart. Without the restart the time would stand at two
  // frames.
  EXPECT_FLOAT_EQ(s.time(), 1.0f / AudioClip::kSampleRate);

  // The one-shots have played 2 of their 100 frames, so these 98 use them up and the next frame
  // holds the clip alone.
  audio.Mix(98, out);
  audio.Mix(1, out);
  EXPECT_FLOAT_EQ(L(0), 0.05f) << "the one-shots ended after their 100 frames";

  s.PlayOneShot(blip);
  // Unlike Play above, Stop also ends the one-shot started on the line before.
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  audio.Mix(1, out);
  EXPECT_EQ(L(0), 0.0f);
}

TEST_F(MixerTest, OneShotAloneMakesTheSourcePlayingUntilItEnds) {
  // There is no clip at all, so isPlaying can be true only because of the one-shot.
  AudioSource& s = Source("Fx", nullptr);
  s.PlayOneShot(Constant(0.3f, 50));
  EXPECT_TRUE(s.isPlaying());
  audio.Mix(50, out);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(MixerTest, PitchChangesHowFastTheClipIsRead) {
  AudioSource& s = Source("Fast", Ramp(1000));
  s.pitch = 2;
  s.Play();
  audio.Mix(3, out);
  // At pitch 2 output frame 1 reads sample 2 of the ramp, which is 2/1000.
  EXPECT_FLOAT_EQ(L(1), 0.002f);
  EXPECT_FLOAT_EQ(L(2), 0.004f);
  // 3 + 497 = 500 output frames read all 1000 samples.
  audio.Mix(497, out);
  EXPECT_FALSE(s.isPlaying()) << "twice the speed, half the frames";

  AudioSource& half = Source("Slow", Ramp(1000));
  half.pitch = 0.5f;
  half.Play();
  audio.Mix(2, out);
  // Frame 1 falls at position 0.5, halfway between 0 and 0.001. The fast source has ended by now
  // and adds nothing.
  EXPECT_FLOAT_EQ(L(1), 0.0005f) << "between two samples the mix interpolates";
}

TEST_F(MixerTest, StereoClipKeepsItsChannelsApart) {
  // Two frames, stored left then right. The signs differ so that swapped or blended channels would
  // show.
  auto stereo = std::make_shared<AudioClip>("stereo", 2, std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f});
  Source("S", stereo).Play();
  audio.Mix(2, out);
  EXPECT_EQ(out, (std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f}));
}

TEST_F(MixerTest, DeactivationStopsTheSourceAndPlayOnAwakeStartsItOnActivation) {
  AudioSource& s = Source("Music", Constant(0.1f, 100000));
  s.loop = true;
  s.playOnAwake = true;
  s.Play();
  // Deactivation ends the playback for good: the source plays again further down because
  // playOnAwake starts it, not because it was resumed.
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  {
    LogCapture log;
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Music"), 1) << "playing an inactive source says so, naming it";
  }
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(MixerTest, DestroyedSourceLeavesTheMix) {
  AudioSource& s = Source("Gone", Constant(0.5f, 100000));
  s.Play();
  engine.Destroy(s.gameObject());
  // Gives the engine a frame to carry out the destruction before the mix is examined.
  engine.Tick(1.0 / 60);
  audio.Mix(1, out);
  EXPECT_EQ(L(0), 0.0f);
  EXPECT_EQ(audio.playingSourceCount(), 0);
}

TEST_F(MixerTest, FramesMoveSourcesOnAtTheFramesRealTimeWithoutAnOutput) {
  // 0.1 s is 4410 frames: exactly six frames of 1/60 s, whatever the time scale.
  AudioSource& s = Source("Tap", Constant(0.5f, 4410));
  s.Play();
  // Stops game time altogether, so the source can reach its end only if it advances by real time.
  Time::SetTimeScale(0);
  // One frame covers 44100 / 60 = 735 samples: five frames make 3675, still short of 4410, and the
  // sixth reaches it exactly.
  engine.Run(5);
  EXPECT_TRUE(s.isPlaying());
  engine.Run(1);
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace Platform

namespace Platform {
namespace {

TEST_F(MixerTest, SoundHoldsWhileTheApplicationIsPausedAndResumesWhereItWas) {
  // Four seconds long and looping, so the time read here does not wrap: the whole test plays only
  // about one second.
  AudioSource& music = Source("Music", Constant(0.1f, 44100 * 4));
  music.loop = true;
  music.Play();
  engine.Run(30);
  float before = music.time();
  EXPECT_GT(before, 0.4f);

  engine.SetApplicationPaused(true);
  // A full second of frames, which would be plain to see in time() if the pause did not hold.
  engine.Run(60);
  EXPECT_FLOAT_EQ(music.time(), before) << "nothing plays in the background";
  EXPECT_TRUE(music.isPlaying());

  engine.SetApplicationPaused(false);
  engine.Run(30);
  // Thirty more frames add half a second to the held position. A result near 1.5 s more would mean
  // the paused second had been caught up.
  EXPECT_NEAR(music.time(), before + 0.5f, 0.05f);
}

}  // namespace
}  // namespace Platform

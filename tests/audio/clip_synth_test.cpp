/*
 * Renders the synthesised sounds and checks the samples themselves, with no audio device. The
 * parameterised suite runs the same checks on each entry of the sound table: repeatability,
 * length, range, loudness and clean edges. The plain tests then cover what concerns the table as a
 * whole, such as numbering and uniqueness, and what holds for the music alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/audio/clip_synth.h"

namespace Platform {
namespace {

// Root mean square over the samples of all channels together. Squares are summed in double so that
// a long clip doesn't lose small contributions to float rounding.
double Rms(const AudioClip& c) {
  double sum = 0;
  for (float v : c.data()) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(c.data().size()));
}

// Largest step between neighbouring frames of one channel, optionally across the loop seam.
float LargestStep(const AudioClip& c, int channel) {
  float step = 0;
  for (size_t f = 1; f < c.frameCount(); ++f) step = std::max(step, std::abs(c.Sample(f, channel) - c.Sample(f - 1, channel)));
  return step;
}

class SynthSoundTest : public ::testing::TestWithParam<SynthSoundInfo> {};

TEST_P(SynthSoundTest, IsTheSameEveryTimeAudibleInRangeAndOfItsLength) {
  const SynthSoundInfo& info = GetParam();
  AudioClipPtr a = ClipSynth::Make(info.sound);
  AudioClipPtr b = ClipSynth::Make(info.sound);
  EXPECT_EQ(a->data(), b->data()) << "synthesis must not depend on anything that changes between runs";
  EXPECT_EQ(a->name(), std::string("synth/") + info.name);
  EXPECT_EQ(a->frameCount(), static_cast<size_t>(std::llround(info.seconds * AudioClip::kSampleRate)));
  EXPECT_GT(Rms(*a), 0.02) << "audible";
  // ASSERT ends the test at the first bad sample; EXPECT could print one failure for each of many
  // thousands.
  for (float v : a->data()) ASSERT_TRUE(std::isfinite(v) && v >= -1.0f && v <= 1.0f) << v;
}

TEST_P(SynthSoundTest, StartsAndEndsWithoutAClick) {
  const SynthSoundInfo& info = GetParam();
  AudioClipPtr c = ClipSynth::Make(info.sound);
  size_t last = c->frameCount() - 1;
  for (int ch = 0; ch < c->channels(); ++ch) {
    if (info.loops) {
      // The jump from the last frame back to the first is no bigger than any step inside.
      float seam = std::abs(c->Sample(0, ch) - c->Sample(last, ch));
      // The limit comes from the clip itself, per channel: a noisy loop may have a larger seam
      // than a smooth one and still sound continuous.
      EXPECT_LE(seam, LargestStep(*c, ch)) << "channel " << ch;
    } else {
      EXPECT_LT(std::abs(c->Sample(0, ch)), 0.01f) << "starts at silence";
      EXPECT_LT(std::abs(c->Sample(last, ch)), 0.01f) << "ends at silence";
    }
  }
  if (!info.loops) {
    EXPECT_LE(c->length(), 1.5) << "an interface sound is short, so the next one is not cut late";
  }
}

// The name generator makes a failure show the sound's name instead of its index. GoogleTest needs
// these names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(EverySound, SynthSoundTest, ::testing::ValuesIn(ClipSynth::Sounds()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ClipSynth, SoundsAreNumberedInOrderDistinctAndFoundByClipName) {
  const auto& sounds = ClipSynth::Sounds();
  std::set<std::vector<float>> seen;
  for (size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_EQ(static_cast<size_t>(sounds[i].sound), i);
    EXPECT_EQ(ClipSynth::FromClipName(ClipSynth::ClipName(sounds[i].sound)), sounds[i].sound);
    // The set compares whole sample vectors, so insert reports false when an earlier sound
    // rendered exactly the same data.
    EXPECT_TRUE(seen.insert(ClipSynth::Make(sounds[i].sound)->data()).second) << sounds[i].name << " repeats another sound";
  }
  // The interface sounds keep the numbers the game's sound kinds use.
  EXPECT_EQ(static_cast<int>(SynthSound::CoinCollected), 0);
  EXPECT_EQ(static_cast<int>(SynthSound::Beep), 8);
  EXPECT_FALSE(ClipSynth::FromClipName("synth/Nothing"));
  EXPECT_FALSE(ClipSynth::FromClipName("Tap")) << "only the synth/ prefix names a synthesised sound";
}

TEST(ClipSynth, MusicIsAStereoLoopOfWholeBars) {
  AudioClipPtr music = ClipSynth::Make(SynthSound::Music);
  EXPECT_EQ(music->channels(), 2);
  EXPECT_TRUE(ClipSynth::Info(SynthSound::Music).loops);
  // One beat is 60 / 90 s, and 44100 * 60 / 90 = 29400 frames, so a bar is 117600. A remainder
  // would make the loop restart off the beat.
  EXPECT_EQ(music->frameCount() % (4 * 29400), 0u) << "a bar of 4 beats at 90 per minute is 4 x 29400 frames";
  float peak = 0;
  bool differ = false;
  for (size_t f = 0; f < music->frameCount(); ++f) {
    peak = std::max({peak, std::abs(music->Sample(f, 0)), std::abs(music->Sample(f, 1))});
    // One frame with unequal channels is enough to set this, and it then stays set.
    differ = differ || music->Sample(f, 0) != music->Sample(f, 1);
  }
  EXPECT_LE(peak, 0.35f) << "music sits under the effects";
  EXPECT_TRUE(differ) << "the arpeggio is panned";
}

}  // namespace
}  // namespace Platform

/*
 * Checks the table of standard vibration patterns, then the way a pattern travels from the static
 * Haptics::Play through the engine's HapticsSystem to the installed device. The table tests need
 * no engine. The play test installs a recording device and reads back the name, time and pulses
 * that reached it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/haptic_patterns.h"
#include "platform/device/haptics.h"
#include "platform/engine.h"
#include "platform/null/null_services.h"

namespace Platform {
namespace {

TEST(StandardHaptics, PatternsAreNumberedAndNamedLikeTheGamesHapticTypes) {
  // The position in this list is the expected number, so index 0 is Selection and index 7 is None.
  // Reordering the enum or the table breaks the match.
  const char* names[] = {"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact", "HeavyImpact", "None"};
  const auto& all = StandardHapticPatterns();
  ASSERT_EQ(all.size(), std::size(names));
  for (int v = 0; v < 8; ++v) {
    ASSERT_TRUE(StandardHapticPatternByValue(v));
    EXPECT_STREQ(StandardHapticPatternByValue(v)->name, names[v]);
    EXPECT_EQ(static_cast<int>(all[static_cast<size_t>(v)].kind), v);
    EXPECT_EQ(StandardHapticByName(names[v]), all[static_cast<size_t>(v)].kind);
  }
  // Numbers just outside 0 to 7 give an empty result on either side.
  EXPECT_FALSE(StandardHapticPatternByValue(8));
  EXPECT_FALSE(StandardHapticPatternByValue(-1));
}

TEST(StandardHaptics, NoneIsEmptyEveryOtherPatternVibratesAndHeavierImpactsAreStronger) {
  EXPECT_TRUE(StandardHapticPattern(HapticType::None).pattern.pulses.empty());
  for (const NamedHapticPattern& p : StandardHapticPatterns()) {
    if (p.kind == HapticType::None) continue;
    float strongest = 0;
    for (const HapticPulse& pulse : p.pattern.pulses) {
      EXPECT_GE(pulse.strength, 0.0f) << p.name;
      EXPECT_LE(pulse.strength, 1.0f) << p.name;
      EXPECT_GT(pulse.durationMs, 0) << p.name;
      strongest = std::max(strongest, pulse.strength);
    }
    EXPECT_GT(strongest, 0.0f) << p.name << " would never be felt";
    EXPECT_LE(p.pattern.DurationMs(), 400) << p.name << " is feedback, not a buzz";
  }
  // Compares first pulses only. Calling front() needs a pattern with at least one pulse, which the
  // loop above checks for every kind but None.
  auto peak = [](HapticType k) { return StandardHapticPattern(k).pattern.pulses.front().strength; };
  EXPECT_LT(peak(HapticType::LightImpact), peak(HapticType::MediumImpact));
  EXPECT_LT(peak(HapticType::MediumImpact), peak(HapticType::HeavyImpact));
}

TEST(Haptics, PlayReachesTheDeviceClampedAndWithoutADeviceGoesNowhere) {
  Engine engine;
  Haptics::Play(StandardHapticPattern(HapticType::HeavyImpact).pattern, "HeavyImpact");  // no device: nothing

  auto device = std::make_shared<NullHapticDevice>();
  engine.System<HapticsSystem>().SetDevice(device);
  // Moves the clock off zero, so a record whose time was never filled in would not match.
  engine.Run(3);
  // Each bad value is pulled into range on its own: -5 ms becomes 0, 9000 ms becomes 5000,
  // strength 2 becomes 1 and NaN becomes 0. The last pulse is in range and arrives unchanged.
  Haptics::Play({{{-5, 2.0f}, {9000, NAN}, {20, 0.5f}}}, "odd");
  ASSERT_EQ(device->plays.size(), 1u);
  EXPECT_EQ(device->plays[0].name, "odd");
  EXPECT_DOUBLE_EQ(device->plays[0].time, engine.clock().unscaledTime);
  EXPECT_EQ(device->plays[0].pattern, (HapticPattern{{{0, 1.0f}, {5000, 0.0f}, {20, 0.5f}}}));
}

}  // namespace
}  // namespace Platform

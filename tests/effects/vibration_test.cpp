/*
 * Drives the vibration controller and its pulse timers against haptics that record each play, then
 * compares the recorded names, counts and frames with what is expected. Every pulse, whether from
 * a named feedback, a direct call or a timer, ends in the same record and passes the same mute
 * switch. Timer tests either tick the engine and let the timer read the frame time, or hand the
 * frame time in directly. A separate test pins down the straight line that maps a value to an
 * interval.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/sdk_logger.h"
#include "effects/equation_of_line.h"
#include "effects/long_vibration.h"
#include "effects/power_up_vibration.h"
#include "effects/throttled_vibration.h"
#include "effects/vibration_controller.h"
#include "feedback_fixture.h"
#include "platform/device/haptic_patterns.h"
#include "platform/log.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;

class Vibration : public testing::FeedbackScene {
 protected:
  // The controller exists before each test body, but it isn't initialized here: each test does
  // that itself, because one of them checks the calls made before Initialize.
  VibrationController& vibration = Add<VibrationController>("VibrationController");

  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& r : haptics->plays) names.push_back(r.name);
    return names;
  }
};

TEST_F(Vibration, MutedPlayerGetsNoVibrationWhateverThePattern) {
  vibration.Initialize(VibrationConfig{});
  // The order matters: the expected list below names the plays in this order, with the direct
  // HeavyImpact call last.
  const std::vector<std::function<void()>> calls = {
      [&] { vibration.VibrateCollect(); }, [&] { vibration.VibrateFailure(); },
      [&] { vibration.VibrateSkinSelector(); }, [&] { vibration.GrassCutVibration(); }};
  game->VibrationMuted = true;
  // Walks the enum by number from 0 up to and including None, so a direct call is tried with each
  // of these types while muted.
  for (int type = 0; type <= static_cast<int>(HapticType::None); ++type) vibration.Vibrate(static_cast<HapticType>(type));
  for (const auto& call : calls) call();
  EXPECT_TRUE(haptics->plays.empty()) << "a muted call reached the haptics";

  game->VibrationMuted = false;
  for (const auto& call : calls) call();
  vibration.Vibrate(HapticType::HeavyImpact);
  EXPECT_EQ(Played(), (std::vector<std::string>{"MediumImpact", "HeavyImpact", "Selection", "Selection", "HeavyImpact"}))
      << "the switch back on lets every call through, nothing was queued while muted";
  // Index 4 is the direct call. The name alone wouldn't show that the standard pattern for the
  // type was sent along.
  EXPECT_EQ(haptics->plays[4].pattern, Platform::StandardHapticPattern(HapticType::HeavyImpact).pattern);
}

TEST_F(Vibration, NamedFeedbacksPlayTheConfiguredPatterns) {
  VibrationConfig config;
  // The three patterns differ from each other and from what the default configuration plays, so a
  // mixed-up or ignored field shows in the names.
  config.CoinsCollectVibration = HapticType::LightImpact;
  config.FailureVibration = HapticType::Failure;
  config.SkinSelectorVibration = HapticType::Warning;
  vibration.Initialize(config);
  vibration.VibrateCollect();
  vibration.VibrateFailure();
  vibration.VibrateSkinSelector();
  vibration.GrassCutVibration();
  EXPECT_EQ(Played(), (std::vector<std::string>{"LightImpact", "Failure", "Warning", "Warning"}))
      << "grass cutting has no pattern of its own: the skin selector's";
}

TEST_F(Vibration, NamedFeedbackBeforeInitializeWarnsOnceAndPlaysNothing) {
  LogCapture log;
  vibration.VibrateCollect();
  vibration.VibrateCollect();
  // Works without Initialize because the type comes with the call, while the named feedbacks must
  // look theirs up in the configuration.
  vibration.Vibrate(HapticType::Success);
  EXPECT_EQ(Played(), std::vector<std::string>{"Success"}) << "Vibrate(type) needs no configuration";
  EXPECT_EQ(log.Count(LogLevel::Warning, "VibrateCollect"), 1);
}

// Which updates (1-based) of a steady frame rate pulse, and on which update a timer goes idle.
struct TimerRow {
  const char* what;
  double fps;
  int updates;
  std::function<void(std::function<bool()>&)> make;  // sets `update`: one frame; false once idle
  std::vector<int> firstPulses;  // the first few pulse updates
  int pulses;                    // pulses in all
  int idleAfterUpdate;           // the update that left it idle; 0: still active at the end
};

TEST_F(Vibration, TimersPulseOnTheExactFrames) {
  vibration.Initialize(VibrationConfig{});
  // The timers live in the test body and the update functions reach them by reference, so an
  // update stays usable after the row's make function has returned.
  auto longVibration = std::make_shared<LongVibration>(5.0f, 0.2f, HapticType::LightImpact);
  auto powerUp = std::make_shared<PowerUpVibration>();
  auto throttle = std::make_shared<ThrottledVibration>();
  const std::vector<TimerRow> rows = {
      {"long 5 s / 0.2 s at 50 fps: every 11th update, strictly above the interval", 50, 300,
       [&](std::function<bool()>& update) {
         // At 0.02 s a frame, ten frames are exactly 0.2 s and an eleventh is needed to exceed it.
         // From 12 in steps of 11, the 22nd pulse falls on update 243; the next would be 254,
         // after the timer has gone idle at 252.
         longVibration->Activate();
         update = [&] { longVibration->OnUpdate_Vibrate(); return longVibration->IsActive(); };
       },
       {12, 23, 34, 45}, 22, 252},
      {"power-up at power 0 (0.15 s) at 50 fps", 50, 40,
       [&](std::function<bool()>& update) {
         // Eight frames of 0.02 s are the first to exceed 0.15 s, so pulses stand 8 apart; a fifth
         // would fall on update 41, past the 40 that are run.
         powerUp->Activate();
         update = [&] { powerUp->OnUpdate_SetupPower(0); return powerUp->IsActive(); };
       },
       {9, 17, 25, 33}, 4, 0},
      {"power-up at power 50 (0.08 s) at 60 fps", 60, 30,
       [&](std::function<bool()>& update) {
         // Five frames of 1/60 s make 0.083 s, just over 0.08 s: updates 6, 11, 16, 21 and 26.
         powerUp->Activate();
         update = [&] { powerUp->OnUpdate_SetupPower(50); return powerUp->IsActive(); };
       },
       {6, 11, 16, 21}, 5, 0},
      {"power-up at power 100 (0.01 s) at 60 fps: every frame but the first", 60, 10,
       [&](std::function<bool()>& update) {
         powerUp->Activate();
         update = [&] { powerUp->OnUpdate_SetupPower(100); return powerUp->IsActive(); };
       },
       {2, 3, 4, 5}, 9, 0},
      {"tool throttle 0.1 s at 60 fps: the frame time is added after the test", 60, 25,
       [&](std::function<bool()>& update) {
         *throttle = ThrottledVibration{};
         // Reports active on every frame, as this timer has no idle state to read here; the row
         // therefore expects 0 for its idle update.
         update = [&] { throttle->Vibrate(); return true; };
       },
       {7, 13, 19, 25}, 4, 0},
  };
  for (const TimerRow& row : rows) {
    SCOPED_TRACE(row.what);
    // The haptics are shared by all rows, so plays of the row before must go first.
    haptics->plays.clear();
    std::function<bool()> update;
    row.make(update);
    std::vector<int> pulseUpdates;
    int idleAfter = 0;
    for (int i = 1; i <= row.updates; ++i) {
      engine.Tick(1.0 / row.fps);  // the timers read the frame time of this frame
      size_t before = haptics->plays.size();
      bool active = update();
      if (haptics->plays.size() > before) pulseUpdates.push_back(i);
      // Keeps the first idle update; later idle frames must not overwrite it.
      if (!active && idleAfter == 0) idleAfter = i;
    }
    // The minimum keeps the range inside the list when there were fewer than four pulses.
    std::vector<int> first(pulseUpdates.begin(), pulseUpdates.begin() + std::min<size_t>(4, pulseUpdates.size()));
    EXPECT_EQ(first, row.firstPulses);
    EXPECT_EQ(static_cast<int>(pulseUpdates.size()), row.pulses);
    EXPECT_EQ(idleAfter, row.idleAfterUpdate);
  }
}

TEST_F(Vibration, TimersAreIdleUntilActivatedAndAfterReset) {
  vibration.Initialize(VibrationConfig{});
  LongVibration longVibration(1.0f, 0.01f, HapticType::HeavyImpact);
  PowerUpVibration powerUp;
  for (int i = 0; i < 20; ++i) {
    // The frame time is passed in, so no engine tick is needed. Twenty frames make 0.4 s, far
    // beyond the 0.01 s interval, so an active timer would have pulsed.
    longVibration.OnUpdate_Vibrate(0.02f);
    powerUp.OnUpdate_SetupPower(100, 0.02f);
  }
  EXPECT_TRUE(haptics->plays.empty()) << "pulsed before Activate";
  longVibration.Activate();
  powerUp.Activate();
  for (int i = 0; i < 5; ++i) {
    longVibration.OnUpdate_Vibrate(0.02f);
    powerUp.OnUpdate_SetupPower(100, 0.02f);
  }
  // Without a pulse here, the silence after Reset would prove nothing.
  ASSERT_FALSE(haptics->plays.empty());
  longVibration.Reset();
  powerUp.Reset();
  haptics->plays.clear();
  for (int i = 0; i < 20; ++i) {
    longVibration.OnUpdate_Vibrate(0.02f);
    powerUp.OnUpdate_SetupPower(100, 0.02f);
  }
  EXPECT_TRUE(haptics->plays.empty()) << "pulsed after Reset";
  EXPECT_FALSE(longVibration.IsActive());
  EXPECT_FALSE(powerUp.IsActive());

  game->VibrationMuted = true;
  longVibration.Activate();
  for (int i = 0; i < 20; ++i) longVibration.OnUpdate_Vibrate(0.02f);
  EXPECT_TRUE(haptics->plays.empty()) << "the timers' pulses go through the switch";
}

TEST(EquationOfLineTest, MapsLinearlyAndExtrapolatesUnclamped) {
  // The slope is (0.01 - 0.15) / 100 = -0.0014 per unit, so 50 gives 0.08. At 200 the result is
  // 0.15 - 0.28 = -0.13: a caller that needs a positive value must keep x in range itself.
  const EquationOfLine line(0, 100, 0.15f, 0.01f);
  const struct {
    float x, y;
  } rows[] = {{0, 0.15f}, {50, 0.08f}, {100, 0.01f}, {200, -0.13f}, {-100, 0.29f}};
  for (const auto& row : rows) EXPECT_NEAR(line.GetValue(row.x), row.y, 1e-6f) << "x = " << row.x;
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

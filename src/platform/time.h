#pragma once
// Game time. The engine advances it once a frame: game time runs at timeScale (0 stops it),
// unscaled time always runs at real speed. Inside a fixed step deltaTime is the fixed step.

#include <cstdint>

namespace Platform {

struct GameClock {
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;  // a long stall is not replayed in full

  double time = 0;              // game time at the start of this frame
  double deltaTime = 0;         // game seconds since the last frame
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double fixedTime = 0;
  double timeScale = 1;
  double realtimeSinceStartup = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Reads the current engine's clock.
class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return static_cast<float>(GameClock::kFixedDeltaTime); }
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float realtimeSinceStartup();
  static uint64_t frameCount();
};

}  // namespace Platform

#pragma once
// The wall clock: the date and time of day the game sees (daily rewards, real-time pacing,
// the time stamps of the analytics outboxes). A window runs on the computer's clock. A
// headless run, and every test, runs on a virtual clock that starts at a fixed date and
// advances with the current engine's unscaled time, so two runs of the same inputs see the
// same times and write the same outboxes.
//
//   auto now = WallClock::Now();                 // std::chrono::system_clock::time_point
//   std::string stamp = WallClock::FormatUtc(now);  // "2026-01-01T09:00:00.000Z"

#include <chrono>
#include <string>

namespace Platform {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // 2026-01-01 09:00:00 UTC: where the virtual clock starts.
  static TimePoint VirtualStart();

  // Now: the computer's clock, or the virtual start plus the current engine's unscaled time
  // (the start itself when no engine exists).
  static TimePoint Now();

  // The program picks the computer's clock when it opens a window.
  static void UseRealClock();
  // The virtual clock, starting at `start` (the fixed date unless a test moves it).
  static void UseVirtualClock(TimePoint start = VirtualStart());
  static bool IsVirtual();

  // ISO 8601 in UTC with milliseconds: "2026-01-01T09:00:00.000Z".
  static std::string FormatUtc(TimePoint time);
};

}  // namespace Platform

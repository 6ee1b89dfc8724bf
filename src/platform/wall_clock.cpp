/*
 * Tells the time from one process-wide mode, either the system clock or a start point plus the
 * engine's unscaled time, and formats a time point as UTC text. The mode starts out virtual, so a
 * program that wants real time has to call UseRealClock first.
 */
#include "platform/wall_clock.h"


#include <fmt/format.h>

#include "platform/engine.h"

namespace Platform {

namespace {

struct ClockMode {
  bool isVirtual = true;
  WallClock::TimePoint start = WallClock::VirtualStart();
};

ClockMode& Mode() {
  // Built on first use, so a call made while other statics are being initialised still finds a
  // ready mode.
  static ClockMode mode;
  return mode;
}

}  // namespace

WallClock::TimePoint WallClock::VirtualStart() {
  using namespace std::chrono;
  return sys_days{year{2026} / January / 1} + hours{9};
}

WallClock::TimePoint WallClock::Now() {
  const ClockMode& mode = Mode();
  if (!mode.isVirtual) return std::chrono::system_clock::now();
  if (!Engine::HasCurrent()) return mode.start;
  double seconds = Engine::Current().clock().unscaledTime;
  // Rounded to whole microseconds: a sum of frame times lands a hair below the time it stands for.
  return mode.start + std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
}

void WallClock::UseRealClock() { Mode().isVirtual = false; }

void WallClock::UseVirtualClock(TimePoint start) {
  Mode().isVirtual = true;
  Mode().start = start;
}

bool WallClock::IsVirtual() { return Mode().isVirtual; }

std::string WallClock::FormatUtc(TimePoint time) {
  using namespace std::chrono;
  // Floor, not truncation, keeps the remainder non-negative before 1970: one second before the
  // epoch gives 1969-12-31T23:59:59.000Z.
  auto day = floor<days>(time);
  year_month_day date{day};
  auto ms = duration_cast<milliseconds>(time - day).count();
  if (ms < 0) ms = 0;
  long long h = ms / 3600000, m = ms / 60000 % 60, s = ms / 1000 % 60, milli = ms % 1000;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), h, m, s, milli);
}

}  // namespace Platform

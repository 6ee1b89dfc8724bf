#pragma once
// Start-up figures: how long a program took from its process start to its first presented
// frame. Header-only, so the bare-window baseline program reports the same figures the game
// does without linking the game.
//
// Three clocks, from coarse to precise:
//   - the kernel's start time of the process (/proc/self/stat), which covers exec and dynamic
//     loading but has clock-tick resolution (10 ms on most kernels);
//   - a stamp taken during static initialisation, precise but after the dynamic loader;
//   - the wall clock of the first frame, for a script that stamped the launch itself
//     (bash's $EPOCHREALTIME) and subtracts: precise and complete.

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace Yewfield::App::Startup {

inline const std::chrono::steady_clock::time_point kStaticInitTime = std::chrono::steady_clock::now();

// Milliseconds since the kernel started this process; negative when /proc cannot tell.
inline double MillisecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name (field 2) is in parentheses and may hold spaces: count from after it.
  auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long long startTicks = 0;
  // Fields 3..22 follow the name; the start time is field 22.
  for (int index = 3; index <= 22 && fields >> field; ++index)
    if (index == 22) startTicks = std::stoull(field);
  long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec boot{};
  if (startTicks == 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1;
  double nowSeconds = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
  return (nowSeconds - static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond)) * 1000.0;
}

inline double MillisecondsSinceStaticInit() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStaticInitTime).count();
}

inline int64_t RealtimeNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// One line, read by scripts/startup-figure.sh:
//   first-frame: process_ms=123.4 init_ms=98.7 realtime_ns=1700000000123456789
inline void ReportFirstFrame(std::FILE* out = stdout) {
  std::fprintf(out, "first-frame: process_ms=%.1f init_ms=%.1f realtime_ns=%lld\n", MillisecondsSinceProcessStart(),
               MillisecondsSinceStaticInit(), static_cast<long long>(RealtimeNanoseconds()));
  std::fflush(out);
}

}  // namespace Yewfield::App::Startup

#include "platform/audio/audio_output.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace Platform {

int AudioFrameClock::Advance(double seconds) {
  // A stall of more than a second is not mixed in full: nobody hears the backlog.
  _carry += std::clamp(seconds, 0.0, 1.0) * AudioClip::kSampleRate;
  // The nudge keeps 1/60 s from flooring to 734.999... frames under rounding.
  double whole = std::floor(_carry + 1e-7);
  _carry -= whole;
  return static_cast<int>(whole);
}

}  // namespace Platform

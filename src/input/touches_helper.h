#pragma once
// TouchesHelper: the touches present this frame as a list, in the engine's order, for the
// tools that read raw touches. Each GetTouches call makes a new list, keeps it in _touches
// (replacing the previous one) and returns it; a list once returned never changes. It
// allocates, so callers call it at most once a frame. Main thread only.

#include <vector>

#include "platform/input.h"

namespace Brightwick::Casual::Yewfield {

class TouchesHelper {
 public:
  TouchesHelper() = delete;

  static std::vector<Platform::Touch> GetTouches();
  // The list the last GetTouches call returned (empty before the first).
  static const std::vector<Platform::Touch>& touches() { return _touches; }

 private:
  static inline std::vector<Platform::Touch> _touches;
};

}  // namespace Brightwick::Casual::Yewfield

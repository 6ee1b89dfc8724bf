#pragma once
// The path a player's finger takes to engrave a whole portrait: rows across the face's
// rectangle, a little past its edges, from the bottom up, each the other way from the last.

#include <glm/glm.hpp>

namespace engraver_sweep {

constexpr int kRows = 12;
constexpr int kStepsPerRow = 21;
constexpr int kFrames = kRows * kStepsPerRow;  // one pass over the face, one point a frame

// The face UV of the `frame`-th point of a pass (frames beyond one pass start it again).
inline glm::vec2 SweepPoint(int frame) {
  frame %= kFrames;
  const int row = frame / kStepsPerRow;
  const float along = static_cast<float>(frame % kStepsPerRow) / (kStepsPerRow - 1);
  const float u = row % 2 == 0 ? -0.05f + 1.1f * along : 1.05f - 1.1f * along;
  return {u, -0.05f + 1.1f * row / (kRows - 1)};
}

}  // namespace engraver_sweep

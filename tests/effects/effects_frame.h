#pragma once
// The frame step most effects tests tick the engine by: 60 frames a second.

namespace Brightwick::Casual::SDK {

inline constexpr double kFrame = 1.0 / 60.0;

}  // namespace Brightwick::Casual::SDK

#pragma once
// The circle constants of the engine's geometry, tweens and sound, in the float precision the
// scene math works in and the double precision the audio synthesis works in.

#include <numbers>

namespace Platform {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
inline constexpr double kTwoPiDouble = 2.0 * std::numbers::pi;

}  // namespace Platform

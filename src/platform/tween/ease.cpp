/*
 * Maps linear progress onto an eased value without keeping any state. EvaluateEase clamps its
 * input and picks a formula; the bounce and elastic cases are built from OutBounce and OutElastic
 * by mirroring and halving. Curves run from 0 to 1 up to float rounding, but Back and Elastic
 * leave that range on the way.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/circle_constants.h"

namespace Platform {

namespace {
constexpr float kBack = 1.70158f;           // overshoot of the Back curves (about 10 %)
// InOutBack halves its result, so the larger factor keeps the overshoot near 10 %.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas that meet at 1, with low points at 0.75, 0.9375 and 0.984375 between the hits.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  // The quarter-period shift starts the sine at -1, so the curve leaves from 0. At t = 1 the
  // formula gives about 1.0005, hence the fixed ends above.
  constexpr float s = kElasticPeriod / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod) + 1.0f;
}
}  // namespace

float EvaluateEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      float u = 1.0f - t;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 8.0f * u * u * u * u;
    }
    // The power is about 0.001 at t = 0, so the end is pinned; OutExpo does the same at 1.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case Ease::InOutBack: {
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
      u -= 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // Two half-size copies meet at 0.5: t = 0.25 gives 0.5 * (1 - OutBounce(0.5)) = 0.5 * (1 -
      // 0.765625), about 0.117.
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case Ease::InElastic: return 1.0f - OutElastic(1.0f - t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t)) : 0.5f * OutElastic(2.0f * t - 1.0f) + 0.5f;
  }
  // A value that matches no case falls back to linear.
  return t;
}

}  // namespace Platform

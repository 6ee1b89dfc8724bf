#pragma once
// Easing curves for tweens: f(t) for t in [0, 1], f(0) = 0 and f(1) = 1. Back curves overshoot
// past 1 (Out) or below 0 (In) on the way; Elastic ones oscillate. OutQuad is the default of
// every new tween.

#include "platform/field_codec.h"

namespace Platform {

enum class Ease : int {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
  // The soft in-and-out curve that blends and fades use by name; the same curve as InOutSine.
  EaseInOut = InOutSine,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for t (clamped to [0, 1] first).
float EvaluateEase(Ease ease, float t);

}  // namespace Platform

// Read from JSON by name ("OutQuad", "EaseInOut") or number. InOutSine is listed before its
// alias so that writing gives the canonical name.
YEWFIELD_ENUM_NAMES(Platform::Ease,
                    {{Platform::Ease::Linear, "Linear"},
                     {Platform::Ease::InSine, "InSine"},
                     {Platform::Ease::OutSine, "OutSine"},
                     {Platform::Ease::InOutSine, "InOutSine"},
                     {Platform::Ease::EaseInOut, "EaseInOut"},
                     {Platform::Ease::InQuad, "InQuad"},
                     {Platform::Ease::OutQuad, "OutQuad"},
                     {Platform::Ease::InOutQuad, "InOutQuad"},
                     {Platform::Ease::InCubic, "InCubic"},
                     {Platform::Ease::OutCubic, "OutCubic"},
                     {Platform::Ease::InOutCubic, "InOutCubic"},
                     {Platform::Ease::InQuart, "InQuart"},
                     {Platform::Ease::OutQuart, "OutQuart"},
                     {Platform::Ease::InOutQuart, "InOutQuart"},
                     {Platform::Ease::InExpo, "InExpo"},
                     {Platform::Ease::OutExpo, "OutExpo"},
                     {Platform::Ease::InOutExpo, "InOutExpo"},
                     {Platform::Ease::InBack, "InBack"},
                     {Platform::Ease::OutBack, "OutBack"},
                     {Platform::Ease::InOutBack, "InOutBack"},
                     {Platform::Ease::InBounce, "InBounce"},
                     {Platform::Ease::OutBounce, "OutBounce"},
                     {Platform::Ease::InOutBounce, "InOutBounce"},
                     {Platform::Ease::InElastic, "InElastic"},
                     {Platform::Ease::OutElastic, "OutElastic"},
                     {Platform::Ease::InOutElastic, "InOutElastic"}});

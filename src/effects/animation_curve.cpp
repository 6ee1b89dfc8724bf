/*
 * Evaluates a keyed curve and describes its record form, including a check that reports keys out
 * of time order. Evaluate relies on that order to find the segment around a time.
 */
#include "effects/animation_curve.h"

#include <cmath>
#include <string>

namespace Brightwick::Casual::SDK {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  // The negated comparison also sends a NaN time to the first key.
  if (!(time > keys.front().time)) return keys.front().value;
  if (!(time < keys.back().time)) return keys.back().value;
  // Finds the first key later than time; where inner keys share a time, the last of them starts
  // the segment.
  size_t i = 1;
  while (i < keys.size() && keys[i].time <= time) ++i;
  const Keyframe& a = keys[i - 1];
  const Keyframe& b = keys[i];
  const float span = b.time - a.time;
  if (!(span > 0.0f)) return b.value;
  const float t = (time - a.time) / span;
  const float t2 = t * t;
  const float t3 = t2 * t;
  // Hermite basis; the tangents are slopes per unit of time, so they scale with the span.
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  // With flat tangents, keys (0, 0) and (2, 10) at time 1 give t = 0.5, h00 = h01 = 0.5 and the
  // result 5.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

YEWFIELD_RECORD(Keyframe) {
  record.Field("time", &Keyframe::time);
  record.Field("value", &Keyframe::value);
  record.Field("inTangent", &Keyframe::inTangent);
  record.Field("outTangent", &Keyframe::outTangent);
}

YEWFIELD_RECORD(AnimationCurve) {
  record.Field("keys", &AnimationCurve::keys);
  record.Check([](const AnimationCurve& curve, Platform::DataFieldContext& ctx) {
    for (size_t i = 1; i < curve.keys.size(); ++i) {
      // Equal times pass, so a curve may jump at a key.
      if (curve.keys[i].time >= curve.keys[i - 1].time) continue;
      Platform::PointerScope at(ctx, "keys");
      Platform::PointerScope element(ctx, i);
      ctx.Report("AnimationCurve field \"keys\": key " + std::to_string(i) + " at time " +
                 std::to_string(curve.keys[i].time) + " comes before the key ahead of it");
    }
  });
}

}  // namespace Brightwick::Casual::SDK

#pragma once
// A curve of keys with tangents, evaluated as a cubic Hermite spline between neighbouring
// keys. Before the first key and after the last one the curve holds that end key's value.
// A curve without keys is 0 everywhere.
//
// JSON form (a described record): {"keys": [{"time": 0, "value": 0, "inTangent": 0,
// "outTangent": 12.566371}, {"time": 0.2, "value": 1}, ...]}; keys in rising time order.

#include <vector>

#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
};
YEWFIELD_RECORD(Keyframe);

struct AnimationCurve {
  std::vector<Keyframe> keys;

  float Evaluate(float time) const;
};
YEWFIELD_RECORD(AnimationCurve);

}  // namespace Brightwick::Casual::SDK

#pragma once
// EquationOfLine: the straight line through (minX, minY) and (maxX, maxY). GetValue is not
// clamped: an x outside [minX, maxX] extrapolates along the same line.

namespace Brightwick::Casual::SDK {

class EquationOfLine {
 public:
  EquationOfLine() = default;
  EquationOfLine(float minX, float maxX, float minY, float maxY);

  float GetValue(float x) const { return _minY + (x - _minX) * _tempKoef; }

 private:
  float _tempKoef = 0;  // slope: (maxY - minY) / (maxX - minX)
  float _minY = 0;
  float _maxY = 0;
  float _minX = 0;
  float _maxX = 0;
};

}  // namespace Brightwick::Casual::SDK

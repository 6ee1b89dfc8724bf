/*
 * Computes the slope once, so that GetValue needs no division; maxX must differ from minX.
 */
#include "effects/equation_of_line.h"

namespace Brightwick::Casual::SDK {

// For (0, 10, 5, 25) the slope is 20 / 10 = 2, and GetValue(3) gives 5 + 3 * 2 = 11.
EquationOfLine::EquationOfLine(float minX, float maxX, float minY, float maxY)
    : _tempKoef((maxY - minY) / (maxX - minX)), _minY(minY), _maxY(maxY), _minX(minX), _maxX(maxX) {}

}  // namespace Brightwick::Casual::SDK

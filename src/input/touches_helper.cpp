/*
 * Collects the engine's current touches into a new list and stores a separate copy, so changing
 * the returned list leaves _touches alone.
 */
#include "input/touches_helper.h"

namespace Brightwick::Casual::Yewfield {

std::vector<Platform::Touch> TouchesHelper::GetTouches() {
  std::vector<Platform::Touch> touches;
  const int count = Platform::Input::touchCount();
  touches.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) touches.push_back(Platform::Input::GetTouch(i));
  _touches = touches;
  return touches;
}

}  // namespace Brightwick::Casual::Yewfield

#pragma once
// Clips everything below it to its rect, for drawing and for the pointer: a graphic outside
// the mask is neither drawn there nor hit there (the viewport of a scroll view).

#include "platform/component.h"

namespace Platform::UI {

class RectMask : public Component {};

}  // namespace Platform::UI

#pragma once
// Centres an icon and the one-line label beside it as one group, whatever the label says: a
// coin before "REWARD: 9" sits as centred as one before "REWARD: 1500". The label's line is
// measured with the installed font metrics and its own size rule (best fit included), the way
// the renderer will draw it; the icon goes Gap canvas units before the line's start. Runs when
// enabled and after the frame's updates (texts are set during them); only the two elements'
// horizontal anchors, pivots and anchored positions are written.

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::SDK {

class IconLabelRow : public Platform::Component {
 public:
  Platform::Ref<Platform::UI::Image> Icon;
  Platform::Ref<Platform::UI::Text> Label;
  float Gap = 24;  // canvas units between the icon's right edge and the line's start

  void OnEnable() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  void Arrange();
  // Width of the label's laid-out line in canvas units (0 without a label).
  float LabelWidth() const;
};

}  // namespace Brightwick::Casual::SDK

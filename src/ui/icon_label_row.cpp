/*
 * Measures the label's text and places icon, gap and text as one group around the horizontal
 * centre of the parent. Arrange gets the text width from LabelWidth and works everything out from
 * sizes, not from earlier positions, so running it again and again does not drift.
 */
#include "ui/icon_label_row.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "platform/ui/font_metrics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_layout.h"

namespace Brightwick::Casual::SDK {

namespace {

Platform::UI::RectTransform* RectOf(Platform::Component* component) {
  return component ? component->gameObject().GetComponent<Platform::UI::RectTransform>() : nullptr;
}

}  // namespace

float IconLabelRow::LabelWidth() const {
  const Platform::UI::Text* label = Label.Get();
  Platform::UI::RectTransform* rect = RectOf(Label.Get());
  if (!label || !rect) return 0;
  // Laid out in canvas units (unit scale 1) over the label's own box, so best fit picks the
  // size it will be drawn at.
  Platform::UI::TextLayoutRequest request;
  request.text = label->text;
  request.font = label->font;
  request.lineSpacing = label->lineSpacing;
  request.rect = Platform::UI::Rect{{0, 0}, rect->sizeDelta};
  request.wrap = label->horizontalOverflow == Platform::UI::HorizontalWrapMode::Wrap;
  request.pixelSize = static_cast<float>(label->fontSize);
  request.bestFit = label->resizeTextForBestFit;
  request.minSize = label->resizeTextMinSize;
  request.maxSize = label->resizeTextMaxSize;
  Platform::UI::TextLayout layout = Platform::UI::LayoutRequest(request, Platform::UI::CurrentFontMetrics());
  float width = 0;
  // Wrapped text can have several lines; the widest one decides.
  for (const Platform::UI::TextLine& line : layout.lines) width = std::max(width, line.width);
  // Without wrapping a line can run past its box, so the width is capped at the box.
  return std::min(width, rect->sizeDelta.x);
}

void IconLabelRow::Arrange() {
  Platform::UI::RectTransform* icon = RectOf(Icon.Get());
  Platform::UI::RectTransform* label = RectOf(Label.Get());
  // Without a label nothing moves, the icon included.
  if (!label) return;
  const float iconWidth = icon ? icon->sizeDelta.x : 0;
  const float gap = icon ? Gap : 0;
  // Icon 60, gap 24 and text 116 make 200, so start is -100: the icon's centre goes to -70, the
  // text's left edge to -16 and its end to 100.
  const float start = -0.5f * (iconWidth + gap + LabelWidth());
  if (icon) {
    icon->anchorMin.x = icon->anchorMax.x = 0.5f;
    icon->pivot.x = 0.5f;
    icon->anchoredPosition.x = start + 0.5f * iconWidth;
  }
  // The line starts at the label box's left edge (it is drawn left-aligned).
  label->anchorMin.x = label->anchorMax.x = 0.5f;
  // With the pivot on the left edge the position below is where the text starts, however much
  // wider the box is.
  label->pivot.x = 0;
  label->anchoredPosition.x = start + iconWidth + gap;
}

YEWFIELD_REGISTER_COMPONENT(IconLabelRow) {
  type.Field("Icon", &IconLabelRow::Icon);
  type.Field("Label", &IconLabelRow::Label);
  type.Field("Gap", &IconLabelRow::Gap);
}

}  // namespace Brightwick::Casual::SDK

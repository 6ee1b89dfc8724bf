/*
 * Connects the graphic components to the type registry and works out their drawn colour. The enum
 * tables pair values with strings, and each registration block pairs a string with a member. Image
 * and Text name Graphic as their base, which is where color and raycastTarget are listed.
 * DrawColor combines that registered colour with the private tint and fade, which have no entry
 * here because they are set at run time through their setters.
 */
#include "platform/ui/graphic.h"

#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// Each string is written out apart from its enumerator, so renaming an enumerator in code leaves
// the name given here as it was.
YEWFIELD_ENUM_NAMES(Platform::UI::ImageType, {{Platform::UI::ImageType::Simple, "Simple"},
                                              {Platform::UI::ImageType::Sliced, "Sliced"},
                                              {Platform::UI::ImageType::Filled, "Filled"}});
YEWFIELD_ENUM_NAMES(Platform::UI::FillMethod, {{Platform::UI::FillMethod::Horizontal, "Horizontal"},
                                               {Platform::UI::FillMethod::Vertical, "Vertical"},
                                               {Platform::UI::FillMethod::Radial360, "Radial360"}});
YEWFIELD_ENUM_NAMES(Platform::UI::TextAnchor, {{Platform::UI::TextAnchor::UpperLeft, "UpperLeft"},
                                               {Platform::UI::TextAnchor::UpperCenter, "UpperCenter"},
                                               {Platform::UI::TextAnchor::UpperRight, "UpperRight"},
                                               {Platform::UI::TextAnchor::MiddleLeft, "MiddleLeft"},
                                               {Platform::UI::TextAnchor::MiddleCenter, "MiddleCenter"},
                                               {Platform::UI::TextAnchor::MiddleRight, "MiddleRight"},
                                               {Platform::UI::TextAnchor::LowerLeft, "LowerLeft"},
                                               {Platform::UI::TextAnchor::LowerCenter, "LowerCenter"},
                                               {Platform::UI::TextAnchor::LowerRight, "LowerRight"}});
YEWFIELD_ENUM_NAMES(Platform::UI::HorizontalWrapMode, {{Platform::UI::HorizontalWrapMode::Wrap, "Wrap"},
                                                       {Platform::UI::HorizontalWrapMode::Overflow, "Overflow"}});
YEWFIELD_ENUM_NAMES(Platform::UI::VerticalWrapMode, {{Platform::UI::VerticalWrapMode::Truncate, "Truncate"},
                                                     {Platform::UI::VerticalWrapMode::Overflow, "Overflow"}});

namespace Platform::UI {

glm::vec4 Graphic::DrawColor() const {
  glm::vec4 c = color * _tint;
  // Only alpha fades; rgb keeps the tinted colour. With color alpha 0.8, tint alpha 0.5 and fade
  // 0.5, the result is 0.8 × 0.5 × 0.5 = 0.2.
  c.w *= _fadeAlpha;
  return c;
}

YEWFIELD_REGISTER_COMPONENT(Graphic) {
  type.Field("color", &Graphic::color);
  type.Field("raycastTarget", &Graphic::raycastTarget);
}

YEWFIELD_REGISTER_COMPONENT_BASED(Image, Graphic) {
  type.Field("sprite", &Image::sprite);
  // Two names reach this one member, here and as imageType below, so they can't hold different
  // values.
  type.Field("type", &Image::type);
  // "type" in a template entry names the component, so templates set the image type by this.
  type.Field("imageType", &Image::type);
  type.Field("fillMethod", &Image::fillMethod);
  type.Field("fillAmount", &Image::fillAmount);
  type.Field("fillOrigin", &Image::fillOrigin);
  type.Field("fillClockwise", &Image::fillClockwise);
}

YEWFIELD_REGISTER_COMPONENT_BASED(Text, Graphic) {
  type.Field("text", &Text::text, FieldBounds::Text());
  type.Field("font", &Text::font);
  // The size is registered with a range of 0 to 1000; the best-fit sizes below carry no range.
  type.Field("fontSize", &Text::fontSize, FieldBounds::Range(0, 1000));
  type.Field("lineSpacing", &Text::lineSpacing);
  type.Field("alignment", &Text::alignment);
  type.Field("horizontalOverflow", &Text::horizontalOverflow);
  type.Field("verticalOverflow", &Text::verticalOverflow);
  type.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
  type.Field("resizeTextMinSize", &Text::resizeTextMinSize);
  type.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

}  // namespace Platform::UI

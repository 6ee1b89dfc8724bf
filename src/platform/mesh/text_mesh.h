#pragma once
// A line or block of text placed in the world (the name, years and epitaph on a tomb
// plate). Data only; the renderer lays the glyphs out in the object's XY plane, facing -Z
// (readable from a camera in front of the object looking +Z), one world unit per line at
// characterSize 1 and fontSize 0; a fontSize N above 0 draws N / 10 units per line (the
// default stands for size 10), times characterSize.
//
// Template fields: "text", "font", "fontSize", "characterSize", "lineSpacing", "color",
// "anchor", "alignment", "richText".

#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/field_codec.h"

namespace Platform {

// Which point of the text block sits at the object's origin.
enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8
};
// How the lines of a block align with each other.
enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };

class TextMesh : public Component {
 public:
  std::string text;
  std::string font;          // a font name; empty is the default font
  int fontSize = 0;          // glyph raster size in points; 0 uses the font's default
  float characterSize = 1.0f;  // world scale of a glyph
  float lineSpacing = 1.0f;
  glm::vec4 color{1.0f};
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  bool richText = true;  // <b>, <i>, <color=...> tags are read, not drawn
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::TextAnchor, {{Platform::TextAnchor::UpperLeft, "UpperLeft"},
                                           {Platform::TextAnchor::UpperCenter, "UpperCenter"},
                                           {Platform::TextAnchor::UpperRight, "UpperRight"},
                                           {Platform::TextAnchor::MiddleLeft, "MiddleLeft"},
                                           {Platform::TextAnchor::MiddleCenter, "MiddleCenter"},
                                           {Platform::TextAnchor::MiddleRight, "MiddleRight"},
                                           {Platform::TextAnchor::LowerLeft, "LowerLeft"},
                                           {Platform::TextAnchor::LowerCenter, "LowerCenter"},
                                           {Platform::TextAnchor::LowerRight, "LowerRight"}});
YEWFIELD_ENUM_NAMES(Platform::TextAlignment, {{Platform::TextAlignment::Left, "Left"},
                                              {Platform::TextAlignment::Center, "Center"},
                                              {Platform::TextAlignment::Right, "Right"}});

#pragma once
// What the UI asks the renderer to draw this frame: one command per visible graphic, in draw
// order (canvases by sort order, then each canvas's tree parents first). Everything is
// resolved already: screen rects in pixels (origin bottom-left, y up), final colours with
// tints and canvas-group alpha applied, clip rects from masks, texts broken into positioned
// lines with the installed font metrics.
//
// A renderer walks `commands` front to back (later commands on top):
//   Image: set the scissor to `clip` when hasClip, bind the texture named `sprite` (empty =
//          white), and draw the triangles BuildImageGeometry gives, tinted by `color`.
//   Text:  the same scissor, then each line's glyphs from `origin` (left end of the baseline)
//          at `fontSize` pixels in `font`, in `color`.
// Fully transparent graphics are left out.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"

namespace Platform::UI {

enum class UIDrawKind : int { Image = 0, Text = 1 };

struct UIDrawCommand {
  UIDrawKind kind = UIDrawKind::Image;
  uint64_t objectId = 0;   // the scene object that draws it
  std::string objectName;
  int sortOrder = 0;       // of its canvas
  Rect rect;               // the element's whole rect, pixels
  bool hasClip = false;
  Rect clip;               // pixels; draw nothing outside it when hasClip
  glm::vec4 color{1.0f};   // final colour

  // Image
  std::string sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1, already 1 unless imageType is Filled
  int fillOrigin = 0;
  bool fillClockwise = true;

  // Text
  std::string text;
  std::string font;
  float fontSize = 0;       // pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::vector<TextLine> lines;
};

struct UIDrawList {
  glm::ivec2 screenSize{0};
  std::vector<UIDrawCommand> commands;

  // The first command drawn by an object of that name, or null.
  const UIDrawCommand* Find(const std::string& objectName) const;
  void Clear() { commands.clear(); }
};

// Triangles of an image, positions in pixels and texture coordinates 0..1 (v up), with the
// fill applied: a sub-rect for Horizontal and Vertical, a pie for Radial360. Sliced images
// come out as Simple; a renderer that knows the sprite's borders slices them itself.
struct UIVertex {
  glm::vec2 position;
  glm::vec2 uv;
};
void BuildImageGeometry(const UIDrawCommand& image, std::vector<UIVertex>& triangles);

}  // namespace Platform::UI

#pragma once
// Screen rectangles of the UI: pixels, origin bottom-left, y up (the same space as touches).

#include <glm/glm.hpp>

namespace Platform::UI {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  static Rect FromMinSize(glm::vec2 min, glm::vec2 size) { return {min, min + size}; }
  glm::vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Half-open on the far edges, so two rects that share an edge never both contain a point.
  // An empty or inverted rect contains nothing.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  Rect Intersect(const Rect& o) const {
    Rect r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);  // disjoint rects meet in an empty rect, never an inverted one
    return r;
  }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Where an element's children are laid out: the element's screen rect, and how many pixels
// one canvas unit (a reference-resolution pixel) is at this depth, per axis. The canvas sets
// the first unit scale; every local scale on the way down multiplies it.
struct LayoutFrame {
  Rect rect;
  glm::vec2 unitScale{1.0f};
};

}  // namespace Platform::UI

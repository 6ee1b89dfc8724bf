#include "platform/ui/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/math/circle_constants.h"

namespace Platform::UI {

const UIDrawCommand* UIDrawList::Find(const std::string& objectName) const {
  for (const UIDrawCommand& c : commands)
    if (c.objectName == objectName) return &c;
  return nullptr;
}

namespace {


// Normalised square coordinates (-1..1 across the rect) to a vertex.
UIVertex At(const Rect& rect, glm::vec2 q) {
  glm::vec2 uv = (q + 1.0f) * 0.5f;
  return {rect.min + uv * rect.size(), uv};
}

// Two triangles over `rect` with texture coordinates from uvMin to uvMax.
void Quad(const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax, std::vector<UIVertex>& out) {
  UIVertex a{rect.min, uvMin};
  UIVertex b{{rect.max.x, rect.min.y}, {uvMax.x, uvMin.y}};
  UIVertex c{rect.max, uvMax};
  UIVertex d{{rect.min.x, rect.max.y}, {uvMin.x, uvMax.y}};
  out.insert(out.end(), {a, b, c, a, c, d});
}

void RadialFill(const UIDrawCommand& img, std::vector<UIVertex>& out) {
  static const glm::vec2 kOriginDirection[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  glm::vec2 dir = kOriginDirection[std::clamp(img.fillOrigin, 0, 3)];
  float start = std::atan2(dir.y, dir.x);
  float sweep = img.fillAmount * kTwoPi;
  float sign = img.fillClockwise ? -1.0f : 1.0f;  // y is up: clockwise turns the angle down

  auto boundary = [&](float t) {
    float a = start + sign * t;
    glm::vec2 d{std::cos(a), std::sin(a)};
    return d / std::max(std::abs(d.x), std::abs(d.y));
  };
  // Sweep offsets of the corners, so the pie follows the rect's outline around them.
  std::vector<std::pair<float, glm::vec2>> points;
  for (glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
    float t = sign * (std::atan2(corner.y, corner.x) - start);
    t = std::fmod(t, kTwoPi);
    if (t < 0) t += kTwoPi;
    if (t > 0 && t < sweep) points.push_back({t, corner});
  }
  std::sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
  points.insert(points.begin(), {0.0f, boundary(0.0f)});
  points.push_back({sweep, boundary(sweep)});
  UIVertex centre = At(img.rect, {0, 0});
  for (size_t i = 0; i + 1 < points.size(); ++i)
    out.insert(out.end(), {centre, At(img.rect, points[i].second), At(img.rect, points[i + 1].second)});
}

}  // namespace

void BuildImageGeometry(const UIDrawCommand& img, std::vector<UIVertex>& out) {
  if (img.rect.empty()) return;
  float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
  if (img.imageType != ImageType::Filled || f >= 1.0f) {
    Quad(img.rect, {0, 0}, {1, 1}, out);
    return;
  }
  if (f <= 0.0f) return;
  switch (img.fillMethod) {
    case FillMethod::Horizontal: {
      glm::vec2 lo = img.fillOrigin == 1 ? glm::vec2(1 - f, 0) : glm::vec2(0, 0);
      Rect part{img.rect.min + lo * img.rect.size(), img.rect.min + (lo + glm::vec2(f, 1)) * img.rect.size()};
      Quad(part, lo, lo + glm::vec2(f, 1), out);
      break;
    }
    case FillMethod::Vertical: {
      glm::vec2 lo = img.fillOrigin == 1 ? glm::vec2(0, 1 - f) : glm::vec2(0, 0);
      Rect part{img.rect.min + lo * img.rect.size(), img.rect.min + (lo + glm::vec2(1, f)) * img.rect.size()};
      Quad(part, lo, lo + glm::vec2(1, f), out);
      break;
    }
    case FillMethod::Radial360: {
      UIDrawCommand copy = img;
      copy.fillAmount = f;
      RadialFill(copy, out);
      break;
    }
  }
}

}  // namespace Platform::UI

/*
 * Resolves anchors, pivots and scales into screen pixels. FrameOf climbs from an object to its
 * outermost canvas, or to the scene root without one, then applies ChildFrame at each level on the
 * way down. PivotIn is the shared step that places a pivot inside a parent frame, used for layout,
 * for reading and for moving. Nothing is cached here, so each query walks the hierarchy again.
 */
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "platform/ui/canvas.h"

namespace Platform::UI {

namespace {

LayoutFrame ScreenFrame(const SceneObject& object) {
  glm::ivec2 screen = object.scene() ? object.scene()->engine().screenSize() : Engine::Current().screenSize();
  return {Rect{{0, 0}, glm::vec2(screen)}, glm::vec2(1.0f)};
}

}  // namespace

glm::vec2 RectTransform::PivotIn(const LayoutFrame& parent) const {
  glm::vec2 ps = parent.rect.size();
  glm::vec2 aMin = parent.rect.min + anchorMin * ps;
  glm::vec2 aMax = parent.rect.min + anchorMax * ps;
  glm::vec2 local(transform().localPosition());
  // With a parent from 0 to 1000, both anchors at 0.5, an offset of 20 and unit scale 2, the pivot
  // lands at 500 + 40 = 540.
  return aMin + (aMax - aMin) * pivot + (anchoredPosition + local) * parent.unitScale;
}

LayoutFrame RectTransform::ChildFrame(const LayoutFrame& parent, const SceneObject& object) {
  const RectTransform* rt = object.GetComponent<RectTransform>();
  // Objects without a RectTransform are transparent to layout: their children see the frame above,
  // and their own scale is not applied.
  if (!rt) return parent;
  glm::vec2 ps = parent.rect.size();
  glm::vec2 anchorSize = (rt->anchorMax - rt->anchorMin) * ps;
  glm::vec2 scale(object.transform().localScale());
  glm::vec2 size = (anchorSize + rt->sizeDelta * parent.unitScale) * scale;
  // Size is already scaled, so the element grows and shrinks around its pivot, which stays put.
  glm::vec2 a = rt->PivotIn(parent) - size * rt->pivot;
  glm::vec2 b = a + size;
  // A negative scale swaps the corners; sorting them keeps the rect from being inverted.
  return {Rect{glm::min(a, b), glm::max(a, b)}, parent.unitScale * scale};
}

LayoutFrame RectTransform::FrameOf(const SceneObject& object) {
  // The chain from the object up to its root canvas (or the scene root), then down again.
  std::vector<const SceneObject*> chain;
  const SceneObject* top = nullptr;  // the root canvas's object, if there is one
  for (const SceneObject* o = &object; o; o = o->parent()) {
    chain.push_back(o);
    // No break here, so the outermost canvas wins over nested ones.
    if (o->GetComponent<Canvas>()) top = o;
  }
  LayoutFrame frame;
  size_t start;
  if (top) {
    frame = top->GetComponent<Canvas>()->RootFrame();
    start = 0;
    while (chain[start] != top) ++start;
  } else {
    frame = ScreenFrame(object);
    start = chain.size();
  }
  // The chain runs from the object upwards, so counting down goes parent to child. The canvas's
  // own entry is skipped because RootFrame already describes it; without a canvas the scene root
  // is included.
  for (size_t i = start; i-- > 0;) frame = ChildFrame(frame, *chain[i]);
  return frame;
}

LayoutFrame RectTransform::Frame() const { return FrameOf(gameObject()); }
Rect RectTransform::ScreenRect() const { return Frame().rect; }

glm::vec2 RectTransform::ScreenPivot() const {
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  if (canvas && canvas->isRootCanvas()) return ScreenRect().center();  // a root canvas is the whole screen
  const SceneObject* parent = gameObject().parent();
  return PivotIn(parent ? FrameOf(*parent) : ScreenFrame(gameObject()));
}

void RectTransform::SetScreenPosition(glm::vec2 screenPoint) {
  const SceneObject* parent = gameObject().parent();
  LayoutFrame pf = parent ? FrameOf(*parent) : ScreenFrame(gameObject());
  glm::vec2 now = PivotIn(pf);
  // Pixels become parent units: 30 pixels at unit scale 1.5 add 20. An axis with zero scale can't
  // be moved and keeps its value.
  for (int axis = 0; axis < 2; ++axis)
    if (pf.unitScale[axis] != 0.0f) anchoredPosition[axis] += (screenPoint[axis] - now[axis]) / pf.unitScale[axis];
}

// Leaves pivot, local position and local scale as they are.
void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  anchoredPosition = glm::vec2(0.0f);
  sizeDelta = glm::vec2(0.0f);
}

YEWFIELD_REGISTER_COMPONENT(RectTransform) {
  type.Field("anchorMin", &RectTransform::anchorMin);
  type.Field("anchorMax", &RectTransform::anchorMax);
  type.Field("pivot", &RectTransform::pivot);
  type.Field("anchoredPosition", &RectTransform::anchoredPosition);
  type.Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace Platform::UI

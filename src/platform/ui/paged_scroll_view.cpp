/*
 * Scrolls a strip of pages by one number, _position, measured in pages, which Layout turns into
 * anchors. Drag handlers write it from the finger, Update writes it while snapping, and Choose
 * sets the page to settle on. _current is that chosen page, so during a snap it is already the
 * destination while _position still travels. A drag and a snap exclude each other at the start of
 * a drag, and its end hands over to Choose.
 */
#include "platform/ui/paged_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "platform/resources/event_codec.h"
#include "platform/ui/rect_transform.h"

YEWFIELD_ENUM_NAMES(Platform::UI::ScrollDirection, {{Platform::UI::ScrollDirection::Horizontal, "Horizontal"},
                                                    {Platform::UI::ScrollDirection::Vertical, "Vertical"}});

namespace Platform::UI {

namespace {
constexpr float kOverscroll = 0.2f;  // pages a drag may pull past either end
}  // namespace

// Null when there are no children or the first one has no RectTransform; callers check for it.
RectTransform* PagedScrollView::Content() const {
  if (RectTransform* c = content.Get()) return c;
  if (gameObject().childCount() == 0) return nullptr;
  return gameObject().child(0).GetComponent<RectTransform>();
}

int PagedScrollView::pageCount() const {
  RectTransform* c = Content();
  if (!c) return 0;
  int n = 0;
  SceneObject& strip = c->gameObject();
  // Must accept the same children as the loop in Layout, or page numbers and page places would
  // disagree.
  for (int i = 0; i < strip.childCount(); ++i)
    if (strip.child(i).activeSelf() && strip.child(i).GetComponent<RectTransform>()) ++n;
  return n;
}

float PagedScrollView::PageLength() const {
  RectTransform* c = Content();
  const SceneObject* viewport = c ? c->gameObject().parent() : nullptr;
  Rect r = RectTransform::FrameOf(viewport ? *viewport : gameObject()).rect;
  return direction == ScrollDirection::Horizontal ? r.width() : r.height();
}

void PagedScrollView::Awake() {
  // Only the lower end is limited here; Layout pulls a start page past the end back to the last
  // one.
  _current = std::max(0, startPage);
  _position = static_cast<float>(_current);
}

void PagedScrollView::OnEnable() { Layout(); }

void PagedScrollView::Choose(int page, bool animate) {
  int n = pageCount();
  if (n == 0) return;
  page = std::clamp(page, 0, n - 1);
  // A snap never starts with a zero duration, which Update would divide by. Starting from
  // _position lets a new choice take over smoothly in the middle of an earlier snap.
  if (animate && snapDuration > 0) {
    _snapping = true;
    _snapFrom = _position;
    _snapTime = 0;
  } else {
    _snapping = false;
    _position = static_cast<float>(page);
  }
  bool changed = page != _current;
  _current = page;
  // Listeners run last, when the page and the layout already reflect the choice.
  Layout();
  if (changed) onPageChanged.Invoke(page);
}

void PagedScrollView::GoToPage(int page) { Choose(page, true); }
void PagedScrollView::SetPage(int page) { Choose(page, false); }

void PagedScrollView::OnBeginDrag(PointerEventData& e) {
  if (_dragging) return;  // a second finger does not take over
  _dragging = true;
  _dragPointer = e.pointerId;
  // Stops Update from pulling against the finger; the drag carries on from wherever the snap had
  // got to.
  _snapping = false;
  _dragStartPosition = _position;
  _dragStartPage = _current;
}

void PagedScrollView::OnDrag(PointerEventData& e) {
  if (!_dragging || e.pointerId != _dragPointer) return;
  float length = PageLength();
  // A viewport without size would make the division below meaningless.
  if (length <= 0) return;
  int axis = direction == ScrollDirection::Horizontal ? 0 : 1;
  // The strip follows the finger from where it went down: left (or up) shows later pages.
  float moved = (e.position[axis] - e.pressPosition[axis]) / length;
  // Screen y points up, hence the opposite signs. With 400-pixel pages, a finger 100 pixels to the
  // left gives moved = -0.25, so a drag from 1 reaches 1.25.
  float p = direction == ScrollDirection::Horizontal ? _dragStartPosition - moved : _dragStartPosition + moved;
  int n = pageCount();
  // Three pages allow -0.2 to 2.2; with no pages the range is still valid, -0.2 to 0.2.
  _position = std::clamp(p, -kOverscroll, std::max(0, n - 1) + kOverscroll);
  Layout();
}

void PagedScrollView::OnEndDrag(PointerEventData& e) {
  if (!_dragging || e.pointerId != _dragPointer) return;
  // Takes in the final pointer position, and has to run before _dragging is cleared, since OnDrag
  // ignores calls without it.
  OnDrag(e);
  _dragging = false;
  _dragPointer = -1;
  float swipe = _position - _dragStartPosition;
  int target = static_cast<int>(std::lround(_position));
  // With the default threshold, a drag from page 1 released at 1.2 rounds to 1 but moved 0.2, so
  // it goes to 2; released at 1.1 it returns to 1. A target past either end is clamped by Choose.
  if (std::abs(swipe) >= swipeThreshold && target == _dragStartPage) target = _dragStartPage + (swipe > 0 ? 1 : -1);
  Choose(target, true);
}

void PagedScrollView::Update() {
  if (!_snapping) return;
  _snapTime += static_cast<float>(engine().clock().unscaledDeltaTime);
  float t = std::min(1.0f, _snapTime / snapDuration);
  // Cubic ease-out, fast first and slow at the end: halfway through the time, 1 - 0.5³ = 0.875 of
  // the way is covered.
  float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  _position = _snapFrom + (static_cast<float>(_current) - _snapFrom) * eased;
  if (t >= 1.0f) {
    _position = static_cast<float>(_current);
    _snapping = false;
  }
}

// Runs after Update has moved _position, and also picks up pages added, removed or switched off
// since the last frame.
void PagedScrollView::LateUpdate() { Layout(); }

void PagedScrollView::Layout() {
  RectTransform* strip = Content();
  if (!strip) return;
  int n = pageCount();
  if (n > 0 && _current > n - 1 && !_dragging) {  // pages went away: stay on the last one
    _current = n - 1;
    // A running snap is left alone: Update reads _current each frame, so it bends towards the new
    // last page.
    if (!_snapping) _position = static_cast<float>(_current);
  }
  bool horizontal = direction == ScrollDirection::Horizontal;
  // Anchors alone place everything, so the layout holds at any canvas scale.
  strip->anchorMin = horizontal ? glm::vec2(-_position, 0) : glm::vec2(0, _position);
  // At position 1.5 a horizontal strip spans anchors -1.5 to -0.5, one viewport wide, and the page
  // with index 1 is half out on the left.
  strip->anchorMax = horizontal ? glm::vec2(1 - _position, 1) : glm::vec2(1, 1 + _position);
  strip->anchoredPosition = glm::vec2(0);
  strip->sizeDelta = glm::vec2(0);
  SceneObject& o = strip->gameObject();
  int index = 0;
  for (int i = 0; i < o.childCount(); ++i) {
    SceneObject& child = o.child(i);
    RectTransform* page = child.GetComponent<RectTransform>();
    if (!child.activeSelf() || !page) continue;
    // Advances only for real pages, so skipped children leave no gap.
    float f = static_cast<float>(index++);
    page->anchorMin = horizontal ? glm::vec2(f, 0) : glm::vec2(0, -f);
    page->anchorMax = horizontal ? glm::vec2(f + 1, 1) : glm::vec2(1, 1 - f);
    page->anchoredPosition = glm::vec2(0);
    page->sizeDelta = glm::vec2(0);
  }
}

YEWFIELD_REGISTER_COMPONENT(PagedScrollView) {
  type.Field("content", &PagedScrollView::content);
  type.Field("direction", &PagedScrollView::direction);
  type.Field("startPage", &PagedScrollView::startPage);
  type.Field("swipeThreshold", &PagedScrollView::swipeThreshold);
  type.Field("snapDuration", &PagedScrollView::snapDuration);
  type.Field("onPageChanged", &PagedScrollView::onPageChanged);
  type.Method("GoToPage", &PagedScrollView::GoToPage);
  type.Method("SetPage", &PagedScrollView::SetPage);
  type.Method("NextPage", &PagedScrollView::NextPage);
  type.Method("PreviousPage", &PagedScrollView::PreviousPage);
}

}  // namespace Platform::UI

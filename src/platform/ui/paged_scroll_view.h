#pragma once
// A paged scroll view: a strip of pages, one page the size of the viewport in view at a time.
// The pages are the active children (with a RectTransform) of `content`, whose parent is the
// viewport (when content is not set, the first child of this object is the content and this
// object the viewport). The view lays them out itself every frame: page i sits i viewport
// widths to the right (Horizontal) or i viewport heights below (Vertical) of the first, and
// fills the viewport.
//
// A drag moves the strip with the finger; on release it snaps to the nearest page, or to
// the next or previous one when the swipe went at least swipeThreshold of a page that way.
// Snapping takes snapDuration seconds of unscaled time (it works while the game is paused).
// currentPage changes when a release or GoToPage picks a page, and onPageChanged(page) is
// raised then. Buttons inside pages still take taps; a drag past the threshold takes the
// press from them (see pointer_events.h). The view needs a raycast target to be dragged by:
// an image on the viewport or on the pages.

#include "platform/event.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/pointer_events.h"

namespace Platform::UI {

class RectTransform;

enum class ScrollDirection : int { Horizontal = 0, Vertical = 1 };

class PagedScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  ScrollDirection direction = ScrollDirection::Horizontal;
  int startPage = 0;
  float swipeThreshold = 0.15f;  // of a page
  float snapDuration = 0.25f;    // seconds
  Event<int> onPageChanged;

  int currentPage() const { return _current; }
  int pageCount() const;
  // The scroll position in pages: 0 with the first page in view, 1.5 halfway between the
  // second and the third.
  float position() const { return _position; }
  bool isDragging() const { return _dragging; }
  bool isSnapping() const { return _snapping; }

  // Snaps to the page (clamped to the pages there are).
  void GoToPage(int page);
  // Jumps to the page at once.
  void SetPage(int page);
  void NextPage() { GoToPage(_current + 1); }
  void PreviousPage() { GoToPage(_current - 1); }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  RectTransform* Content() const;
  float PageLength() const;  // pixels
  void Choose(int page, bool animate);
  void Layout();

  int _current = 0;
  float _position = 0;
  bool _dragging = false;
  float _dragStartPosition = 0;
  int _dragStartPage = 0;
  int _dragPointer = -1;
  bool _snapping = false;
  float _snapFrom = 0;
  float _snapTime = 0;
};

}  // namespace Platform::UI

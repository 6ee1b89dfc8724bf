#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace Platform::UI {

namespace {

// The first object at or above `object` with an active, enabled component implementing I.
template <class I>
SceneObject* GetEventHandler(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->parent()) {
    if (!o->IsAlive()) continue;
    for (int i = 0; i < o->componentCount(); ++i) {
      Component& c = o->component(i);
      if (c.IsAlive() && c.isActiveAndEnabled() && dynamic_cast<I*>(&c)) return o;
    }
  }
  return nullptr;
}

// Calls the handler on every active, enabled component of `object` implementing I. A
// handler that throws is logged and the others still run. Returns whether any was called.
template <class I>
bool Execute(SceneObject* object, void (I::*handler)(PointerEventData&), PointerEventData& e, const char* what) {
  if (!object || !object->IsAlive()) return false;
  bool any = false;
  for (int i = 0; i < object->componentCount(); ++i) {
    Component& c = object->component(i);
    if (!c.IsAlive() || !c.isActiveAndEnabled()) continue;
    I* target = dynamic_cast<I*>(&c);
    if (!target) continue;
    any = true;
    try {
      (target->*handler)(e);
    } catch (const std::exception& ex) {
      Log::Exception(std::string(what) + " of " + c.TypeName() + " on '" + object->Path() + "': " + ex.what());
    }
  }
  return any;
}

// Execute on the first object at or above `object` that has a handler; returns that object.
template <class I>
SceneObject* ExecuteHierarchy(SceneObject* object, void (I::*handler)(PointerEventData&), PointerEventData& e,
                              const char* what) {
  SceneObject* target = GetEventHandler<I>(object);
  if (target) Execute(target, handler, e, what);
  return target;
}

}  // namespace

void EventSystem::Process(const std::vector<Touch>& touches, double unscaledTime) {
  _over.clear();
  if (touches.empty() && _pointers.empty()) return;

  std::vector<GraphicEntry> graphics;
  _ui.CollectGraphics(graphics);

  // A pointer whose touch is gone without an end (input cleared) lets go without a click.
  for (auto it = _pointers.begin(); it != _pointers.end();) {
    bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
    if (present) {
      ++it;
      continue;
    }
    Release(it->second, false);
    it = _pointers.erase(it);
  }

  for (const Touch& touch : touches) {
    Graphic* top = UISystem::RaycastTop(graphics, touch.position);
    SceneObject* hit = top ? &top->gameObject() : nullptr;
    _over[touch.fingerId] = hit != nullptr;
    auto it = _pointers.find(touch.fingerId);

    if (touch.phase == TouchPhase::Began) {
      if (it != _pointers.end()) Release(it->second, false);  // a lost end: the old press lets go first
      PointerEventData& e = _pointers[touch.fingerId];
      e = PointerEventData{};
      e.pointerId = touch.fingerId;
      e.position = e.pressPosition = touch.position;
      e.pressTime = unscaledTime;
      e.hit = hit;
      Press(e);
      continue;
    }
    if (it == _pointers.end()) continue;  // went down before the UI existed: not ours

    PointerEventData& e = it->second;
    e.position = touch.position;
    e.delta = touch.deltaPosition;
    e.hit = hit;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      // The last movement still drags, so a swipe measures to where the finger left.
      Move(e);
      Release(e, touch.phase == TouchPhase::Ended);
      _pointers.erase(it);
      continue;
    }
    Move(e);
  }
}

void EventSystem::Press(PointerEventData& e) {
  SceneObject* hit = e.hit.Get();
  e.eligibleForClick = true;
  e.dragging = false;
  e.useDragThreshold = true;
  e.delta = glm::vec2(0.0f);
  SceneObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, &IPointerDownHandler::OnPointerDown, e, "OnPointerDown");
  if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
  e.pointerPress = press;
  e.rawPointerPress = hit;
  e.pointerDrag = GetEventHandler<IDragHandler>(hit);
  if (SceneObject* drag = e.pointerDrag.Get())
    Execute<IInitializePotentialDragHandler>(drag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, e,
                                             "OnInitializePotentialDrag");
}

void EventSystem::Move(PointerEventData& e) {
  SceneObject* drag = e.pointerDrag.Get();
  if (!drag || e.delta == glm::vec2(0.0f)) return;
  if (!e.dragging) {
    bool far = glm::length(e.position - e.pressPosition) >= dragThreshold;
    if (e.useDragThreshold && !far) return;
    Execute<IBeginDragHandler>(drag, &IBeginDragHandler::OnBeginDrag, e, "OnBeginDrag");
    e.dragging = true;
  }
  // A drag taken by another object than the press cancels the press: it hears its pointer
  // up now, and the release will not click.
  if (SceneObject* press = e.pointerPress.Get(); press && press != drag) {
    Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, e, "OnPointerUp");
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
  }
  Execute<IDragHandler>(drag, &IDragHandler::OnDrag, e, "OnDrag");
}

void EventSystem::Release(PointerEventData& e, bool allowClick) {
  SceneObject* press = e.pointerPress.Get();
  Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, e, "OnPointerUp");
  SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(e.hit.Get());
  if (allowClick && e.eligibleForClick && press && press == clickHandler)
    Execute<IPointerClickHandler>(press, &IPointerClickHandler::OnPointerClick, e, "OnPointerClick");
  if (e.dragging)
    if (SceneObject* drag = e.pointerDrag.Get()) Execute<IEndDragHandler>(drag, &IEndDragHandler::OnEndDrag, e, "OnEndDrag");
  e.eligibleForClick = false;
  e.dragging = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerDrag = nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  auto it = _over.find(pointerId);
  return it != _over.end() && it->second;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it == _pointers.end() ? nullptr : &it->second;
}

bool IsPointerOverUI(int pointerId) {
  UISystem* ui = UISystem::Current();
  return ui && ui->eventSystem().IsPointerOverUI(pointerId);
}

}  // namespace Platform::UI

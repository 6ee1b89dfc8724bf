#include "platform/ui/collecting_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/math/circle_constants.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "platform/resources/event_codec.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI {

namespace {
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

float CollectingEffect::ArrivalSpan() const {
  return count > 0 ? flyDelay * static_cast<float>(count - 1) / static_cast<float>(count) : 0.0f;
}

float CollectingEffect::ArrivalOf(const Burst& b, int index) {
  float stagger = b.count > 0 ? b.flyDelay * static_cast<float>(index) / static_cast<float>(b.count) : 0.0f;
  return b.spreadDelay + stagger + b.flyDuration;
}

float CollectingEffect::ArrivalTime(int index) const {
  Burst b;
  b.count = count;
  b.spreadDelay = spreadDelay;
  b.flyDelay = flyDelay;
  b.flyDuration = flyDuration;
  return ArrivalOf(b, index);
}

int CollectingEffect::flyingIconCount() const {
  int n = 0;
  for (const Burst& b : _bursts) n += b.count - b.arrived;
  return n;
}

glm::vec2 CollectingEffect::TargetPoint() const {
  if (RectTransform* t = target.Get()) return t->ScreenRect().center();
  return RectTransform::FrameOf(gameObject()).rect.center();
}

void CollectingEffect::CollectItem() {
  glm::vec2 start;
  if (RectTransform* s = startPoint.Get()) start = s->ScreenRect().center();
  else if (RectTransform* own = GetComponent<RectTransform>()) start = own->ScreenPivot();
  else start = RectTransform::FrameOf(gameObject()).rect.center();
  Play(start);
}

void CollectingEffect::Play(glm::vec2 start, ArrivedCallback onArrived, CompletedCallback onComplete) {
  if (!isActiveAndEnabled()) {
    Log::Warning("CollectingEffect on '" + gameObject().Path() + "' is not active: the burst is not played");
    return;
  }
  if (!target) Log::Warning("CollectingEffect on '" + gameObject().Path() + "' has no target: icons fly to itself");
  Burst b;
  b.start = start;
  b.count = std::max(0, count);
  b.spreadDelay = std::max(0.0f, spreadDelay);
  b.flyDelay = std::max(0.0f, flyDelay);
  b.flyDuration = std::max(0.0f, flyDuration);
  b.onArrived = std::move(onArrived);
  b.onComplete = std::move(onComplete);
  glm::vec2 unit = RectTransform::FrameOf(gameObject()).unitScale;
  for (int i = 0; i < b.count; ++i) {
    SceneObject& o = SceneObject::Create("Icon" + std::to_string(i), gameObject());
    auto& rect = o.AddComponent<RectTransform>();
    rect.sizeDelta = iconSize;
    auto& image = o.AddComponent<Image>();
    image.sprite = sprite;
    image.color = iconColor;
    image.raycastTarget = false;
    rect.SetScreenPosition(start);
    float angle = Random::Range(0.0f, kTwoPi);
    float radius = std::sqrt(Random::Range(0.0f, 1.0f)) * spreadRadius;  // even over the disc
    b.icons.push_back({Ref<RectTransform>(rect), glm::vec2(std::cos(angle), std::sin(angle)) * radius * unit});
  }
  _bursts.push_back(std::move(b));
}

void CollectingEffect::Update() {
  double dt = useUnscaledTime ? engine().clock().unscaledDeltaTime : engine().clock().deltaTime;
  glm::vec2 goal = TargetPoint();

  // Callbacks run after the walk: they may start bursts, which would move _bursts under it.
  struct Due {
    ArrivedCallback onArrived;
    CompletedCallback onComplete;
    int index;
    bool completes;
  };
  std::vector<Due> due;
  for (Burst& b : _bursts) {
    b.elapsed += dt;
    float t = static_cast<float>(b.elapsed);
    for (int i = 0; i < b.count; ++i) {
      Icon& icon = b.icons[static_cast<size_t>(i)];
      if (icon.arrived) continue;
      float arrival = ArrivalOf(b, i);
      float departure = arrival - b.flyDuration;
      RectTransform* rect = icon.rect.Get();
      if (t >= arrival) {
        icon.arrived = true;
        ++b.arrived;
        if (rect) engine().Destroy(rect->gameObject());
        due.push_back({b.onArrived, nullptr, i, false});
        continue;
      }
      if (!rect) continue;  // removed by someone else: its callbacks still keep time
      glm::vec2 spreadEnd = b.start + icon.spread;
      glm::vec2 p;
      if (t < departure) {
        float s = b.spreadDelay > 0 ? std::min(1.0f, t / b.spreadDelay) : 1.0f;
        p = b.start + icon.spread * EaseOut(s);
      } else {
        float f = b.flyDuration > 0 ? (t - departure) / b.flyDuration : 1.0f;
        p = spreadEnd + (goal - spreadEnd) * EaseInOut(std::clamp(f, 0.0f, 1.0f));
      }
      rect->SetScreenPosition(p);
    }
    if (b.arrived == b.count) due.push_back({nullptr, b.onComplete, 0, true});
  }
  std::erase_if(_bursts, [](const Burst& b) { return b.arrived == b.count; });

  for (Due& d : due) {
    if (d.completes) {
      if (d.onComplete) d.onComplete();
      onCompleted.Invoke();
    } else {
      if (d.onArrived) d.onArrived(d.index);
      onItemArrived.Invoke(d.index);
    }
  }
}

void CollectingEffect::OnDisable() {
  for (Burst& b : _bursts)
    for (Icon& icon : b.icons)
      if (RectTransform* rect = icon.rect.Get(); rect && !icon.arrived) engine().Destroy(rect->gameObject());
  _bursts.clear();
}

YEWFIELD_REGISTER_COMPONENT(CollectingEffect) {
  type.Field("sprite", &CollectingEffect::sprite);
  type.Field("iconSize", &CollectingEffect::iconSize);
  type.Field("iconColor", &CollectingEffect::iconColor);
  type.Field("count", &CollectingEffect::count);
  type.Field("spreadRadius", &CollectingEffect::spreadRadius);
  type.Field("spreadDelay", &CollectingEffect::spreadDelay);
  type.Field("flyDelay", &CollectingEffect::flyDelay);
  type.Field("flyDuration", &CollectingEffect::flyDuration);
  type.Field("startPoint", &CollectingEffect::startPoint);
  type.Field("target", &CollectingEffect::target);
  type.Field("useUnscaledTime", &CollectingEffect::useUnscaledTime);
  type.Field("onItemArrived", &CollectingEffect::onItemArrived);
  type.Field("onCompleted", &CollectingEffect::onCompleted);
  type.Method("CollectItem", &CollectingEffect::CollectItem);
}

}  // namespace Platform::UI

#pragma once
// The collecting effect: a burst of icons (coins) that pop out around a start point and fly,
// one after another, to a target (the counter).
//
// Timing of one burst of `count` icons, in seconds after Play:
//   0 .. spreadDelay          the icons spread from the start point to random spots within
//                             spreadRadius (canvas units) of it
//   spreadDelay + flyDelay·i/count
//                             icon i (0-based) leaves for the target; the departures are
//                             spread evenly over flyDelay
//   that + flyDuration        icon i arrives: it is removed, and the per-icon callback and
//                             onItemArrived(i) run
// After the last arrival the completion callback and onCompleted run. So the first icon
// arrives FirstArrivalDelay() = spreadDelay + flyDuration after Play and the rest follow
// over ArrivalSpan() = flyDelay·(count−1)/count, which is what a counter that counts the
// coins up should wait for and take.
//
// Icons are Image objects created under this object (draw them on top by putting the effect
// last in its canvas); they follow the target if it moves. Time is game time unless
// useUnscaledTime. Several bursts may fly at once. Disabling the effect drops its bursts
// without running their remaining callbacks.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/event.h"
#include "platform/component.h"
#include "platform/object.h"

namespace Platform::UI {

class RectTransform;

class CollectingEffect : public Component {
 public:
  std::string sprite = "coin";
  glm::vec2 iconSize{90.0f, 90.0f};  // canvas units
  glm::vec4 iconColor{1.0f};
  int count = 10;
  float spreadRadius = 150.0f;  // canvas units
  float spreadDelay = 0.5f;
  float flyDelay = 1.0f;
  float flyDuration = 0.5f;
  Ref<RectTransform> startPoint;  // where CollectItem() starts (this object's pivot when none)
  Ref<RectTransform> target;      // where the icons fly (the centre of its rect)
  bool useUnscaledTime = false;
  Event<int> onItemArrived;
  Event<> onCompleted;

  using ArrivedCallback = std::function<void(int index)>;
  using CompletedCallback = std::function<void()>;
  // Starts a burst at a screen point (pixels).
  void Play(glm::vec2 startScreenPoint, ArrivedCallback onArrived = {}, CompletedCallback onComplete = {});
  // Starts a burst at the start point.
  void CollectItem();

  float FirstArrivalDelay() const { return spreadDelay + flyDuration; }
  float ArrivalSpan() const;
  // Seconds after Play at which icon `index` arrives.
  float ArrivalTime(int index) const;
  int flyingIconCount() const;
  int activeBurstCount() const { return static_cast<int>(_bursts.size()); }

  void Update() override;
  void OnDisable() override;

 private:
  struct Icon {
    Ref<RectTransform> rect;
    glm::vec2 spread{0.0f};    // offset from the start, pixels
    bool arrived = false;
  };
  struct Burst {
    glm::vec2 start{0.0f};
    double elapsed = 0;
    int arrived = 0;
    int count = 0;
    float spreadDelay = 0, flyDelay = 0, flyDuration = 0;  // as they were at Play
    std::vector<Icon> icons;
    ArrivedCallback onArrived;
    CompletedCallback onComplete;
  };

  glm::vec2 TargetPoint() const;
  static float ArrivalOf(const Burst& b, int index);

  std::vector<Burst> _bursts;
};

}  // namespace Platform::UI

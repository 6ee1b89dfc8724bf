#pragma once
// A handle to one tween, returned by the Tweens factory functions. It is small, copyable and
// safe to keep after the tween has finished, been killed or its engine is gone: every call on
// a handle whose tween is no longer live does nothing (queries answer false).
//
// Options chain, each returning the handle, and take effect from the next tween step:
//   Tweens::To(getter, setter, 1.0f, 0.5f).SetEase(Ease::InOutSine).SetDelay(0.2f)
//       .SetLoops(2, LoopType::Yoyo).OnComplete(*this, [this] { ... });
//
// Callbacks that reach into an object are given that object as their owner (OnComplete(owner,
// fn), OnUpdate(owner, fn)): once the owner is destroyed the callback is dropped and never
// called, while the tween itself runs on. To end the whole tween with an object, bind it to
// the object (SetTarget). Game code uses one of the two whenever a callback captures an object.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/ease.h"

namespace Platform {

class Object;

enum class LoopType : int {
  Restart,  // every loop runs start -> end
  Yoyo,     // odd loops run back end -> start; an even loop count ends where it began
};

namespace detail {
class TweenPool;
}  // namespace detail

class TweenHandle {
 public:
  TweenHandle() = default;

  // True until the tween completes or is killed.
  bool IsActive() const;
  // Active and not paused (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  // Seconds of tween time run so far, the delay included; 0 once inactive.
  double Elapsed() const;

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(double seconds);
  // loops = 1 plays once; -1 loops for ever (it then never completes by itself).
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: runs on unscaled time, so it keeps moving while the time scale is 0.
  TweenHandle& SetUpdate(bool unscaledTime);
  // Binds the tween to an object: once the object is destroyed the tween dies silently
  // (no further setter call, no OnComplete). Kill-by-target finds it through this object.
  // Transform tweens are bound to their transform already.
  TweenHandle& SetTarget(const Object& target);
  // The end value becomes start + end, with the start taken when the tween starts.
  TweenHandle& SetRelative(bool relative = true);
  // Called after every step that changed the value, the last one included.
  TweenHandle& OnUpdate(std::function<void()> callback);
  // The same, dropped (never called again) once `owner` is destroyed.
  TweenHandle& OnUpdate(const Object& owner, std::function<void()> callback);
  // Called once when the tween reaches its end (after the last loop), or by Complete().
  TweenHandle& OnComplete(std::function<void()> callback);
  // The same, dropped (never called) once `owner` is destroyed.
  TweenHandle& OnComplete(const Object& owner, std::function<void()> callback);

  void Pause();
  void Play();
  // Stops the tween. complete = true first jumps to the end and calls OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end value (the end of the last loop; for an endless tween, the end value),
  // calls OnComplete and ends the tween.
  void Complete();

  friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
    return a._index == b._index && a._generation == b._generation && !a._pool.owner_before(b._pool) &&
           !b._pool.owner_before(a._pool);
  }

 private:
  friend class detail::TweenPool;
  TweenHandle(std::weak_ptr<detail::TweenPool> pool, uint32_t index, uint32_t generation)
      : _pool(std::move(pool)), _index(index), _generation(generation) {}
  // The pool while this handle's tween is live, else null.
  std::shared_ptr<detail::TweenPool> Live() const;

  std::weak_ptr<detail::TweenPool> _pool;
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

}  // namespace Platform

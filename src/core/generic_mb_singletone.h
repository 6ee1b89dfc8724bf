#pragma once
// GenericMBSingletone<T>: the base of every scene manager. The first T component that wakes in
// a scene becomes the instance; a second one logs an error and removes its scene object at the
// end of the frame. The instance lives and dies with its scene object. An instance already on
// its way out (destroyed this frame, itself or an object above it) gives the slot to the one
// that wakes: a level replaced by the next within one frame hands over its managers.
//
//   class GameManager : public GenericMBSingletone<GameManager> {
//    protected:
//     void OnAwake() override;   // instead of Awake, which the base keeps for registration
//   };
//   GameManager::Instance()->LevelCompleted(false, false);
//
// The slot is a handle: once the instance is destroyed (its scene unloaded, its object
// destroyed, its engine gone) InstanceExist() answers false, while Instance() keeps returning
// the same stale handle, and calling through it throws Platform::DeadRefError naming the type
// and the object. Instance() never searches or creates: callers rely on the scene holding one.
// The slot is never cleared; a component of the same type woken later (a reloaded scene) finds
// it dead and registers itself. Main thread only.

#include <string>
#include <type_traits>

#include "core/singleton_type_name.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::SDK {

template <class T>
class GenericMBSingletone : public Platform::Component {
 public:
  // True when the slot names a live component.
  static bool InstanceExist() { return instance.Alive(); }
  // The slot as it stands, live or stale.
  static const Platform::Ref<T>& Instance() { return instance; }

  // Registers the first one, sends a duplicate away, then runs OnAwake on either.
  void Awake() final;
  // Nothing to undo: the slot keeps the stale handle on purpose.
  void OnDestroy() override {}

 protected:
  // A subclass's wake-up, run after registration (also on a duplicate, just before it goes).
  virtual void OnAwake() {}

  static inline Platform::Ref<T> instance;  // one slot per concrete T

 private:
  // True when the component or an object above it waits for its end-of-frame removal.
  static bool GoingAway(const Platform::Component& component) {
    if (component.IsPendingDestroy()) return true;
    for (const Platform::Transform* t = &component.gameObject().transform(); t; t = t->parent())
      if (t->gameObject().IsPendingDestroy()) return true;
    return false;
  }
};

template <class T>
void GenericMBSingletone<T>::Awake() {
  static_assert(std::is_base_of_v<GenericMBSingletone<T>, T>, "T must derive from GenericMBSingletone<T>");
  if (!instance.Alive() || GoingAway(*instance.Get())) {
    Platform::Log::Info("GenericMBSingletone: new instance created. type=" + SingletonTypeName(typeid(T)));
    instance = Platform::Ref<T>(static_cast<T*>(this));
  } else {
    Platform::Log::Error(
        "Dublicated singleton was automatically destroyed. You should have only one singleton of each type on the "
        "scene. Destroyed singleton: " +
        SingletonTypeName(typeid(T)) + " on object " + gameObject().Path());
    engine().Destroy(gameObject());
  }
  OnAwake();
}

}  // namespace Brightwick::Casual::SDK

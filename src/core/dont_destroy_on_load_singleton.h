#pragma once
// DontDestroyOnLoadSingleton<T>: a component that survives scene loads and can create itself.
// The first T that wakes becomes the instance and moves its scene object (its root, as the
// engine does it) out of the scene so loads leave it alone; any later T, such as a copy placed
// in the next scene, removes its object silently: no log, no OnAwake, no OnStart.
//
// Instance() finds or creates: an existing T anywhere in the loaded scenes, otherwise a new
// object named after T in the active scene of the current engine. Once registered the instance
// lives as long as its engine. Main thread only.

#include <string>
#include <type_traits>

#include "core/sdk_logger.h"
#include "core/singleton_type_name.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::SDK {

template <class T>
class DontDestroyOnLoadSingleton : public Platform::Component {
 public:
  // True when the slot names a live component.
  static bool InstanceExist() { return instance.Alive(); }
  // The live instance, found in the loaded scenes or created.
  static const Platform::Ref<T>& Instance();

  // Registers the first one and makes it survive scene loads; a later one goes away.
  void Awake() final;
  // Runs OnStart on the registered instance only.
  void Start() final;

 protected:
  virtual void OnAwake() {}
  virtual void OnStart() {}

  static inline Platform::Ref<T> instance;  // one slot per concrete T
};

template <class T>
const Platform::Ref<T>& DontDestroyOnLoadSingleton<T>::Instance() {
  if (!instance.Alive()) instance = Platform::Ref<T>(Platform::Engine::Current().FindObjectOfType<T>());
  if (!instance.Alive()) {
    Platform::Engine& engine = Platform::Engine::Current();
    std::string name = SingletonTypeName(typeid(T));
    Platform::SceneObject& object = Platform::SceneObject::Create(name, engine.activeScene());
    instance = Platform::Ref<T>(&object.AddComponent<T>());
    SdkLogger::Info("DontDestroyOnLoadSingleton: new instance created. type=" + name);
  }
  return instance;
}

template <class T>
void DontDestroyOnLoadSingleton<T>::Awake() {
  static_assert(std::is_base_of_v<DontDestroyOnLoadSingleton<T>, T>,
                "T must derive from DontDestroyOnLoadSingleton<T>");
  if (instance.Alive()) {
    // The object lingers until the end of the frame (or the next one, when it woke during a
    // scene load); disabled, this copy gets no OnEnable, Start or Update meanwhile.
    SetEnabled(false);
    engine().Destroy(gameObject());
    return;
  }
  instance = Platform::Ref<T>(static_cast<T*>(this));
  engine().DontDestroyOnLoad(gameObject());
  OnAwake();
}

template <class T>
void DontDestroyOnLoadSingleton<T>::Start() {
  if (instance.Get() != this) return;
  OnStart();
}

}  // namespace Brightwick::Casual::SDK

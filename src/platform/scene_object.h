#pragma once
// A scene object: a named node of a scene that owns its transform, its components and its
// children. Objects live in a scene (attached) or are being built detached by a template
// instantiation; components of a detached tree wake only when the tree is attached, so a
// template's references are all resolved before any Awake runs.
//
// Child and component lists may grow while they are walked (an Update that instantiates);
// removal happens only at the end of the frame, so walking by index stays valid.

#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/transform.h"

namespace Platform {

class Scene;

class SceneObject : public Object {
 public:
  // Creates an attached object: a root of the scene, or a child of the parent.
  static SceneObject& Create(const std::string& name, Scene& scene);
  static SceneObject& Create(const std::string& name, SceneObject& parent);
  // Creates a detached object; Attach() it to wake it.
  static std::unique_ptr<SceneObject> CreateDetached(const std::string& name);
  // Puts a detached tree into a scene (parent null = root) and wakes it.
  static SceneObject& Attach(std::unique_ptr<SceneObject> object, Scene& scene, SceneObject* parent);
  // Puts several detached trees into a scene as roots, then wakes them in order: each
  // tree's Awake already finds the others in the scene (a scene load).
  static void AttachRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene);
  ~SceneObject() override;

  Transform& transform() const { return *_transform; }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Runs OnEnable (Awake first where needed) or OnDisable on the components that change
  // state, in this object and its descendants, parents before children.
  void SetActive(bool active);

  Scene* scene() const { return _scene; }
  bool attached() const { return _scene != nullptr; }
  SceneObject* parent() const { return _parent; }
  int childCount() const { return static_cast<int>(_children.size()); }
  SceneObject& child(int index) const { return *_children[static_cast<size_t>(index)]; }
  // Moves the object under a new parent (null = root of its scene).
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  // A descendant by a "Child/Grandchild" path; "" is this object.
  SceneObject* Find(const std::string& path) const;
  // Path of names from the scene root, for messages.
  std::string Path() const;

  // Components. AddComponent wakes the component at once when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
  }
  Component& AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  int componentCount() const { return static_cast<int>(_components.size()); }
  Component& component(int index) const { return *_components[static_cast<size_t>(index)]; }

  // Calls the registered method of that name on every component that has one; an argument
  // goes to methods that take one. Returns how many were called.
  int SendMessage(const std::string& method, const nlohmann::json& argument = nullptr);

  std::string TypeName() const override { return "SceneObject"; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;
  friend class Transform;
  explicit SceneObject(std::string name);

  void WakeTree();                        // after attach: Awake/OnEnable down the tree
  void PropagateActive(bool nowActive);   // after an activation change
  void EnableComponent(Component& c);     // Awake if needed, then OnEnable if enabled
  void DisableComponent(Component& c);
  void SetSceneRecursive(Scene* scene);
  void RefreshActiveInHierarchy();
  std::unique_ptr<SceneObject> DetachFromParent();

  Transform* _transform = nullptr;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;  // meaningful once attached
  Scene* _scene = nullptr;
  SceneObject* _parent = nullptr;
  // Both lists live in the object pools (object_memory.h), beside the objects themselves.
  std::pmr::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
  std::pmr::vector<std::unique_ptr<SceneObject>> _children;
  bool _childrenToCompact = false;  // the end-of-frame removal will take dead children out
};

// Shows or hides the referenced object; an empty or destroyed reference is left alone.
inline void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : _components)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : _components)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& child : _children)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !_activeInHierarchy) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (auto& child : _children)
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->_parent)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _owner->GetComponentInChildren<T>(includeInactive);
}

namespace detail {
template <class T>
T* ResolveReferenceTarget(SceneObject& object) {
  if constexpr (std::is_same_v<T, SceneObject>) return &object;
  else if constexpr (std::is_same_v<T, Transform>) return &object.transform();
  else return object.GetComponent<T>();
}
}  // namespace detail

}  // namespace Platform

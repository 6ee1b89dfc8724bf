/*
 * Keeps a tree of owned nodes and runs component callbacks as the active state of that tree
 * changes. Attaching links a node into its owner's list, sets the scene pointer through the
 * subtree and only then wakes it. Waking, SetActive and SetParent all lead to PropagateActive,
 * which walks down the tree and enables or disables components. Callbacks may change the tree or
 * its flags during that walk, so the loops go by index and check the flag again.
 */
#include "platform/scene_object.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_memory.h"
#include "platform/type_registry.h"

namespace Platform {

SceneObject::SceneObject(std::string name)
    : _components(&detail::ObjectMemory()), _children(&detail::ObjectMemory()) {
  SetName(std::move(name));
  _components.reserve(2);  // the transform and, as a rule, one more
  auto transform = std::make_unique<Transform>();
  transform->_owner = this;
  // The parameter hides the method and has been moved from, so the stored name is read through
  // this.
  transform->SetName(this->name());
  _transform = transform.get();
  _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
  // Children and components go without callbacks here: the engine ran them in TearDown.
  _children.clear();
  _components.clear();
}

SceneObject& SceneObject::Create(const std::string& name, Scene& scene) {
  return Attach(CreateDetached(name), scene, nullptr);
}

SceneObject& SceneObject::Create(const std::string& name, SceneObject& parent) {
  if (!parent._scene) {
    // Building a detached tree: the child joins it and wakes with it.
    auto child = CreateDetached(name);
    child->_parent = &parent;
    SceneObject& ref = *child;
    parent._children.push_back(std::move(child));
    return ref;
  }
  return Attach(CreateDetached(name), *parent._scene, &parent);
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(const std::string& name) {
  return std::unique_ptr<SceneObject>(new SceneObject(name));
}

SceneObject& SceneObject::Attach(std::unique_ptr<SceneObject> object, Scene& scene, SceneObject* parent) {
  // Taken before the move below, which leaves the pointer null; the object itself stays where it
  // is.
  SceneObject& ref = *object;
  object->_parent = parent;
  if (parent) parent->_children.push_back(std::move(object));
  else scene._roots.push_back(std::move(object));
  // Must come before waking: EnableComponent reaches the engine through _scene.
  ref.SetSceneRecursive(&scene);
  ref._transform->MarkDirty();
  ref.WakeTree();
  return ref;
}

void SceneObject::AttachRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene) {
  // Kept apart because the moves leave nulls in roots, and scene._roots may hold other roots or
  // grow while these wake.
  std::vector<SceneObject*> added;
  for (auto& root : roots) {
    root->_parent = nullptr;
    root->SetSceneRecursive(&scene);
    root->_transform->MarkDirty();
    added.push_back(root.get());
    scene._roots.push_back(std::move(root));
  }
  // The scene owns them now; a root destroyed by an earlier root's Awake is still there
  // (removal waits for the end of the frame), so the pointers hold.
  for (SceneObject* root : added) root->WakeTree();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& c : _children) c->SetSceneRecursive(scene);
}

// Layers run from 0 to 31: 40 is stored as 31 and -1 as 0.
void SceneObject::SetLayer(int layer) { _layer = std::clamp(layer, 0, 31); }

void SceneObject::RefreshActiveInHierarchy() {
  // Reads the parent's flag, so the parent has to be refreshed first.
  _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
}

void SceneObject::WakeTree() {
  // SetActive on a detached object changes only _activeSelf, so the hierarchy flag is worked out
  // here, under the new parent.
  RefreshActiveInHierarchy();
  if (!_activeInHierarchy) {
    for (auto& c : _children) c->RefreshActiveInHierarchy();
    return;
  }
  PropagateActive(true);
}

void SceneObject::EnableComponent(Component& c) {
  if (!c._woken) {
    // Set before Awake, so that an Awake which switches the object off and on again does not run a
    // second time.
    c._woken = true;
    // One past the current serial: a component woken at 41 gets 42.
    c._firstUpdateSerial = _scene->engine().updateSerial() + 1;
    c.Awake();
    // Awake may have deactivated the object or disabled the component.
    if (!_activeInHierarchy || !c.IsAlive()) return;
  }
  // _on keeps OnEnable and OnDisable in turn. Awake may already have led to a nested enable, and
  // then there is nothing left to do.
  if (c._enabled && !c._on && _activeInHierarchy) {
    c._on = true;
    c.OnEnable();
  }
}

void SceneObject::DisableComponent(Component& c) {
  // A component that never got its OnEnable gets no OnDisable either.
  if (!c._on) return;
  c._on = false;
  c.OnDisable();
}

void SceneObject::PropagateActive(bool nowActive) {
  // Set before the callbacks, so they read the new state and the loops below can notice a change
  // back.
  _activeInHierarchy = nowActive;
  if (nowActive) {
    // The size is read again at each step because a callback may add components. AddComponent has
    // already enabled such a newcomer, and reaching it here does nothing more, thanks to _woken
    // and _on.
    for (size_t i = 0; i < _components.size(); ++i) {
      if (!_activeInHierarchy) return;  // a callback deactivated us again
      EnableComponent(*_components[i]);
    }
    for (size_t i = 0; i < _children.size(); ++i) {
      SceneObject& child = *_children[i];
      if (!_activeInHierarchy) return;
      if (child._activeSelf) child.PropagateActive(true);
      else child._activeInHierarchy = false;
    }
  } else {
    for (size_t i = 0; i < _components.size(); ++i) {
      Component& c = *_components[i];
      DisableComponent(c);
      // Done even for components that were already off; DisableComponent by itself does not stop
      // tasks.
      c.StopAllTasks();
    }
    for (size_t i = 0; i < _children.size(); ++i) {
      SceneObject& child = *_children[i];
      // A child that is already inactive is skipped.
      if (child._activeInHierarchy) child.PropagateActive(false);
    }
  }
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  if (!_scene) return;  // detached: takes effect when attached
  bool parentActive = !_parent || _parent->_activeInHierarchy;
  // Under an inactive parent, activating a child gives now = false, which matches its flag, so no
  // callback runs. The child wakes later, when the parent's PropagateActive finds its _activeSelf
  // true.
  bool now = active && parentActive;
  if (now != _activeInHierarchy) PropagateActive(now);
}

// Hands ownership to the caller, and dropping the result destroys the object. An object without a
// parent must be in a scene, whose root list is searched instead.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<SceneObject> self = std::move(*it);
  list.erase(it);
  return self;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // The walk starts at the new parent itself, so making an object its own parent is refused as
  // well.
  for (SceneObject* p = parent; p; p = p->_parent)
    if (p == this) {
      Log::Error("SetParent: cannot make '" + name() + "' a child of its own descendant '" + parent->name() + "'");
      return;
    }
  // World values depend on the old parent, so they are read before the object is unlinked.
  glm::vec3 worldPos = _transform->position();
  glm::quat worldRot = _transform->rotation();
  glm::vec3 worldScale = _transform->lossyScale();

  std::unique_ptr<SceneObject> self;
  if (_scene) {
    self = DetachFromParent();
  } else if (_parent) {
    auto& list = _parent->_children;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    self = std::move(*it);
    list.erase(it);
  }
  if (!self) return;  // a detached root cannot be reparented: its owner holds it
  _parent = parent;
  Scene* scene = parent ? parent->_scene : _scene;
  if (parent) parent->_children.push_back(std::move(self));
  else if (scene) scene->_roots.push_back(std::move(self));
  if (scene != _scene) SetSceneRecursive(scene);

  if (worldPositionStays) {
    Transform* p = parent ? parent->_transform : nullptr;
    glm::quat parentRot = p ? p->rotation() : glm::quat(1, 0, 0, 0);
    glm::vec3 parentScale = p ? p->lossyScale() : glm::vec3(1.0f);
    _transform->_localPosition = p ? p->InverseTransformPoint(worldPos) : worldPos;
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    _transform->_localRotation = glm::normalize(glm::inverse(parentRot) * worldRot);
    // Divides by the size and puts the sign back: world 6 under parent -2 gives 6 / 2 * -1 = -3.
    // For a parent scale of 0 the floor avoids dividing by zero and the sign makes the result 0.
    _transform->_localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale);
  }
  // Needed even when the local values were kept, since the same values mean another world position
  // under a new parent.
  _transform->MarkDirty();

  if (!_scene) return;
  // Moving between an active and an inactive parent runs the same callbacks as SetActive.
  bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  if (now != _activeInHierarchy) PropagateActive(now);
}

SceneObject* SceneObject::Find(const std::string& path) const {
  const SceneObject* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty parts are skipped, so "A//B" and "A/B/" both mean "A/B", and "" gives this object.
    if (!part.empty()) {
      const SceneObject* next = nullptr;
      // Takes the first live child of that name and does not come back to try a second one if the
      // rest of the path fails.
      for (auto& c : current->_children)
        if (c->name() == part && c->IsAlive()) {
          next = c.get();
          break;
        }
      current = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
  return _parent ? _parent->Path() + "/" + name() : name();
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  component->_owner = this;
  if (component->name().empty()) component->SetName(name());  // dead-handle messages name the object
  _components.push_back(std::move(component));
  // In a detached or inactive tree the component stays unwoken until PropagateActive reaches it.
  if (_scene && _activeInHierarchy) EnableComponent(ref);
  return ref;
}

int SceneObject::SendMessage(const std::string& method, const nlohmann::json& argument) {
  int called = 0;
  for (size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    // Only dead components are skipped; inactive objects and disabled components get the message
    // too.
    if (!c.IsAlive()) continue;
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(c);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) continue;
    // Caught for each component, so one that throws does not keep the message from the rest; it is
    // logged and not counted.
    try {
      m->call(c, argument);
      ++called;
    } catch (const std::exception& e) {
      Log::Exception("SendMessage " + method + " on " + Path() + ": " + e.what());
    }
  }
  return called;
}

}  // namespace Platform

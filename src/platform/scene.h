#pragma once
// A scene: a named set of root objects. The engine keeps the loaded scenes; loading a scene
// by name replaces every loaded scene except the one that holds the objects marked to
// survive scene loads.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene_object.h"

namespace Platform {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  Engine& engine() const { return _engine; }
  int rootCount() const { return static_cast<int>(_roots.size()); }
  SceneObject& root(int index) const { return *_roots[static_cast<size_t>(index)]; }

  // The first root (or, with a path "A/B", descendant) of that name.
  SceneObject* Find(const std::string& path) const;
  SceneObject* FindWithTag(const std::string& tag) const;
  std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& r : _roots)
      if (r->IsAlive())
        if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : _roots)
      for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

 private:
  friend class SceneObject;
  friend class Engine;
  Engine& _engine;
  std::string _name;
  std::pmr::vector<std::unique_ptr<SceneObject>> _roots;
  bool _rootsToCompact = false;  // the end-of-frame removal will take dead roots out
};

}  // namespace Platform

/*
 * Searches the trees under a scene's roots by path or by tag, in root order and parents before
 * children. Dead objects are passed over, and the tag searches pass over inactive ones too.
 */
#include "platform/scene.h"

#include "platform/engine.h"
#include "platform/object_memory.h"

namespace Platform {

Scene::Scene(Engine& engine, std::string name)
    : _engine(engine), _name(std::move(name)), _roots(&detail::ObjectMemory()) {}

Scene::~Scene() = default;

SceneObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto& r : _roots) {
    if (r->name() != first || !r->IsAlive()) continue;
    if (slash == std::string::npos) return r.get();
    // A miss goes on to the next root: with two roots "A", "A/B" is found even if only the second
    // has a "B".
    if (SceneObject* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

namespace {
void CollectTagged(SceneObject& o, const std::string& tag, std::vector<SceneObject*>& out, bool firstOnly) {
  // Returning here drops the whole subtree, so a live child under a dead or inactive parent is not
  // collected.
  if (!o.activeInHierarchy() || !o.IsAlive()) return;
  if (o.CompareTag(tag)) {
    out.push_back(&o);
    if (firstOnly) return;
  }
  for (int i = 0; i < o.childCount(); ++i) {
    CollectTagged(o.child(i), tag, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
}  // namespace

SceneObject* Scene::FindWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (auto& r : _roots) {
    CollectTagged(*r, tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (auto& r : _roots) CollectTagged(*r, tag, out, false);
  return out;
}

}  // namespace Platform

/*
 * Turns a template into live scene objects, or only checks it. The Instantiate overloads settle
 * scene, parent and pose and end in Build, which makes a detached tree, binds its references, logs
 * the problems and attaches the tree last. The Validate functions drive the same builder, add its
 * later checks and drop the tree, returning the problems instead of logging them. Each call makes
 * its own builder, so problems and object counts start from nothing.
 */
#include "platform/resources/instantiate.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/instance_builder.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"

namespace Platform {

namespace {

struct Placement {
  bool hasPose = false;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The parent's scene replaces `scene`, so callers with a parent pass null for it; without a
// parent, `scene` must not be null.
SceneObject* Build(const Template& t, Scene* scene, SceneObject* parent, const Placement& placement) {
  if (parent && (!parent->IsAlive() || !parent->attached())) {
    Log::Error("Instantiate \"" + t.path() + "\": the parent '" + parent->name() +
               (parent->IsAlive() ? "' is not in a scene" : "' was destroyed"));
    return nullptr;
  }
  if (parent) scene = parent->scene();
  detail::InstanceBuilder builder;
  std::unique_ptr<SceneObject> root = builder.BuildTemplate(t);
  builder.ResolveReferences();
  for (const DataProblem& p : builder.problems()) p.Log();
  if (!root || builder.failed()) return nullptr;  // the detached tree goes without a callback

  if (placement.hasPose) {
    // The pose is given in the world; the root keeps it relative to the parent it joins.
    Transform& tr = root->transform();
    if (parent) {
      Transform& p = parent->transform();
      // With a parent at (10, 0, 0), unrotated and unscaled, world (12, 0, 0) becomes local (2, 0,
      // 0). For the rotation, parent * local = world, hence local = inverse(parent) * world.
      tr.SetLocalPosition(p.InverseTransformPoint(placement.position));
      tr.SetLocalRotation(glm::normalize(glm::inverse(p.rotation()) * placement.rotation));
    } else {
      tr.SetLocalPosition(placement.position);
      tr.SetLocalRotation(placement.rotation);
    }
  }
  // Comes after the pose is set, so Awake and OnEnable already see the final position.
  return &SceneObject::Attach(std::move(root), *scene, parent);
}

}  // namespace

SceneObject* Instantiate(const Template& t, SceneObject& parent) { return Build(t, nullptr, &parent, {}); }

SceneObject* Instantiate(const Template& t, Scene& scene) { return Build(t, &scene, nullptr, {}); }

SceneObject* Instantiate(const Template& t, SceneObject* parent) {
  return Build(t, parent ? nullptr : &Engine::Current().activeScene(), parent, {});
}

SceneObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation, SceneObject* parent) {
  return Build(t, parent ? nullptr : &Engine::Current().activeScene(), parent, Placement{true, position, rotation});
}

SceneObject* Instantiate(std::string_view path, SceneObject* parent) {
  std::shared_ptr<const Template> t = Resources::Load(path);
  return t ? Instantiate(*t, parent) : nullptr;
}

std::vector<DataProblem> Validate(const Template& t) {
  detail::InstanceBuilder builder;
  // Kept in a variable although nothing reads it: the objects must still exist while their
  // references are bound.
  std::unique_ptr<SceneObject> root = builder.BuildTemplate(t);
  builder.ResolveReferences();
  builder.RunLaterChecks();
  std::vector<DataProblem> problems = builder.problems();
  RemoveDuplicateProblems(problems);
  return problems;
}

std::vector<DataProblem> ValidateScene(const Template& t) {
  detail::InstanceBuilder builder;
  std::vector<std::unique_ptr<SceneObject>> roots = builder.BuildScene(t);
  builder.ResolveReferences();
  builder.RunLaterChecks();
  std::vector<DataProblem> problems = builder.problems();
  RemoveDuplicateProblems(problems);
  return problems;
}

std::vector<DataProblem> Validate(std::string_view path) {
  Loaded<Template> t = Resources::TryLoad(path);
  if (!t) return {*t.problem};
  return path.starts_with("scenes/") ? ValidateScene(*t.value) : Validate(*t.value);
}

}  // namespace Platform

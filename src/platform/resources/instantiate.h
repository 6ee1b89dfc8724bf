#pragma once
// Instances of templates. Instantiate builds the whole tree detached (components made by the
// registry's factories, fields set by name), binds every "@path" reference once the whole
// instance exists, and only then attaches it: Awake and OnEnable run on the components of
// active objects, parents before children, with every reference already set. Start never
// runs inside Instantiate; it runs in the next update phase.
//
// A template with any problem (unknown component type or field, wrong JSON type, broken
// reference, missing nested template, malformed file) logs one error per problem, naming
// the file, the JSON pointer and the field, and gives nullptr: nothing of it enters the
// scene. Validate lists the same problems, and more (templates and assets that fields
// name), without building anything into a scene.

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/resources/data_problem.h"
#include "platform/resources/template.h"

namespace Platform {

class Scene;
class SceneObject;

// Under a parent (which must be in a scene), or as a root of a scene.
SceneObject* Instantiate(const Template& t, SceneObject& parent);
SceneObject* Instantiate(const Template& t, Scene& scene);
// Under the parent, or a root of the active scene when it is null.
SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
// With a world position and rotation in place of the template root's own.
SceneObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent = nullptr);
// By resource path ("prefabs/coin").
SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);

// Every problem of a template, without instantiating it. Includes checks a build skips:
// templates and assets named by fields must exist and read cleanly.
std::vector<DataProblem> Validate(const Template& t);
// The same for a scene file (see scene_loader.h).
std::vector<DataProblem> ValidateScene(const Template& t);
// By resource path: scenes/... is checked as a scene, anything else as a template.
std::vector<DataProblem> Validate(std::string_view path);

}  // namespace Platform

#pragma once
// The builder behind Instantiate, Validate and scene loading. It turns a template's JSON into
// a detached tree of scene objects in one pass, collecting problems as it goes (it never
// stops at the first, so a validation lists them all), and keeps every "@path" reference
// for a second pass once the whole tree exists.
//
// Scopes: a reference resolves against the root of the template file it is written in. A
// nested template's own references name objects of the nested instance; the values in an
// "overrides" block are written in the outer file and resolve against the outer root. A
// scene's scope has no single root: a path starts with the name of a scene root.
//
// Overrides are merged before fields are read, so each field of each component is read
// exactly once, from the outermost file that sets it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/data_problem.h"
#include "platform/resources/template.h"

namespace Platform {

class Component;
class SceneObject;
struct TypeInfo;

namespace detail {

class InstanceBuilder {
 public:
  // Limits that keep designer data from exhausting the program: templates nested in one
  // another, objects nested (children and nested templates together), and objects built by
  // one instantiation (or one scene root).
  static constexpr size_t kMaxNesting = 32;
  static constexpr int kMaxObjectDepth = 64;
  static constexpr size_t kMaxObjectsPerInstance = 50000;

  InstanceBuilder();
  ~InstanceBuilder();
  InstanceBuilder(const InstanceBuilder&) = delete;
  InstanceBuilder& operator=(const InstanceBuilder&) = delete;

  // The template's tree, detached; null when its root could not be built.
  std::unique_ptr<SceneObject> BuildTemplate(const Template& t);
  // A scene file: its root's children, each a detached tree (see scene_loader.h).
  std::vector<std::unique_ptr<SceneObject>> BuildScene(const Template& t);
  // Binds the references kept while building; call once, after building.
  void ResolveReferences();
  // Runs the checks only a validation asks for (named templates and assets exist).
  void RunLaterChecks();

  const std::vector<DataProblem>& problems() const { return _problems; }
  bool failed() const { return HasErrors(_problems); }

 private:
  struct OverrideValue;
  using OverridePtr = std::shared_ptr<OverrideValue>;
  struct ObjectOverrides;
  using OverrideMap = std::map<std::string, ObjectOverrides>;  // by path below the scope root
  struct Scope;
  struct Deferred;
  class Context;

  SceneObject* BuildNode(const nlohmann::json& node, const Template& t, const std::string& pointer, int scope,
                         const std::string& relPath, OverrideMap& overrides, SceneObject* parent,
                         std::unique_ptr<SceneObject>* rootOut, const std::string& defaultName);
  SceneObject* BuildNested(const nlohmann::json& node, const Template& t, const std::string& pointer, int scope,
                           const std::string& relPath, OverrideMap& overrides, SceneObject* parent,
                           std::unique_ptr<SceneObject>* rootOut);
  void ApplyObjectKeys(SceneObject& object, const nlohmann::json& node, const Template& t, const std::string& pointer,
                       ObjectOverrides* overrides);
  // The node's "children" list, built under `parent`.
  void BuildChildren(const nlohmann::json& node, const Template& t, const std::string& pointer, int scope,
                     const std::string& relPath, OverrideMap& overrides, SceneObject& parent);
  void BuildComponents(SceneObject& object, const nlohmann::json& list, const Template& t, const std::string& pointer,
                       int scope, ObjectOverrides* overrides);
  void ReadField(Component& component, const TypeInfo& type, const std::string& field, const nlohmann::json& value,
                 const std::string& file, const std::string& pointer, int scope);
  void CollectOverrides(const nlohmann::json& node, const Template& t, const std::string& pointer, int scope,
                        const std::string& nestedPath, OverrideMap& out);
  void ForwardOverrides(OverrideMap& outer, const std::string& relPath, OverrideMap& inner);
  void SilenceOverrides(OverrideMap& overrides, const std::string& relPath);
  void ReportUnusedOverrides();
  std::string OriginalName(const nlohmann::json& node, const std::string& fallback);
  size_t CountObjects(const nlohmann::json& node, int depth);
  struct DepthScope {
    explicit DepthScope(int& depth) : _depth(depth) { ++_depth; }
    ~DepthScope() { --_depth; }
    int& _depth;
  };
  int NewScope(bool isScene);
  void Problem(const std::string& file, const std::string& pointer, std::string message, bool warning = false);

  std::vector<DataProblem> _problems;
  std::vector<Scope> _scopes;
  std::vector<Deferred> _deferred;
  std::vector<OverridePtr> _allOverrides;
  std::vector<std::shared_ptr<const Template>> _nested;  // keeps nested templates' JSON alive
  std::vector<std::string> _nesting;                     // template paths being built, outermost first
  std::unique_ptr<Context> _context;
  std::map<std::string, size_t> _counts;  // objects a nested template expands to, by path
  int _depth = 0;                         // objects (and nesting objects) being built, nested
  size_t _objects = 0;                    // objects built so far
  bool _stopped = false;                  // a limit was hit: nothing more is built
};

}  // namespace detail
}  // namespace Platform

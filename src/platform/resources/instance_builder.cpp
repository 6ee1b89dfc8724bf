/*
 * Builds scene objects from template JSON: BuildTemplate for one instance, BuildScene for a list
 * of roots. BuildNode walks the tree and goes through BuildNested where a node nests another
 * template, collecting the overrides written there and merging in those from further out. Values
 * that name other objects are only queued during the walk; ResolveReferences binds them once the
 * objects exist, and RunLaterChecks runs the checks that codecs put off. Bad data is listed
 * through Problem and the build mostly carries on, so getting an object back does not mean that
 * there were no problems.
 */
#include "platform/resources/instance_builder.h"

#include <algorithm>
#include <set>

#include "platform/component.h"
#include "platform/resources/layers.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

// Sections: override and scope records · field context · building nodes · object keys ·
// components · nested templates and overrides · references · scenes.

namespace Platform::detail {

namespace {
// Serves both as an unnamed child's name and as its step in override paths, so such a child is
// addressed as "GameObject"; the two uses have to agree.
constexpr const char* kDefaultName = "GameObject";

const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "transform", "components", "children"};
const std::set<std::string> kNestingKeys = {"template", "overrides", "name", "tag", "layer", "active",
                                            "transform", "components", "children"};
const std::set<std::string> kPropertyKeys = {"name", "tag", "layer", "active"};
const std::set<std::string> kTransformKeys = {"position", "rotation", "scale"};

// Join("", "Tool") is "Tool" and Join("Tool", "Model") is "Tool/Model": the root contributes no
// step.
std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "/" + name; }

std::string KeyList(const std::set<std::string>& keys) {
  std::string list;
  for (const std::string& k : keys) list += (list.empty() ? "" : ", ") + k;
  return list;
}

std::string FieldList(const TypeInfo& type) {
  std::set<std::string> names;
  for (const TypeInfo* t = &type; t; t = t->Base())
    for (auto& [name, info] : t->fields) names.insert(name);
  return names.empty() ? "none" : KeyList(names);
}
}  // namespace

// ---- override and scope records --------------------------------------------------------------

// One overriding value, written in some file for an object of a nested instance.
struct InstanceBuilder::OverrideValue {
  const nlohmann::json* value;  // inside a template kept alive by the builder
  std::string file;
  std::string pointer;
  int scope;                    // references in the value resolve against this scope
  std::string targetPath;       // the object it addresses, as written ("Tool/Model")
  std::string nestedTemplate;   // the nested template the path is looked up in
  std::string objectPointer;    // where "no such object" is reported
  std::string componentType;    // "" for object keys
  std::string componentPointer; // where "no such component" is reported
  // Lets ReportUnusedOverrides tell a wrong path from a right path whose object lacks the
  // component.
  bool objectFound = false;
  bool applied = false;         // read, shadowed by an outer value, or silenced
};

// The overrides for one object path. A key holds a single record, so an inner value that lost to
// an outer one is no longer here when the object is built.
struct InstanceBuilder::ObjectOverrides {
  std::map<std::string, OverridePtr> properties;                          // name, tag, layer, active
  std::map<std::string, OverridePtr> transform;                           // position, rotation, scale
  std::map<std::string, std::map<std::string, OverridePtr>> components;  // type -> field ("enabled" too)

  template <class F>
  void ForEach(F&& f) {
    for (auto& [k, v] : properties) f(*v);
    for (auto& [k, v] : transform) f(*v);
    for (auto& [type, fields] : components)
      for (auto& [k, v] : fields) f(*v);
  }
};

// The frame that "@" references resolve in, one per template instance or scene. The pointers do
// not own. For a template, root stays null until its tree has been built, and for good when that
// failed, which ResolveReferences tests.
struct InstanceBuilder::Scope {
  SceneObject* root = nullptr;
  bool isScene = false;
  std::vector<SceneObject*> sceneRoots;
};

// A reference waiting for its target. It carries its own file, pointer and label because the
// shared Context has moved on to other fields by the time it is resolved.
struct InstanceBuilder::Deferred {
  int scope;
  std::string path;
  std::function<void(SceneObject&)> assign;
  std::string file;
  std::string pointer;
  std::string label;
};

// ---- field context ------------------------------------------------------------------------

// What the codecs see while the builder reads one field: where the value sits, and where its
// references go.
class InstanceBuilder::Context : public DataFieldContext {
 public:
  explicit Context(InstanceBuilder& builder) : _builder(builder) {}
  int scope = 0;
  std::string label;  // "Spinner field \"Speed\"", prefixed to problems

  void DeferReference(const std::string& path, std::function<void(SceneObject&)> assign) override {
    // Only queues, since the target may be built later than the field that names it, such as a
    // sibling further down the list. The position is copied as it is now, so a codec that moves
    // `pointer` along a list gets problems reported at the right entry.
    _builder._deferred.push_back({scope, path, std::move(assign), file, pointer, label});
  }
  void Report(std::string message, bool warning) override { _builder.Problem(file, pointer, std::move(message), warning); }
  bool UnknownFieldsAreErrors() const override { return true; }
  void CheckLater(std::function<std::vector<DataProblem>()> check) override {
    _later.push_back({file, pointer, label, std::move(check)});
  }

  struct Later {
    std::string file, pointer, label;
    std::function<std::vector<DataProblem>()> check;
  };
  std::vector<Later> _later;

 private:
  InstanceBuilder& _builder;
};

InstanceBuilder::InstanceBuilder() : _context(std::make_unique<Context>(*this)) {}
// Defined here, where Context is a complete type, because destroying the unique_ptr deletes it.
InstanceBuilder::~InstanceBuilder() = default;

void InstanceBuilder::Problem(const std::string& file, const std::string& pointer, std::string message, bool warning) {
  _problems.push_back({file, pointer, std::move(message), warning});
}

int InstanceBuilder::NewScope(bool isScene) {
  // Handed out as an index, because a later push_back may move the elements and would leave a
  // pointer or reference dangling.
  _scopes.push_back(Scope{nullptr, isScene, {}});
  return static_cast<int>(_scopes.size()) - 1;
}

// ---- building nodes ---------------------------------------------------------------------------

std::unique_ptr<SceneObject> InstanceBuilder::BuildTemplate(const Template& t) {
  // The result can be null, and a non-null one may be incomplete: when a child fails or the build
  // stops halfway, the parents already created are still returned.
  if (CountObjects(t.root(), 0) > kMaxObjectsPerInstance) {
    Problem(t.file(), "", "the template expands to more than " + std::to_string(kMaxObjectsPerInstance) +
                              " objects (the limit of one instantiation)");
    return nullptr;
  }
  _nesting.push_back(t.path());
  int scope = NewScope(false);
  OverrideMap none;
  std::unique_ptr<SceneObject> root;
  // The assignment evaluates its right side first (C++17), so _scopes is indexed only after the
  // build has finished adding scopes and possibly reallocating.
  _scopes[static_cast<size_t>(scope)].root = BuildNode(t.root(), t, "", scope, "", none, nullptr, &root, t.BaseName());
  _nesting.pop_back();
  // Has to wait until the outermost build is over: an override can still be matched by a child
  // that a nesting object adds after its template is built.
  ReportUnusedOverrides();
  return root;
}

std::string InstanceBuilder::OriginalName(const nlohmann::json& node, const std::string& fallback) {
  // Follows nesting objects down to the first that names itself. A chain that comes back to
  // a template already followed (a root that nests itself) stops there: the builder reports
  // the cycle where it meets it.
  const nlohmann::json* at = &node;
  std::string name = fallback;
  std::vector<std::string> followed;
  while (at->is_object()) {
    auto own = at->find("name");
    if (own != at->end() && own->is_string()) return own->get<std::string>();
    auto nested = at->find("template");
    if (nested == at->end() || !nested->is_string()) break;
    Loaded<Template> t = Resources::TryLoad(nested->get<std::string>());
    if (!t || followed.size() >= kMaxNesting ||
        std::find(followed.begin(), followed.end(), t.value->path()) != followed.end())
      break;
    followed.push_back(t.value->path());
    // If a child nests A, whose root nests B, and nothing has a name, this ends as B's BaseName(),
    // which is also the name BuildNode gives the object. A name in A's root would win over it.
    name = t.value->BaseName();
    at = &t.value->root();
  }
  return name;
}

// Builds the object for one JSON node and what lies below it. `relPath` is the node's path as the
// files name it and the key into `overrides`. Without a parent the object is detached and owned
// through `rootOut`, which must then be non-null; with a parent `rootOut` is not touched. Null
// means that the node gave no object.
SceneObject* InstanceBuilder::BuildNode(const nlohmann::json& node, const Template& t, const std::string& pointer,
                                        int scope, const std::string& relPath, OverrideMap& overrides,
                                        SceneObject* parent, std::unique_ptr<SceneObject>* rootOut,
                                        const std::string& defaultName) {
  // After a limit is hit, the nodes that callers' loops still offer end here, so that limit is
  // reported once.
  if (_stopped) return nullptr;
  if (!node.is_object()) {
    Problem(t.file(), pointer, "expected an object (a scene object), got " + JsonTypeName(node));
    return nullptr;
  }
  if (_depth >= kMaxObjectDepth) {
    Problem(t.file(), pointer, "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                                   " levels (children and nested templates together)");
    SilenceOverrides(overrides, relPath);
    _stopped = true;
    return nullptr;
  }
  // Tested before the object count: a nesting node makes no object of its own but stands for the
  // nested template's root, which is counted when BuildNode gets to it.
  if (node.contains("template")) {
    DepthScope deeper(_depth);
    return BuildNested(node, t, pointer, scope, relPath, overrides, parent, rootOut);
  }
  if (++_objects > kMaxObjectsPerInstance) {
    Problem(t.file(), pointer, "the instance has more than " + std::to_string(kMaxObjectsPerInstance) +
                                   " objects (the limit of one instantiation)");
    SilenceOverrides(overrides, "");
    _stopped = true;
    return nullptr;
  }
  DepthScope deeper(_depth);

  for (auto& [key, value] : node.items())
    if (!kObjectKeys.count(key))
      Problem(t.file(), AppendPointer(pointer, key),
              "unknown key \"" + key + "\" (an object has " + KeyList(kObjectKeys) + ", or \"template\")");

  auto found = overrides.find(relPath);
  ObjectOverrides* ov = found == overrides.end() ? nullptr : &found->second;
  // Marked even when the override's component turns out to be missing, so that the report names
  // the component and not the path.
  if (ov) ov->ForEach([](OverrideValue& v) { v.objectFound = true; });

  // The name first: the object is created with it.
  std::string name = defaultName;
  // An override wins even if it is not a string: the problem is then reported at the override and
  // the object gets the default name, not the one in the node. `count` comes first because
  // operator[] would insert a null record, which ForEach dereferences.
  const OverrideValue* nameOverride = ov && ov->properties.count("name") ? ov->properties["name"].get() : nullptr;
  const nlohmann::json* nameValue = nameOverride ? nameOverride->value : node.contains("name") ? &node["name"] : nullptr;
  if (nameValue) {
    if (nameValue->is_string()) name = nameValue->get<std::string>();
    else Problem(nameOverride ? nameOverride->file : t.file(), nameOverride ? nameOverride->pointer : AppendPointer(pointer, "name"),
                 "\"name\": expected a string, got " + JsonTypeName(*nameValue));
  }

  SceneObject* object;
  if (parent) {
    object = &SceneObject::Create(name, *parent);
  } else {
    *rootOut = SceneObject::CreateDetached(name);
    object = rootOut->get();
  }

  ApplyObjectKeys(*object, node, t, pointer, ov);
  if (node.contains("components")) BuildComponents(*object, node["components"], t, AppendPointer(pointer, "components"), scope, ov);

  BuildChildren(node, t, pointer, scope, relPath, overrides, *object);
  return object;
}

void InstanceBuilder::BuildChildren(const nlohmann::json& node, const Template& t, const std::string& pointer,
                                    int scope, const std::string& relPath, OverrideMap& overrides,
                                    SceneObject& parent) {
  auto children = node.find("children");
  if (children == node.end()) return;
  std::string childrenPointer = AppendPointer(pointer, "children");
  if (!children->is_array()) {
    Problem(t.file(), childrenPointer, "\"children\": expected a list of objects, got " + JsonTypeName(*children));
    return;
  }
  for (size_t i = 0; i < children->size(); ++i) {
    const nlohmann::json& child = (*children)[i];
    // The path step is the name as written, before an outer override is applied, so an override
    // that renames "Model" leaves "Tool/Model" the path for other overrides. A child that fails is
    // only missing from the parent; its siblings are still tried.
    BuildNode(child, t, AppendPointer(childrenPointer, i), scope, Join(relPath, OriginalName(child, kDefaultName)),
              overrides, &parent, nullptr, kDefaultName);
  }
}

// How many objects a template node expands to, through children and nested templates,
// counted on the JSON without building anything and capped just past the instance limit, so
// a template fanning out to 10^8 objects is refused at once. Counts of nested templates are
// kept per path; a cycle counts as nothing here (the builder reports it).
size_t InstanceBuilder::CountObjects(const nlohmann::json& node, int depth) {
  // With a limit of N, a full scene of N objects counts N + 1 and passes, and one object more
  // counts N + 2, which the cap can still show as too many.
  const size_t cap = kMaxObjectsPerInstance + 2;  // a scene's root adds one that is no object
  if (!node.is_object() || depth > kMaxObjectDepth) return 0;
  size_t count = 0;
  if (auto nested = node.find("template"); nested != node.end()) {
    // A nesting that cannot be loaded counts as nothing, its added children included, because
    // BuildNested also gives up before reaching them.
    if (!nested->is_string()) return 0;
    Loaded<Template> t = Resources::TryLoad(nested->get<std::string>());
    if (!t) return 0;
    const std::string& path = t.value->path();
    auto known = _counts.find(path);
    if (known != _counts.end()) {
      count = known->second;
    } else {
      _counts[path] = 0;  // while counting it: a path back to it adds nothing
      count = CountObjects(t.value->root(), depth + 1);
      _counts[path] = count;
    }
  } else {
    count = 1;
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (const nlohmann::json& child : *children) {
      count += CountObjects(child, depth + 1);
      if (count >= cap) return cap;
    }
  return std::min(count, cap);
}

// ---- object keys ------------------------------------------------------------------------------

void InstanceBuilder::ApplyObjectKeys(SceneObject& object, const nlohmann::json& node, const Template& t,
                                      const std::string& pointer, ObjectOverrides* ov) {
  // The value of a key and where it is written: the override when there is one.
  struct Source {
    const nlohmann::json* value = nullptr;
    std::string file, pointer;
  };
  auto lookup = [&](std::map<std::string, OverridePtr>* overridden, const nlohmann::json* local,
                    const std::string& localPointer, const std::string& key) {
    Source s;
    if (overridden) {
      auto it = overridden->find(key);
      if (it != overridden->end()) {
        // Marked before the value is checked: a value of the wrong type gets its own problem and
        // must not be listed as unused too. It also does not fall back to the node's own value.
        it->second->applied = true;
        return Source{it->second->value, it->second->file, it->second->pointer};
      }
    }
    if (local && local->is_object() && local->contains(key)) s = Source{&(*local)[key], t.file(), AppendPointer(localPointer, key)};
    return s;
  };
  // BuildNode has already used this one to create the object, so it only needs the mark.
  if (ov && ov->properties.count("name")) ov->properties["name"]->applied = true;

  if (Source s = lookup(ov ? &ov->properties : nullptr, &node, pointer, "tag"); s.value) {
    if (s.value->is_string()) object.SetTag(s.value->get<std::string>());
    else Problem(s.file, s.pointer, "\"tag\": expected a string, got " + JsonTypeName(*s.value));
  }
  if (Source s = lookup(ov ? &ov->properties : nullptr, &node, pointer, "layer"); s.value) {
    const nlohmann::json& v = *s.value;
    // The range is tested in 64 bits before narrowing: 4294967299 would become 3 if it were cast
    // to int first. A number written as 3.0 is not an integer to the JSON library and ends in the
    // last branch.
    if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < LayerTable::kCount) {
      object.SetLayer(v.get<int>());
    } else if (v.is_string()) {
      int layer = LayerMask::NameToLayer(v.get<std::string>());
      if (layer >= 0) object.SetLayer(layer);
      else Problem(s.file, s.pointer, "\"layer\": no layer named " + v.dump() + " in " + Layers::kFile);
    } else {
      Problem(s.file, s.pointer, "\"layer\": expected a layer number 0..31 or a layer name, got " + JsonTypeName(v) + " " + v.dump());
    }
  }
  if (Source s = lookup(ov ? &ov->properties : nullptr, &node, pointer, "active"); s.value) {
    if (s.value->is_boolean()) object.SetActive(s.value->get<bool>());
    else Problem(s.file, s.pointer, "\"active\": expected a boolean, got " + JsonTypeName(*s.value));
  }

  const nlohmann::json* transform = nullptr;
  std::string transformPointer = AppendPointer(pointer, "transform");
  if (auto it = node.find("transform"); it != node.end()) {
    if (it->is_object()) {
      transform = &*it;
      for (auto& [key, value] : it->items())
        if (!kTransformKeys.count(key))
          Problem(t.file(), AppendPointer(transformPointer, key),
                  "unknown transform key \"" + key + "\" (a transform has " + KeyList(kTransformKeys) + ")");
    } else {
      Problem(t.file(), transformPointer, "\"transform\": expected an object {position, rotation, scale}, got " + JsonTypeName(*it));
    }
  }
  Transform& tr = object.transform();
  NullFieldContext plain;
  for (const char* key : {"position", "rotation", "scale"}) {
    Source s = lookup(ov ? &ov->transform : nullptr, transform, transformPointer, key);
    if (!s.value) continue;
    glm::vec3 v(0.0f);
    try {
      FieldCodec<glm::vec3>::Read(*s.value, plain, v);
    } catch (const FieldError& e) {
      Problem(s.file, s.pointer, std::string("transform \"") + key + "\": " + e.what());
      continue;
    }
    // `key` is a char pointer, so the comparison goes through std::string; == between two pointers
    // would compare addresses.
    if (key == std::string("position")) tr.SetLocalPosition(v);
    else if (key == std::string("rotation")) tr.SetLocalEulerAngles(v);
    else tr.SetLocalScale(v);
  }
}

// ---- components -------------------------------------------------------------------------------

void InstanceBuilder::BuildComponents(SceneObject& object, const nlohmann::json& list, const Template& t,
                                      const std::string& pointer, int scope, ObjectOverrides* ov) {
  // Adds the components in list order. A bad entry is reported and skipped, and the rest are still
  // added. `ov` is null for components that a nesting object adds.
  TypeRegistry& registry = TypeRegistry::Instance();
  if (!list.is_array()) {
    Problem(t.file(), pointer, "\"components\": expected a list of {\"type\": ..., fields}, got " + JsonTypeName(list));
    return;
  }
  std::set<std::string> matched;  // override types already given to a component of this object
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& entry = list[i];
    std::string cp = AppendPointer(pointer, i);
    if (!entry.is_object()) {
      Problem(t.file(), cp, "expected a component object {\"type\": ..., fields}, got " + JsonTypeName(entry));
      continue;
    }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
      Problem(t.file(), typeIt == entry.end() ? cp : AppendPointer(cp, "type"),
              "a component needs \"type\": the name of a registered component type");
      continue;
    }
    std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = registry.Find(typeName);
    if (!type || !type->create) {
      Problem(t.file(), AppendPointer(cp, "type"),
              type ? "component type \"" + typeName + "\" cannot be created (it is abstract or has no default constructor)"
                   : "unknown component type \"" + typeName + "\"");
      // Overrides of this component would only repeat the problem.
      if (ov && ov->components.count(typeName))
        for (auto& [field, value] : ov->components[typeName]) value->applied = true;
      continue;
    }
    std::unique_ptr<Component> created;
    try {
      created = type->create();
    } catch (const std::exception& e) {
      Problem(t.file(), AppendPointer(cp, "type"), "component type \"" + typeName + "\" cannot be created: " + e.what());
      continue;
    }
    Component& component = object.AddComponent(std::move(created));

    // The override blocks that address this component: the first of their type on the object.
    std::vector<std::map<std::string, OverridePtr>*> overridden;
    if (ov)
      for (auto& [overrideType, fields] : ov->components) {
        const TypeInfo* wanted = registry.Find(overrideType);
        // A block also fits a component derived from its type. If two components on the object
        // derive from it, only the earlier one gets the values.
        if (wanted && !matched.count(overrideType) && type->IsA(*wanted)) {
          matched.insert(overrideType);
          overridden.push_back(&fields);
        }
      }
    // Several blocks can address one component, by its own type and by a base. They are ordered by
    // type name and the last one holding the field is returned: if Motor derives from Actuator and
    // both blocks set "Speed", it is Motor's. The last loop below reads them in the same order, so
    // the same value wins there.
    auto overrideOf = [&](const std::string& field) -> OverrideValue* {
      OverrideValue* found = nullptr;
      for (auto* fields : overridden)
        if (auto it = fields->find(field); it != fields->end()) found = it->second.get();
      return found;
    };

    const nlohmann::json* enabled = nullptr;
    std::string enabledFile = t.file(), enabledPointer = AppendPointer(cp, "enabled");
    if (OverrideValue* o = overrideOf("enabled")) {
      enabled = o->value;
      enabledFile = o->file;
      enabledPointer = o->pointer;
    } else if (entry.contains("enabled")) {
      enabled = &entry["enabled"];
    }
    if (enabled) {
      if (enabled->is_boolean()) component.SetEnabled(enabled->get<bool>());
      else Problem(enabledFile, enabledPointer, typeName + " \"enabled\": expected a boolean, got " + JsonTypeName(*enabled));
    }

    for (auto& [field, value] : entry.items()) {
      // An overridden field is not read from the template at all. Reading both would go wrong for
      // values that add up: an event with two listeners here and one in the override would end
      // with three.
      if (field == "type" || field == "enabled" || overrideOf(field)) continue;
      ReadField(component, *type, field, value, t.file(), AppendPointer(cp, field), scope);
    }
    for (auto* fields : overridden)
      for (auto& [field, value] : *fields) {
        if (value->applied) continue;  // shadowed by an outer value of the same field
        value->applied = true;
        if (field == "enabled") continue;
        // File, pointer and scope are those of the override, so problems point to where the value
        // was written, and an "@" in it is looked up from that file's instance, not from the
        // nested one.
        ReadField(component, *type, field, *value->value, value->file, value->pointer, value->scope);
      }
  }
}

void InstanceBuilder::ReadField(Component& component, const TypeInfo& type, const std::string& field,
                                const nlohmann::json& value, const std::string& file, const std::string& pointer,
                                int scope) {
  const FieldInfo* info = type.FindField(field);
  if (!info) {
    Problem(file, pointer, type.name + " has no field \"" + field + "\" (fields: " + FieldList(type) + ")");
    return;
  }
  // The context is shared by all fields, so it is filled in completely before the setter runs; a
  // leftover value would place problems and references at the wrong field or in the wrong scope.
  Context& ctx = *_context;
  ctx.file = file;
  ctx.pointer = pointer;
  ctx.scope = scope;
  ctx.label = type.name + " field \"" + field + "\"";
  try {
    info->set(component, value, ctx);
  } catch (const FieldError& e) {
    Problem(file, pointer, ctx.label + ": " + e.what());
  } catch (const std::exception& e) {
    Problem(file, pointer, ctx.label + ": cannot be set: " + e.what());
  }
}

// ---- nested templates and overrides -------------------------------------------------------

SceneObject* InstanceBuilder::BuildNested(const nlohmann::json& node, const Template& t, const std::string& pointer,
                                          int scope, const std::string& relPath, OverrideMap& overrides,
                                          SceneObject* parent, std::unique_ptr<SceneObject>* rootOut) {
  // Returns the root of the nested template, which takes the place of this node. Order matters:
  // the overrides must be complete before the inner build reads them, and the components and
  // children written on this node can be added only when the inner root exists.
  for (auto& [key, value] : node.items())
    if (!kNestingKeys.count(key))
      Problem(t.file(), AppendPointer(pointer, key),
              "unknown key \"" + key + "\" (an object that nests a template has " + KeyList(kNestingKeys) + ")");

  std::string templatePointer = AppendPointer(pointer, "template");
  const nlohmann::json& pathValue = node["template"];
  if (!pathValue.is_string()) {
    Problem(t.file(), templatePointer, "\"template\": expected a template path string, got " + JsonTypeName(pathValue));
    SilenceOverrides(overrides, relPath);
    return nullptr;
  }
  std::string path = pathValue.get<std::string>();
  Loaded<Template> nested = Resources::TryLoad(path);
  if (!nested) {
    Problem(t.file(), templatePointer, "nested template \"" + path + "\": " + nested.problem->ToString());
    SilenceOverrides(overrides, relPath);
    return nullptr;
  }
  const Template& inner = *nested.value;
  // Compared only against templates still open, so nesting the same template twice side by side is
  // fine. With a and b open and a met again, the chain reads "a -> b -> a".
  bool cycle = std::find(_nesting.begin(), _nesting.end(), inner.path()) != _nesting.end();
  if (cycle || _nesting.size() >= kMaxNesting) {
    std::string chain;
    for (const std::string& p : _nesting) chain += p + " -> ";
    Problem(t.file(), templatePointer,
            "nested template \"" + path + "\" " +
                (cycle ? "nests itself" : "nests templates deeper than " + std::to_string(kMaxNesting) + " levels") +
                " (" + chain + inner.path() + ")");
    SilenceOverrides(overrides, relPath);
    return nullptr;
  }
  if (size_t expanded = CountObjects(inner.root(), 0); expanded > kMaxObjectsPerInstance) {
    Problem(t.file(), templatePointer,
            "nested template \"" + path + "\" expands to more than " + std::to_string(kMaxObjectsPerInstance) +
                " objects (the limit of one instantiation)");
    SilenceOverrides(overrides, relPath);
    _stopped = true;
    return nullptr;
  }
  _nested.push_back(nested.value);

  OverrideMap innerOverrides;
  // Own overrides first, forwarded ones second: the merge replaces what it finds, which is how the
  // outer file wins.
  CollectOverrides(node, t, pointer, scope, inner.path(), innerOverrides);
  ForwardOverrides(overrides, relPath, innerOverrides);

  int innerScope = NewScope(false);
  _nesting.push_back(inner.path());
  // Inside the nested file both the JSON pointer and the object path start again from empty.
  // `parent` and `rootOut` go through unchanged, so the nested root lands where this node's object
  // belongs.
  SceneObject* root = BuildNode(inner.root(), inner, "", innerScope, "", innerOverrides, parent, rootOut, inner.BaseName());
  _nesting.pop_back();
  // References read inside stored only the scope's number, so the root can be filled in this late.
  _scopes[static_cast<size_t>(innerScope)].root = root;
  if (!root) {
    // The forwarded records are shared with the outer map, so this quiets the outer overrides too.
    SilenceOverrides(innerOverrides, "");
    return nullptr;
  }

  // Components and children the nesting object adds belong to the outer file.
  if (auto components = node.find("components"); components != node.end())
    BuildComponents(*root, *components, t, AppendPointer(pointer, "components"), scope, nullptr);
  // These keep the outer scope and `relPath`, so an override from further out reaches an added
  // child by the same kind of path as one from the nested template, for example "Tool/Extra"
  // beside "Tool/Model".
  BuildChildren(node, t, pointer, scope, relPath, overrides, *root);
  return root;
}

// Reads the nesting node's own keys (for the nested root) and its "overrides" block.
void InstanceBuilder::CollectOverrides(const nlohmann::json& node, const Template& t, const std::string& pointer,
                                       int scope, const std::string& nestedPath, OverrideMap& out) {
  auto add = [&](std::map<std::string, OverridePtr>& slot, const std::string& key, const nlohmann::json& value,
                 std::string valuePointer, const std::string& target, const std::string& objectPointer,
                 const std::string& type, const std::string& componentPointer) {
    // Shared by the maps it is merged into and by _allOverrides, so a mark made deep in the
    // nesting is visible to the final report.
    auto v = std::make_shared<OverrideValue>(OverrideValue{&value, t.file(), std::move(valuePointer), scope, target,
                                                           nestedPath, objectPointer, type, componentPointer});
    _allOverrides.push_back(v);
    slot[key] = std::move(v);
  };
  // Object keys and a transform block, for the object at `target`.
  auto addObjectKey = [&](ObjectOverrides& o, const std::string& key, const nlohmann::json& value,
                          const std::string& keyPointer, const std::string& target, const std::string& objectPointer) {
    if (key == "transform") {
      if (!value.is_object()) {
        Problem(t.file(), keyPointer, "\"transform\": expected an object {position, rotation, scale}, got " + JsonTypeName(value));
        return;
      }
      for (auto& [tk, tv] : value.items()) {
        if (!kTransformKeys.count(tk)) {
          Problem(t.file(), AppendPointer(keyPointer, tk), "unknown transform key \"" + tk + "\" (a transform has " + KeyList(kTransformKeys) + ")");
          continue;
        }
        add(o.transform, tk, tv, AppendPointer(keyPointer, tk), target, objectPointer, "", "");
      }
    } else {
      add(o.properties, key, value, keyPointer, target, objectPointer, "", "");
    }
  };

  // These become ordinary overrides with the empty path, so BuildNested does not apply them itself
  // and a value from further out can still replace them.
  for (const char* key : {"name", "tag", "layer", "active", "transform"})
    if (node.contains(key)) addObjectKey(out[""], key, node[key], AppendPointer(pointer, key), "", pointer);

  auto block = node.find("overrides");
  if (block == node.end()) return;
  std::string blockPointer = AppendPointer(pointer, "overrides");
  if (!block->is_object()) {
    Problem(t.file(), blockPointer, "\"overrides\": expected an object of object path -> overrides, got " + JsonTypeName(*block));
    return;
  }
  for (auto& [target, entries] : block->items()) {
    std::string objectPointer = AppendPointer(blockPointer, target);
    std::string path = target == "." ? "" : target;
    // Paths like "/A", "A/" or "A//B" cannot equal what Join builds from plain names, so they get
    // a clearer message than a missing object.
    if (!path.empty() && (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)) {
      Problem(t.file(), objectPointer, "override path \"" + target + "\": names separated by single '/', \".\" for the nested root");
      continue;
    }
    if (!entries.is_object()) {
      Problem(t.file(), objectPointer, "override \"" + target + "\": expected an object of keys and component types, got " + JsonTypeName(entries));
      continue;
    }
    ObjectOverrides& o = out[path];
    for (auto& [key, value] : entries.items()) {
      std::string keyPointer = AppendPointer(objectPointer, key);
      if (kPropertyKeys.count(key) || key == "transform") {
        addObjectKey(o, key, value, keyPointer, target, objectPointer);
        continue;
      }
      if (key == "components" || key == "children") {
        Problem(t.file(), keyPointer, "override \"" + target + "\": \"" + key + "\" cannot be overridden; override fields by component type");
        continue;
      }
      // Checked at the key, so a misspelt type gives one problem here and not a missing component
      // later.
      if (!TypeRegistry::Instance().Find(key)) {
        Problem(t.file(), keyPointer, "override \"" + target + "\": unknown component type \"" + key +
                                          "\" (an override has name, tag, layer, active, transform, or component types)");
        continue;
      }
      if (!value.is_object()) {
        Problem(t.file(), keyPointer, "override \"" + target + "\" " + key + ": expected an object of field -> value, got " + JsonTypeName(value));
        continue;
      }
      // Each field becomes its own record, so files at different levels can override different
      // fields of one component. An empty block adds no record and is therefore not reported as
      // unused.
      for (auto& [field, fieldValue] : value.items())
        add(o.components[key], field, fieldValue, AppendPointer(keyPointer, field), target, objectPointer, key, keyPointer);
    }
  }
}

// Hands the outer file's overrides that address objects at or below `relPath` to the nested
// template built there. An outer value wins over an inner one for the same key.
void InstanceBuilder::ForwardOverrides(OverrideMap& outer, const std::string& relPath, OverrideMap& inner) {
  auto merge = [](std::map<std::string, OverridePtr>& into, const std::map<std::string, OverridePtr>& from) {
    for (auto& [key, value] : from) {
      auto it = into.find(key);
      // A replaced record gets both marks, or the final report would list it as unused. The
      // inequality test keeps a record that is already in place from being marked as replaced.
      if (it != into.end() && it->second != value) it->second->applied = it->second->objectFound = true;
      into[key] = value;
    }
  };
  // With relPath "Tool", "Tool" becomes "", "Tool/Model" becomes "Model" (cut after 5 characters),
  // and "Toolbox" is passed over because its character at index 4 is 'b' and not '/'.
  for (auto& [path, o] : outer) {
    std::string rest;
    if (path == relPath) rest = "";
    else if (relPath.empty()) rest = path;
    else if (path.size() > relPath.size() && path.compare(0, relPath.size(), relPath) == 0 && path[relPath.size()] == '/')
      rest = path.substr(relPath.size() + 1);
    else continue;
    // The records stay in the outer map as well: children that the nesting object adds look for
    // them there.
    ObjectOverrides& into = inner[rest];
    merge(into.properties, o.properties);
    merge(into.transform, o.transform);
    for (auto& [type, fields] : o.components) merge(into.components[type], fields);
  }
}

// Overrides aimed into a nested template that could not be built say nothing more.
void InstanceBuilder::SilenceOverrides(OverrideMap& overrides, const std::string& relPath) {
  for (auto& [path, o] : overrides) {
    // The same test as in ForwardOverrides, so "Toolbox" is not silenced along with "Tool"; an
    // empty relPath covers the whole map.
    bool below = relPath.empty() || path == relPath ||
                 (path.size() > relPath.size() && path.compare(0, relPath.size(), relPath) == 0 && path[relPath.size()] == '/');
    if (below) o.ForEach([](OverrideValue& v) { v.applied = v.objectFound = true; });
  }
}

void InstanceBuilder::ReportUnusedOverrides() {
  // A block with five fields makes five records but should give one message, so messages are keyed
  // by file and by the pointer of the object or component block.
  std::set<std::string> reported;
  for (const OverridePtr& v : _allOverrides) {
    if (v->applied) continue;
    v->applied = true;
    std::string shown = v->targetPath.empty() ? "." : v->targetPath;
    if (!v->objectFound) {
      if (reported.insert(v->file + v->objectPointer).second)
        Problem(v->file, v->objectPointer, "override \"" + shown + "\": template \"" + v->nestedTemplate + "\" has no object at that path");
    } else if (!v->componentType.empty()) {
      if (reported.insert(v->file + v->componentPointer).second)
        Problem(v->file, v->componentPointer, "override \"" + shown + "\": the object has no " + v->componentType + " component");
    }
  }
  _allOverrides.clear();
}

// ---- references -------------------------------------------------------------------------------

void InstanceBuilder::ResolveReferences() {
  // Assignments run in the order the fields were read, which keeps listener lists in order.
  for (Deferred& d : _deferred) {
    // This is the scope of the file that wrote the reference, which for an overridden field is not
    // the scope of the object holding it.
    const Scope& scope = _scopes[static_cast<size_t>(d.scope)];
    SceneObject* target = nullptr;
    std::string under;
    if (scope.isScene) {
      under = "the scene roots";
      // A scene has no single root, so the first step picks one by name. For "Hud/Score" the slash
      // is at 3, `first` is "Hud" and "Score" is searched below it. Of several roots with one name
      // the first is used, even when the rest of the path fails there.
      size_t slash = d.path.find('/');
      std::string first = d.path.substr(0, slash);
      for (SceneObject* r : scope.sceneRoots)
        if (r->name() == first) {
          target = slash == std::string::npos ? r : r->Find(d.path.substr(slash + 1));
          break;
        }
    } else {
      if (!scope.root) continue;  // the root failed to build: that problem is already listed
      under = "'" + scope.root->name() + "'";
      target = scope.root->Find(d.path);
    }
    std::string shown = "reference \"@" + d.path + "\"";
    if (!target) {
      Problem(d.file, d.pointer, d.label + ": " + shown + ": no object at that path under " + under);
      continue;
    }
    try {
      // The callback may reject the object it gets, for example when a listener's component is
      // missing; the references after it are still bound.
      d.assign(*target);
    } catch (const FieldError& e) {
      Problem(d.file, d.pointer, d.label + ": " + shown + ": " + e.what());
    } catch (const std::exception& e) {
      Problem(d.file, d.pointer, d.label + ": " + shown + ": cannot be set: " + e.what());
    }
  }
  _deferred.clear();
}

void InstanceBuilder::RunLaterChecks() {
  for (Context::Later& later : _context->_later)
    for (DataProblem& p : later.check()) {
      // A problem that names its own file is passed on as it is; one without a file gets the
      // position and label saved by CheckLater.
      if (p.file.empty()) {
        p.file = later.file;
        p.pointer = later.pointer;
        p.message = later.label + ": " + p.message;
      }
      _problems.push_back(std::move(p));
    }
  _context->_later.clear();
}

// ---- scenes -------------------------------------------------------------------------------------

std::vector<std::unique_ptr<SceneObject>> InstanceBuilder::BuildScene(const Template& t) {
  // Each child of the scene's root becomes a detached object of its own. Stray keys are reported
  // and ignored, while an oversized scene returns an empty list. The caller owns the roots and has
  // to keep them alive until ResolveReferences has run, because the scope holds plain pointers to
  // them.
  std::vector<std::unique_ptr<SceneObject>> roots;
  const nlohmann::json& root = t.root();
  for (auto& [key, value] : root.items())
    if (key != "name" && key != "children")
      Problem(t.file(), AppendPointer("", key),
              "a scene's root holds only \"name\" and \"children\" (its children become the scene's roots); \"" + key +
                  "\" is not allowed here");
  if (CountObjects(root, 0) > kMaxObjectsPerInstance + 1) {  // the scene's root itself is no object
    Problem(t.file(), "", "the scene expands to more than " + std::to_string(kMaxObjectsPerInstance) +
                              " objects (the limit of one scene load)");
    return roots;
  }
  _nesting.push_back(t.path());
  int scope = NewScope(true);
  OverrideMap none;
  if (auto children = root.find("children"); children != root.end()) {
    if (!children->is_array()) {
      Problem(t.file(), "/children", "\"children\": expected a list of objects, got " + JsonTypeName(*children));
    } else {
      for (size_t i = 0; i < children->size(); ++i) {
        const nlohmann::json& child = (*children)[i];
        std::unique_ptr<SceneObject> built;
        BuildNode(child, t, AppendPointer("/children", i), scope, OriginalName(child, kDefaultName), none, nullptr,
                  &built, kDefaultName);
        if (!built) continue;
        // The address stays valid after the move below, which hands over the pointer and not the
        // object.
        _scopes[static_cast<size_t>(scope)].sceneRoots.push_back(built.get());
        roots.push_back(std::move(built));
      }
    }
  }
  _nesting.pop_back();
  ReportUnusedOverrides();
  return roots;
}

}  // namespace Platform::detail

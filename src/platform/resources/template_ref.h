#pragma once
// A field that names a template by resource path ("prefabs/coin"), to be loaded and
// instantiated later (spawners, level lists, effects). Null or "" is no template. The path
// is checked when the field is read; whether the template exists is checked by a data
// validation and, in play, when it is loaded.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/field_codec.h"
#include "platform/resources/template.h"

namespace Platform {

class Scene;
class SceneObject;

class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string path) : _path(std::move(path)) {}

  const std::string& path() const { return _path; }
  bool empty() const { return _path.empty(); }
  // The template (cached), or null when there is none or it cannot be loaded (logged).
  std::shared_ptr<const Template> Load() const;
  // Instantiates it under the parent / as a root of the scene; null on failure (logged).
  SceneObject* Instantiate(SceneObject& parent) const;
  SceneObject* Instantiate(Scene& scene) const;

  friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

 private:
  std::string _path;
};

template <>
struct FieldCodec<TemplateRef> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, TemplateRef& out);
  static nlohmann::json Write(const TemplateRef& v) {
    return v.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path());
  }
};

}  // namespace Platform

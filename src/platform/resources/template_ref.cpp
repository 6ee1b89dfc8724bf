/*
 * Keeps just a path and asks Resources for the template at each use; an empty path gives null
 * without a lookup.
 */
#include "platform/resources/template_ref.h"

#include "platform/log.h"
#include "platform/resources/assets.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"

namespace Platform {

std::shared_ptr<const Template> TemplateRef::Load() const {
  return _path.empty() ? nullptr : Resources::Load(_path);
}

SceneObject* TemplateRef::Instantiate(SceneObject& parent) const {
  auto t = Load();
  return t ? Platform::Instantiate(*t, parent) : nullptr;
}

SceneObject* TemplateRef::Instantiate(Scene& scene) const {
  auto t = Load();
  return t ? Platform::Instantiate(*t, scene) : nullptr;
}

void FieldCodec<TemplateRef>::Read(const nlohmann::json& v, FieldContext& ctx, TemplateRef& out) {
  std::string path = detail::ReadResourcePathField(v, "a template path");
  // Only a DataFieldContext gets the existence check; under other contexts the path is taken as it
  // is. The lambda captures its own copy, because path is moved from below.
  if (!path.empty())
    if (auto* data = dynamic_cast<DataFieldContext*>(&ctx))
      data->CheckLater([path]() -> std::vector<DataProblem> {
        Loaded<Template> loaded = Resources::TryLoad(path);
        if (loaded) return {};
        return {DataProblem{"", "", "template \"" + path + "\": " + loaded.problem->ToString(), false}};
      });
  out = TemplateRef(std::move(path));
}

}  // namespace Platform

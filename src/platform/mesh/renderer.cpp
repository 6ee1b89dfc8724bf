/*
 * Manages a renderer's material slots, computes a mesh renderer's world box and registers the
 * template fields. Each slot pairs a material with a flag telling whether it is this renderer's
 * own copy; setters clear the flag, and the first access through material() makes the copy and
 * raises it.
 */
#include "platform/mesh/renderer.h"

#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  _materials = std::move(materials);
  _instanced.assign(_materials.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(0, std::move(material)); }

void Renderer::SetSharedMaterial(int index, std::shared_ptr<Material> material) {
  if (index < 0) return;
  size_t i = static_cast<size_t>(index);
  if (i >= _materials.size()) {
    // Setting slot 3 of a one-slot renderer makes four slots, with 1 and 2 null. Both vectors grow
    // together, as they share indices.
    _materials.resize(i + 1);
    _instanced.resize(i + 1, false);
  }
  _materials[i] = std::move(material);
  _instanced[i] = false;
}

Material* Renderer::material(int index) {
  if (index < 0 || static_cast<size_t>(index) >= _materials.size()) return nullptr;
  size_t i = static_cast<size_t>(index);
  if (!_materials[i]) return nullptr;
  if (!_instanced[i]) {
    // The copy takes the asset's place in the slot, so sharedMaterials() returns the copy from
    // here on. The flag keeps later calls from copying again and losing changes made to it.
    _materials[i] = _materials[i]->Instantiate();
    _instanced[i] = true;
  }
  return _materials[i].get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  // Null slots stay null and unflagged, so a material set there later is still copied on first
  // access.
  for (int i = 0; i < materialCount(); ++i) material(i);
  return _materials;
}

bool Renderer::isInstanced(int index) const {
  return index >= 0 && static_cast<size_t>(index) < _instanced.size() && _instanced[static_cast<size_t>(index)];
}

MeshFilter* MeshRenderer::meshFilter() const { return GetComponent<MeshFilter>(); }

Bounds MeshRenderer::bounds() const {
  MeshFilter* filter = meshFilter();
  if (!filter || !filter->sharedMesh()) return Bounds(transform().position(), glm::vec3(0.0f));
  return filter->sharedMesh()->bounds().Transformed(transform().localToWorldMatrix());
}

YEWFIELD_REGISTER_COMPONENT(Renderer) {
  // The getters read the shared side, since going through materials() would create instances just
  // by reading the field.
  type.Property<std::vector<std::shared_ptr<Material>>>(
      "materials", [](const Renderer& r) { return r.sharedMaterials(); },
      [](Renderer& r, std::vector<std::shared_ptr<Material>> m) { r.SetSharedMaterials(std::move(m)); });
  type.Property<std::shared_ptr<Material>>(
      "material", [](const Renderer& r) { return r.sharedMaterial(); },
      [](Renderer& r, std::shared_ptr<Material> m) { r.SetSharedMaterial(std::move(m)); });
  type.Field("shadowCastingMode", &Renderer::shadowCastingMode);
  type.Field("receiveShadows", &Renderer::receiveShadows);
}

YEWFIELD_REGISTER_COMPONENT_BASED(MeshRenderer, Renderer) {}

}  // namespace Platform

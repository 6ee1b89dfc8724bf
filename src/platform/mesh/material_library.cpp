/*
 * Maps names to shared assets, with materials and textures in separate maps, so one name can serve
 * both.
 */
#include "platform/mesh/material_library.h"

namespace Platform {

void MaterialLibrary::RegisterMaterial(const std::string& name, std::shared_ptr<Material> material) {
  _materials[name] = std::move(material);
}

std::shared_ptr<Material> MaterialLibrary::FindMaterial(const std::string& name) const {
  auto it = _materials.find(name);
  // Null means the name is unknown or was registered with a null pointer; the codecs report both
  // as not found.
  return it == _materials.end() ? nullptr : it->second;
}

void MaterialLibrary::RegisterTexture(const std::string& name, std::shared_ptr<Texture2D> texture) {
  _textures[name] = std::move(texture);
}

std::shared_ptr<Texture2D> MaterialLibrary::FindTexture(const std::string& name) const {
  auto it = _textures.find(name);
  return it == _textures.end() ? nullptr : it->second;
}

}  // namespace Platform

#pragma once
// The engine's named materials and textures, so templates can name them ("Stone",
// "tomb_face_atlas"). Names are registered by the code or loader that creates the asset;
// one name holds one asset, a second registration replaces the first.
//
//   auto& library = engine.System<MaterialLibrary>();
//   library.RegisterMaterial("Stone", std::make_shared<Material>("Lit", "Stone"));

#include <map>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/mesh/material.h"
#include "platform/render/texture2d.h"

namespace Platform {

class MaterialLibrary : public EngineSystem {
 public:
  explicit MaterialLibrary(Engine&) {}
  void OnPhase(FramePhase) override {}

  void RegisterMaterial(const std::string& name, std::shared_ptr<Material> material);
  std::shared_ptr<Material> FindMaterial(const std::string& name) const;
  void RegisterTexture(const std::string& name, std::shared_ptr<Texture2D> texture);
  std::shared_ptr<Texture2D> FindTexture(const std::string& name) const;

 private:
  std::map<std::string, std::shared_ptr<Material>> _materials;
  std::map<std::string, std::shared_ptr<Texture2D>> _textures;
};

}  // namespace Platform

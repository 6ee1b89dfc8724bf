#pragma once
// What every drawn component shares: material slots, shadow flags and the world bounds.
// Enabled is the component's own flag (Component::SetEnabled); a disabled renderer or one
// on an inactive object is not drawn.
//
// Shared and instance materials. sharedMaterials() are the assets as set; material(i) and
// materials() make the slot an instance of this renderer on first access (a copy of the
// asset, named "<name> (Instance)"), so tinting one object never tints others. Setting a
// slot again drops its instance. A slot may be null (drawn with the renderer's fallback).
//
// Template fields: "materials" (array), "material" (slot 0), "shadowCastingMode",
// "receiveShadows"; material values as material.h reads them.

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math/bounds.h"
#include "platform/mesh/material.h"

namespace Platform {

enum class ShadowCastingMode : int { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
 public:
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Slot 0 (null when there are no slots).
  std::shared_ptr<Material> sharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
  // Sets slot 0, adding it when there are no slots.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  void SetSharedMaterial(int index, std::shared_ptr<Material> material);
  int materialCount() const { return static_cast<int>(_materials.size()); }

  // This renderer's own material in slot `index`, made on first access; null for an empty
  // slot or an index out of range.
  Material* material(int index = 0);
  // Every slot as this renderer's own instance.
  const std::vector<std::shared_ptr<Material>>& materials();
  bool isInstanced(int index) const;

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;

  // The world-space box around what is drawn.
  virtual Bounds bounds() const = 0;

 private:
  std::vector<std::shared_ptr<Material>> _materials;
  std::vector<bool> _instanced;  // parallel to _materials
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::ShadowCastingMode, {{Platform::ShadowCastingMode::Off, "Off"},
                                                  {Platform::ShadowCastingMode::On, "On"},
                                                  {Platform::ShadowCastingMode::TwoSided, "TwoSided"},
                                                  {Platform::ShadowCastingMode::ShadowsOnly, "ShadowsOnly"}});

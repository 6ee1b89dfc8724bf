#pragma once
// Layer names and the layer collision matrix, read from <data root>/config/layers.json:
//
//   { "layers": { "Default": 0, "DragDrop": 8, ... },
//     "ignoreCollisions": [ ["VacuumedLitter", "VacuumedLitter"], ... ] }
//
// Layers are numbers 0..31 on each scene object; names are designer data. Pairs listed under
// "ignoreCollisions" do not collide (the physics package reads them); every other pair does.
// The table is read on first use and again after the data root changes; a missing or broken
// file logs one error and leaves the built-in names ("Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5) with every pair colliding.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/data_problem.h"

namespace Platform {

struct LayerTable {
  static constexpr int kCount = 32;
  std::array<std::string, kCount> names;     // "" for an unnamed layer
  std::array<uint32_t, kCount> collidesWith;  // bit b of [a]: layers a and b collide

  LayerTable();  // the built-in names, every pair colliding
  // Reads the layers file's JSON; problems name `file` and the pointer.
  static LayerTable FromJson(const nlohmann::json& json, const std::string& file, std::vector<DataProblem>& problems);

  int NameToLayer(std::string_view name) const;  // -1 when no layer has that name
  bool Collide(int a, int b) const;
};

class Layers {
 public:
  static constexpr const char* kFile = "config/layers.json";
  // The table of the current data root (read on first use after the root changes).
  static const LayerTable& Table();
  // Reads the layers file without caching or logging, for data checks.
  static std::vector<DataProblem> Check();
  static bool Collide(int a, int b) { return Table().Collide(a, b); }
};

// Layer numbers by name and bit masks of layers.
struct LayerMask {
  uint32_t value = 0;

  static int NameToLayer(std::string_view name) { return Layers::Table().NameToLayer(name); }
  // The name of a layer, "" when it has none or the number is out of range.
  static std::string LayerToName(int layer);
  // The mask of the named layers; an unknown name logs an error and adds nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static uint32_t GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u); }
};

}  // namespace Platform

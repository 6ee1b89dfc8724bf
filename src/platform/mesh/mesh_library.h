#pragma once
// The engine's shared meshes by name. The primitives "Cube", "Plane", "Sphere", "Cylinder"
// and "Capsule" exist from the start (built on first use, with the generators' defaults:
// unit cube, 10 x 10 plane, sphere and cylinder of radius 0.5, capsule of height 2); code
// and loaders register others. Generated descriptions from templates are kept under their
// JSON text, so every object made from one description shares one mesh.

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/mesh/mesh.h"

namespace Platform {

class MeshLibrary : public EngineSystem {
 public:
  explicit MeshLibrary(Engine&) {}
  void OnPhase(FramePhase) override {}

  void Register(const std::string& name, std::shared_ptr<Mesh> mesh);
  // The mesh of that name, a primitive made now, or null.
  std::shared_ptr<Mesh> Find(const std::string& name);
  // The mesh a generator description makes, made once per distinct description. Throws
  // FieldError as MeshGen::FromJson does.
  std::shared_ptr<Mesh> Generated(const nlohmann::json& description);

 private:
  std::map<std::string, std::shared_ptr<Mesh>> _meshes;
  std::map<std::string, std::shared_ptr<Mesh>> _generated;
};

// A mesh field in a template: a library name, a generator description, or null.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, std::shared_ptr<Mesh>& out);
  static nlohmann::json Write(const std::shared_ptr<Mesh>& v);
};

}  // namespace Platform

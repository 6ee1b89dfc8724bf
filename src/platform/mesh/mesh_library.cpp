/*
 * Resolves the mesh values of templates to shared meshes. The codec sends a string to a lookup by
 * name and an object to a lookup by its JSON text; each lookup builds on a miss and stores the
 * result, so later reads get the same pointer.
 */
#include "platform/mesh/mesh_library.h"

#include "platform/mesh/mesh_gen.h"

namespace Platform {

void MeshLibrary::Register(const std::string& name, std::shared_ptr<Mesh> mesh) { _meshes[name] = std::move(mesh); }

// Registered meshes are searched first, so one registered as "Cube" replaces the primitive. A
// failed lookup stores nothing, so a name registered later is still found.
std::shared_ptr<Mesh> MeshLibrary::Find(const std::string& name) {
  auto it = _meshes.find(name);
  if (it != _meshes.end()) return it->second;
  std::shared_ptr<Mesh> made;
  if (name == "Cube") made = MeshGen::Box();
  else if (name == "Plane") made = MeshGen::Plane();
  else if (name == "Sphere") made = MeshGen::Sphere();
  else if (name == "Cylinder") made = MeshGen::Cylinder();
  else if (name == "Capsule") made = MeshGen::Capsule();
  if (!made) return nullptr;
  made->SetName(name);
  _meshes[name] = made;
  return made;
}

std::shared_ptr<Mesh> MeshLibrary::Generated(const nlohmann::json& description) {
  // Object keys dump in sorted order, so field order makes no difference, but spelling does: a
  // size of 4 and one of 4.0 give two meshes.
  std::string key = description.dump();
  auto it = _generated.find(key);
  if (it != _generated.end()) return it->second;
  // Throws before the store, so a bad description leaves no entry behind.
  auto mesh = MeshGen::FromJson(description);
  _generated[key] = mesh;
  return mesh;
}

void FieldCodec<std::shared_ptr<Mesh>>::Read(const nlohmann::json& v, FieldContext&, std::shared_ptr<Mesh>& out) {
  if (v.is_null()) {
    out = nullptr;
  } else if (v.is_string()) {
    auto found = Engine::Current().System<MeshLibrary>().Find(v.get<std::string>());
    if (!found) throw FieldError("no mesh named \"" + v.get<std::string>() + "\"");
    out = std::move(found);
  } else if (v.is_object()) {
    out = Engine::Current().System<MeshLibrary>().Generated(v);
  } else {
    detail::ThrowExpected("a mesh name, a generator description or null", v);
  }
}

nlohmann::json FieldCodec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& v) {
  return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr);
}

}  // namespace Platform

#pragma once
// A material: the shader a renderer draws with and the values it feeds it, by property name
// ("_BaseColor", "_Color", "_MainColor", "_Smoothness", ...), plus the main texture with its
// offset and scale.
//
// Materials are shared: many renderers hold one std::shared_ptr<Material>, and changing it
// changes them all. Code that wants to change one object only asks its renderer for
// material(i), which makes that slot an instance of its own on first access (renderer.h).
//
// A property exists once it is set: there is no shader reflection. GetColor/GetFloat of a
// property never set return the fallback (transparent black / 0).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/field_codec.h"
#include "platform/render/texture2d.h"

namespace Platform {

class Material {
 public:
  explicit Material(std::string shader = "Lit", std::string name = {});

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& shader() const { return _shader; }
  void SetShader(std::string shader);

  // Colour properties (RGBA, 0..1).
  void SetColor(const std::string& property, const glm::vec4& colour);
  glm::vec4 GetColor(const std::string& property) const;
  // Float properties.
  void SetFloat(const std::string& property, float value);
  float GetFloat(const std::string& property) const;
  // True for a colour or float property that was set, or "_MainTex" with a main texture.
  bool HasProperty(const std::string& property) const;
  const std::map<std::string, glm::vec4>& colors() const { return _colors; }
  const std::map<std::string, float>& floats() const { return _floats; }

  // The main colour: "_BaseColor" when the material has one, else "_Color".
  glm::vec4 color() const;
  void SetMainColor(const glm::vec4& colour);

  const std::shared_ptr<Texture2D>& mainTexture() const { return _mainTexture; }
  void SetMainTexture(std::shared_ptr<Texture2D> texture);
  glm::vec2 mainTextureOffset() const { return _mainTextureOffset; }
  void SetMainTextureOffset(const glm::vec2& offset);
  glm::vec2 mainTextureScale() const { return _mainTextureScale; }
  void SetMainTextureScale(const glm::vec2& scale);

  // Goes up on every change, for renderers that cache uniform blocks.
  uint64_t version() const { return _version; }

  // A copy with its own properties (the texture is shared), named "<name> (Instance)".
  std::shared_ptr<Material> Instantiate() const;

  // Template form: {"name", "shader", "colors": {"_BaseColor": [r, g, b, a]}, "floats":
  // {...}, "mainTexture": "<texture name>", "mainTextureOffset": [x, y], "mainTextureScale":
  // [x, y]}; every key optional. Texture names are looked up in the engine's
  // MaterialLibrary. Throws FieldError naming the key at fault.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& description);
  nlohmann::json ToJson() const;

 private:
  std::string _name;
  std::string _shader;
  std::map<std::string, glm::vec4> _colors;
  std::map<std::string, float> _floats;
  std::shared_ptr<Texture2D> _mainTexture;
  glm::vec2 _mainTextureOffset{0.0f};
  glm::vec2 _mainTextureScale{1.0f};
  uint64_t _version = 1;
};

// A material field in a template: a name from the MaterialLibrary, an inline description
// (Material::FromJson), or null.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, std::shared_ptr<Material>& out);
  static nlohmann::json Write(const std::shared_ptr<Material>& v);
};

// A texture field: a name from the MaterialLibrary, or null.
template <>
struct FieldCodec<std::shared_ptr<Texture2D>> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, std::shared_ptr<Texture2D>& out);
  static nlohmann::json Write(const std::shared_ptr<Texture2D>& v);
};

}  // namespace Platform

/*
 * Stores shader values by property name and converts materials to and from JSON. Each setter here
 * raises the version, even when the value is unchanged, so a cache need only compare numbers.
 * FromJson builds through those same setters, and the field codecs at the end turn template values
 * into shared pointers, looking names up in the current engine's MaterialLibrary.
 */
#include "platform/mesh/material.h"

#include "platform/engine.h"
#include "platform/mesh/material_library.h"

namespace Platform {

Material::Material(std::string shader, std::string name) : _name(std::move(name)), _shader(std::move(shader)) {}

void Material::SetShader(std::string shader) {
  _shader = std::move(shader);
  ++_version;
}

void Material::SetColor(const std::string& property, const glm::vec4& colour) {
  _colors[property] = colour;
  ++_version;
}

// Uses find rather than operator[], so a read never creates the property and HasProperty stays
// truthful.
glm::vec4 Material::GetColor(const std::string& property) const {
  auto it = _colors.find(property);
  return it == _colors.end() ? glm::vec4(0.0f) : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
  _floats[property] = value;
  ++_version;
}

float Material::GetFloat(const std::string& property) const {
  auto it = _floats.find(property);
  return it == _floats.end() ? 0.0f : it->second;
}

bool Material::HasProperty(const std::string& property) const {
  if (property == "_MainTex") return _mainTexture != nullptr;
  return _colors.count(property) > 0 || _floats.count(property) > 0;
}

// SetMainColor makes the same choice, so what it sets is what this reads. With neither property
// set, this returns transparent black.
glm::vec4 Material::color() const { return GetColor(_colors.count("_BaseColor") ? "_BaseColor" : "_Color"); }

// Creates "_Color" when the material has neither property; the version goes up inside SetColor.
void Material::SetMainColor(const glm::vec4& colour) { SetColor(_colors.count("_BaseColor") ? "_BaseColor" : "_Color", colour); }

void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) {
  _mainTexture = std::move(texture);
  ++_version;
}

void Material::SetMainTextureOffset(const glm::vec2& offset) {
  _mainTextureOffset = offset;
  ++_version;
}

void Material::SetMainTextureScale(const glm::vec2& scale) {
  _mainTextureScale = scale;
  ++_version;
}

std::shared_ptr<Material> Material::Instantiate() const {
  // The copy constructor duplicates both property maps but only the pointer to the texture. The
  // copy also starts with the source's version, so equal versions on two materials do not mean
  // equal contents.
  auto copy = std::make_shared<Material>(*this);
  copy->_name = _name + " (Instance)";
  return copy;
}

namespace {
// Reads one optional key. A missing key leaves out untouched, so the caller's initial value is the
// default; a bad value is thrown again with the key's name in front.
template <class T>
void ReadKey(const nlohmann::json& d, const char* key, T& out) {
  auto it = d.find(key);
  if (it == d.end()) return;
  NullFieldContext ctx;
  try {
    FieldCodec<T>::Read(*it, ctx, out);
  } catch (const FieldError& e) {
    throw FieldError(std::string("material \"") + key + "\": " + e.what());
  }
}
}  // namespace

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& d) {
  if (!d.is_object()) throw FieldError("a material must be a name or an object, not " + JsonTypeName(d));
  static const char* const kKeys[] = {"name", "shader", "colors", "floats", "mainTexture", "mainTextureOffset", "mainTextureScale"};
  // Unknown keys are refused, so a misspelt "color" throws instead of being silently dropped.
  for (auto it = d.begin(); it != d.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known |= it.key() == k;
    if (!known) throw FieldError("unknown material key \"" + it.key() + "\"");
  }
  std::string name, shader = "Lit";
  ReadKey(d, "name", name);
  ReadKey(d, "shader", shader);
  auto m = std::make_shared<Material>(shader, name);
  if (auto it = d.find("colors"); it != d.end()) {
    if (!it->is_object()) throw FieldError("material \"colors\": expected an object of property: [r, g, b, a]");
    NullFieldContext ctx;
    for (auto c = it->begin(); c != it->end(); ++c) {
      glm::vec4 value(1.0f);
      // The codec's error does not know which property it was reading, so the name is added here.
      try {
        FieldCodec<glm::vec4>::Read(c.value(), ctx, value);
      } catch (const FieldError& e) {
        throw FieldError("material colour \"" + c.key() + "\": " + e.what());
      }
      m->SetColor(c.key(), value);
    }
  }
  if (auto it = d.find("floats"); it != d.end()) {
    if (!it->is_object()) throw FieldError("material \"floats\": expected an object of property: number");
    for (auto f = it->begin(); f != it->end(); ++f) {
      if (!f->is_number()) throw FieldError("material float \"" + f.key() + "\": expected a number, got " + JsonTypeName(*f));
      try {
        m->SetFloat(f.key(), detail::FiniteNumber<float>(*f));
      } catch (const FieldError& e) {
        throw FieldError("material float \"" + f.key() + "\": " + e.what());
      }
    }
  }
  // Stays null when the key is missing, and the codec also gives null for a JSON null.
  std::shared_ptr<Texture2D> texture;
  ReadKey(d, "mainTexture", texture);
  m->SetMainTexture(texture);
  glm::vec2 offset(0.0f), scale(1.0f);
  ReadKey(d, "mainTextureOffset", offset);
  ReadKey(d, "mainTextureScale", scale);
  // These setters run even for default values, so a description with one colour and no floats ends
  // at version 5: 1 at the start, 1 for the colour and 3 for texture, offset and scale.
  m->SetMainTextureOffset(offset);
  m->SetMainTextureScale(scale);
  return m;
}

nlohmann::json Material::ToJson() const {
  nlohmann::json j;
  j["name"] = _name;
  j["shader"] = _shader;
  // Set before the loop so a material without colours writes {} and not null, which FromJson would
  // reject.
  j["colors"] = nlohmann::json::object();
  for (auto& [k, v] : _colors) j["colors"][k] = FieldCodec<glm::vec4>::Write(v);
  j["floats"] = nlohmann::json::object();
  for (auto& [k, v] : _floats) j["floats"][k] = v;
  // Only the texture's name is written, so reading it back needs a texture registered under that
  // name.
  j["mainTexture"] = _mainTexture ? nlohmann::json(_mainTexture->name()) : nlohmann::json(nullptr);
  j["mainTextureOffset"] = FieldCodec<glm::vec2>::Write(_mainTextureOffset);
  j["mainTextureScale"] = FieldCodec<glm::vec2>::Write(_mainTextureScale);
  return j;
}

// Tells the three forms apart by JSON type. A name yields the library's shared material, so later
// changes to it reach every holder; an inline object yields a new material on each read. On an
// error out keeps its old value, because it is assigned only after the lookup or parse succeeds.
void FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& v, FieldContext&, std::shared_ptr<Material>& out) {
  if (v.is_null()) {
    out = nullptr;
  } else if (v.is_string()) {
    auto found = Engine::Current().System<MaterialLibrary>().FindMaterial(v.get<std::string>());
    if (!found) throw FieldError("no material named \"" + v.get<std::string>() + "\"");
    out = std::move(found);
  } else {
    out = Material::FromJson(v);
  }
}

// Writes the material's own name, even for one that was described inline. Its properties are not
// saved here; ToJson does that.
nlohmann::json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v) {
  return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr);
}

void FieldCodec<std::shared_ptr<Texture2D>>::Read(const nlohmann::json& v, FieldContext&, std::shared_ptr<Texture2D>& out) {
  if (v.is_null()) {
    out = nullptr;
    return;
  }
  // Unlike a material, a texture has no inline form, so an object is an error here.
  if (!v.is_string()) detail::ThrowExpected("a texture name or null", v);
  auto found = Engine::Current().System<MaterialLibrary>().FindTexture(v.get<std::string>());
  if (!found) throw FieldError("no texture named \"" + v.get<std::string>() + "\"");
  out = std::move(found);
}

nlohmann::json FieldCodec<std::shared_ptr<Texture2D>>::Write(const std::shared_ptr<Texture2D>& v) {
  return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr);
}

}  // namespace Platform

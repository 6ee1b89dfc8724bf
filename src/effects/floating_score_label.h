#pragma once
// FloatingScoreLabel: the look of a score pickup's label. It shows Text on its object's
// TextMesh (or a child's), rises RiseSpeed metres a second, fades its colour out over
// Lifetime seconds and then destroys its object. The label faces the main camera.
//
// Template fields: "Text", "Lifetime", "RiseSpeed".

#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/mesh/text_mesh.h"

namespace Brightwick::Casual::SDK {

class FloatingScoreLabel : public Platform::Component {
 public:
  std::string Text;       // what the label reads
  float Lifetime = 1.0f;  // seconds until it is gone
  float RiseSpeed = 0.8f; // metres a second, up the world's Y

  // Sets the text at once (the TextMesh too).
  void SetText(const std::string& text);

  void Awake() override;
  void Update() override;

 private:
  Platform::Ref<Platform::TextMesh> _label;
  glm::vec4 _startColor{1.0f};
  float _age = 0;
};

}  // namespace Brightwick::Casual::SDK

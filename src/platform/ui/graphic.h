#pragma once
// Something a canvas draws: an Image or a Text. It is drawn in hierarchy order (parents
// before children, siblings in order) and, when raycastTarget is set, it is what the pointer
// hits. An element without a raycast-target graphic is invisible to the pointer, whatever
// handlers it has.
//
// The colour drawn is color × tint × fade alpha × the alpha of the canvas groups above. The
// tint belongs to a Selectable's colour transition and the fade alpha to a Toggle's mark;
// designers set color.

#include <glm/glm.hpp>

#include "platform/animation/alpha_target.h"
#include "platform/component.h"

namespace Platform::UI {

// Colour tracks and colour tweens drive `color` through IColourTarget.
class Graphic : public Component, public IColourTarget {
 public:
  glm::vec4 color{1.0f};
  glm::vec4 GetColour() const override { return color; }
  void SetColour(const glm::vec4& c) override { color = c; }
  bool raycastTarget = true;

  void SetTint(const glm::vec4& tint) { _tint = tint; }
  const glm::vec4& tint() const { return _tint; }
  void SetFadeAlpha(float alpha) { _fadeAlpha = alpha; }
  float fadeAlpha() const { return _fadeAlpha; }
  // color × tint × fade alpha, before canvas groups.
  glm::vec4 DrawColor() const;

 protected:
  Graphic() = default;  // only Image and Text are made

 private:
  glm::vec4 _tint{1.0f};
  float _fadeAlpha = 1.0f;
};

}  // namespace Platform::UI

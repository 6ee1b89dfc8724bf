#pragma once
// What animator alpha and colour tracks (and Tweens::Fade / ColourTo) write to. A component
// that has an opacity or a tint implements one of these next to Component:
//
//   class CanvasGroup : public Platform::Component, public Platform::IAlphaTarget { ... };
//
// The animator finds them on the track's object with a cast, so nothing else needs to know
// the UI types. Alpha is 0 (invisible) to 1; colours are RGBA floats 0-1.

#include <glm/glm.hpp>

namespace Platform {

class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

class IColourTarget {
 public:
  virtual ~IColourTarget() = default;
  virtual glm::vec4 GetColour() const = 0;
  virtual void SetColour(const glm::vec4& colour) = 0;
};

}  // namespace Platform

#pragma once
// PatternController: on the pattern mask (and face mask) templates, it moves the stencil with
// the finger by the screen-offset move (tools/screen_offset_move.h) every frame while the game
// is not over. The painter stage switches it off when the player taps Next (the stencil stays
// where it was left); the engraver stage switches it off as soon as it places its face mask.
//
// Template fields: "ObjectForMove" (the stencil), "offset", "distance", "XLimits" (default
// -0.3, 0.3), "YLimits" (default -0.5, 0.5).

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "tools/screen_offset_move.h"

namespace Brightwick::Casual::Yewfield {

class PatternController : public Platform::Component {
 public:
  Platform::Ref<Platform::Transform> ObjectForMove;  // the stencil
  glm::vec3 offset{0.0f};                            // stencil minus the point under the finger at the press
  float distance = 0.0f;                             // distance along the pointer ray of that point
  glm::vec2 XLimits{-0.3f, 0.3f};                    // allowed world x (min, max)
  glm::vec2 YLimits{-0.5f, 0.5f};                    // allowed world y (min, max)

  void Update() override;
};

}  // namespace Brightwick::Casual::Yewfield

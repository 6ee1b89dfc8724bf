#pragma once
// The screen-offset move shared by the pattern stencil, the engraver and the paint tool: the
// object keeps the offset between itself and the point under the finger at the press and
// follows the finger at that depth, in its own plane of constant z, clamped to a rectangle.
//
//   - Only while the active touch zone reports a held finger (ActiveZoneUIController
//     IsReadyForShooting); otherwise nothing happens that frame.
//   - The press frame grabs: the move hint hides, the main camera's ray through the pointer is
//     cast against all layers without a length limit; a hit sets `offset` (object - hit point)
//     and `distance` (the hit's); a miss keeps the previous ones. The object does not move.
//   - Every later held frame: p = the pointer ray's point at `distance` + `offset`; x clamped
//     to xLimits, y to yLimits (lower bound first, then upper, so min > max pins to max); z the
//     object's own. The object goes there.

#include <glm/glm.hpp>

#include "platform/transform.h"

namespace Brightwick::Casual::Yewfield {

// One frame of the move for `object` (may be null: then only the grab runs), with the mover's
// own grab state (`offset`, `distance`) and limits. True when it set the object's position.
bool ScreenOffsetMove(Platform::Transform* object, glm::vec3& offset, float& distance, const glm::vec2& xLimits,
                      const glm::vec2& yLimits);
// The clamp of the move: lower bound first, then upper.
float ClampToLimits(float value, const glm::vec2& limits);

}  // namespace Brightwick::Casual::Yewfield

#pragma once
// A sphere brush: while its object is active and the component enabled, it stamps once a frame
// (in LateUpdate, after the tools have moved it) into every paintable its sphere reaches: the
// paintables of `Targets`, or every active paintable when the list is empty. Only paintables
// that accept paint (active and enabled) take any.
//
// On a flat surface the sphere paints the disc where it cuts the plane; the falloff is taken in
// 3D, so a sphere that only grazes the surface paints a small, faint disc.
//
// Strength of a stamp: with Rate PerStamp every stamp (every frame, and every Stamp call) lays
// `Opacity`; with PerSecond a frame lays Opacity * frame time (at most 1), so the coverage
// builds up at the same pace whatever the frame rate. Explicit Stamp calls always lay Opacity.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/paint/paint_brush.h"
#include "platform/paint/paintable_texture.h"

namespace Platform {

enum class PaintRate : int { PerStamp, PerSecond };

class PaintSphere : public Component {
 public:
  float Radius = 0.05f;                       // world units
  glm::vec4 Color{0.0f, 0.0f, 0.0f, 1.0f};
  float Hardness = 1.0f;                      // 1: hard edge; 0: fades from the centre
  PaintBlend BlendMode = PaintBlend::AlphaBlend;
  float Opacity = 1.0f;                       // 0..1, per stamp or per second (Rate)
  PaintRate Rate = PaintRate::PerStamp;
  bool UseMasks = true;                       // the active masks aimed at a surface stencil it
  std::vector<Ref<PaintableTexture>> Targets;  // empty: every active paintable
  std::vector<PaintStencil> Stencils;         // extra stencils set in code, in surface UV

  // A stamp at a world point into the targets it reaches. Returns how many surfaces changed.
  int Stamp(const glm::vec3& worldPoint);
  // A stamp on one paintable at a UV point, the world radius measured on that surface.
  IntRect StampAt(PaintableTexture& paintable, glm::vec2 uv);
  // A stamp on one paintable at a texel point with a radius in texels.
  IntRect StampAtTexel(PaintableTexture& paintable, glm::vec2 texel, float radiusTexels);

  BrushSettings Settings(float strength) const;

  void LateUpdate() override;

 private:
  int StampWith(const glm::vec3& worldPoint, float strength);
  // Checks the radius and point once per bad value; false when nothing may be painted.
  bool CheckInput(const glm::vec3& point);
  std::string Owner() const;

  bool _warnedRadius = false;
  bool _warnedPoint = false;
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::PaintRate, {{Platform::PaintRate::PerStamp, "PerStamp"},
                                          {Platform::PaintRate::PerSecond, "PerSecond"}});

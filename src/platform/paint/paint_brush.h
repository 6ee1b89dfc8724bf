#pragma once
// One brush stamp on a surface: the texture-space half of painting. A stamp is an ellipse in
// texel space (a world sphere cut by the surface plane, seen through the surface's texel
// density), a colour, a blend and a strength, optionally passed through stencils.
//
// Cost: the stamp walks only the texels inside its ellipse (each row's span is solved, not
// searched), so it grows with the brush's area and never with the texture's size. It blends
// in 8.8 fixed point from a per-stamp table of the falloff: each channel lands within 1.5 byte
// steps of the float formulas below, k = 1 writes the colour exactly and k = 0 leaves the texel.

#include <span>

#include <glm/glm.hpp>

#include "platform/field_codec.h"

#include "platform/paint/paint_stencil.h"
#include "platform/paint/paint_surface.h"

namespace Platform {

// How a stamp combines with what is there. `k` below is the stamp's strength at a texel: the
// brush strength times the falloff times every stencil's value.
enum class PaintBlend : int {
  AlphaBlend,  // paint over: rgb moves toward the colour by k * colour.a; alpha gains k * colour.a of what is left
  Replace,     // every channel, alpha included, moves toward the colour by k (k = 1 writes it exactly)
  Multiply,    // rgb is multiplied by the colour, weighted by k * colour.a; alpha unchanged
  Erase,       // alpha loses k * colour.a (255 * that, in bytes), never below 0; rgb unchanged (cleaning)
};

struct BrushSettings {
  glm::vec4 color{1.0f};  // RGBA 0..1
  float hardness = 1.0f;  // 1: full strength to the edge; h < 1: full inside h * radius, then a smooth fade to 0
  PaintBlend blend = PaintBlend::AlphaBlend;
  float strength = 1.0f;  // opacity of this one stamp, 0..1
};

// Where a stamp lands, in the surface's texel space.
struct StampShape {
  glm::vec2 centre{0.0f};  // texel (x, y) has its centre at (x + 0.5, y + 0.5)
  glm::vec2 radius{0.0f};  // half extents along x and y in texels (they differ when texels are not square in the world)
  float depth = 0.0f;      // distance from the sphere's centre to the surface plane, as a share of its radius, 0..1
};

// Paints one stamp and reports the texels it changed to the surface (MarkChanged). Returns the
// bounding rectangle of the texels whose bytes changed; empty when nothing changed: a stamp off
// the surface, a radius not above 0, a depth of 1 or more, zero strength, or any NaN.
IntRect StampBrush(PaintSurface& surface, const StampShape& shape, const BrushSettings& brush,
                   std::span<const PaintStencil> stencils = {});

// Falloff of a stamp at distance t (0 at the centre, 1 at the edge) for a hardness.
float BrushFalloff(float t, float hardness);

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::PaintBlend, {{Platform::PaintBlend::AlphaBlend, "AlphaBlend"},
                                           {Platform::PaintBlend::Replace, "Replace"},
                                           {Platform::PaintBlend::Multiply, "Multiply"},
                                           {Platform::PaintBlend::Erase, "Erase"}});

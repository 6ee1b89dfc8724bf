#pragma once
// A paintable texture on a flat rectangle: the surface brushes paint into.
//
// The rectangle is `Size` local units, centred on the object's origin, in the object's local
// XY plane (the default: u runs along +X, v along +Y, the normal is local Z, like a quad standing
// up and facing the camera, as the tomb plate does) or in its XZ plane (u along +X, v along +Z,
// normal local Y, like a floor). The object's transform places it in the world, scale included.
// UV (0,0) is the -X/-Y (or -X/-Z) corner; texel row 0 is the v = 0 edge (see paint_surface.h).
//
// A paintable takes paint only while it is active and enabled: switching the component off
// is how a stage keeps the brush off a surface until its turn. Its pixels live on regardless,
// and change counters keep counting them.
//
// The pixels are created on first use (surface(), or Awake at the latest) from Width x Height
// and the starting Color, or from the starting Image when one is named; the size fields are not
// read again. A renderer drawing this object shows surface() as the object's texture and
// uploads it as paint_surface.h describes.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/paint/paint_brush.h"
#include "platform/paint/paint_surface.h"

namespace Platform {

enum class SurfacePlane : int { XY, XZ };

class PaintableTexture : public Component {
 public:
  int Width = 256;                  // texels; below 1 (or above PaintSurface::kMaxSide) is clamped with a warning
  int Height = 256;
  glm::vec4 Color{1.0f};            // starting colour
  std::string Image;                // starting picture (resource path); empty: Color
  glm::vec2 Size{1.0f, 1.0f};       // the rectangle in local units
  SurfacePlane Plane = SurfacePlane::XY;

  // The pixels, created from the fields on first call.
  PaintSurface& surface();
  bool HasSurface() const { return _surface != nullptr; }
  std::span<const Rgba8> Pixels() { return surface().Pixels(); }
  void Clear(glm::vec4 colour);

  // Active and enabled.
  bool AcceptsPaint() const { return isActiveAndEnabled(); }

  // World <-> surface. WorldToUv projects along the surface normal; points beyond the rectangle
  // give UV outside [0,1].
  glm::vec2 WorldToUv(const glm::vec3& world) const;
  glm::vec3 UvToWorld(glm::vec2 uv) const;
  // A world vector as a UV vector (its part within the plane).
  glm::vec2 WorldVectorToUv(const glm::vec3& vector) const;
  glm::vec2 UvToTexel(glm::vec2 uv) { return uv * glm::vec2(surface().width(), surface().height()); }
  // Signed distance from the plane along the surface normal, in world units.
  float PlaneDistance(const glm::vec3& world) const;
  // The rectangle's world size (u side, v side).
  glm::vec2 WorldSize() const;
  // Where a world sphere cuts this surface, in texels; none when it does not reach the plane or
  // any input is not a number. (It may still lie beyond the rectangle: the stamp then changes
  // nothing.)
  std::optional<StampShape> SphereShape(const glm::vec3& centre, float radius);

  // Paints one stamp through the active masks aimed at this surface (when useMasks) and the
  // extra stencils. Nothing happens, and the result is empty, while the paintable does not
  // accept paint.
  IntRect Paint(const StampShape& shape, const BrushSettings& brush, bool useMasks = true,
                std::span<const PaintStencil> extra = {});
  // The stencils of the active masks aimed at this surface, in the order they were enabled.
  void CollectStencils(std::vector<PaintStencil>& out) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Basis {
    glm::vec3 origin;  // the rectangle's centre
    glm::vec3 axisU;   // world vector across the whole u side
    glm::vec3 axisV;
    glm::vec3 normal;  // unit
  };
  Basis WorldBasis() const;
  glm::vec2 SafeSize() const;
  std::string Owner() const;

  std::unique_ptr<PaintSurface> _surface;
  mutable bool _warnedSize = false;
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::SurfacePlane, {{Platform::SurfacePlane::XY, "XY"}, {Platform::SurfacePlane::XZ, "XZ"}});

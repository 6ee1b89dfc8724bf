/*
 * Ties a flat rectangle in the scene to a pixel surface that brushes stamp into. Conversions
 * between world and UV rest on WorldBasis, which is rebuilt from the transform and Size on each
 * call, so no cached geometry goes stale when the object moves. SphereShape turns a world sphere
 * into a stamp in texels, and Paint passes such a stamp to StampBrush along with the stencils of
 * matching masks from the PaintRegistry. The pixels are created lazily by surface(), which both
 * Awake and painting go through.
 */
#include "platform/paint/paintable_texture.h"

#include <cmath>

#include "platform/log.h"
#include "platform/paint/paint_image_loader.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paint_registry.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {

YEWFIELD_REGISTER_COMPONENT(PaintableTexture) {
  type.Field("Width", &PaintableTexture::Width);
  type.Field("Height", &PaintableTexture::Height);
  type.Field("Color", &PaintableTexture::Color);
  type.Field("Image", &PaintableTexture::Image);
  type.Field("Size", &PaintableTexture::Size);
  type.Field("Plane", &PaintableTexture::Plane);
  type.Method("Clear", &PaintableTexture::Clear);
}

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

std::string PaintableTexture::Owner() const {
  return "PaintableTexture '" + gameObject().Path() + "'";
}

PaintSurface& PaintableTexture::surface() {
  if (_surface) return *_surface;
  if (!Image.empty()) {
    // An image that cannot be loaded falls through to the plain Width x Height surface below, so
    // callers get a surface either way.
    if (std::optional<RgbaImage> image = LoadPaintImage(Image, Owner(), "Image")) {
      _surface = std::make_unique<PaintSurface>(*image, Owner());
      return *_surface;
    }
  }
  _surface = std::make_unique<PaintSurface>(Width, Height, ToRgba8(Color), Owner());
  return *_surface;
}

void PaintableTexture::Clear(glm::vec4 colour) { surface().Clear(ToRgba8(colour)); }

void PaintableTexture::Awake() {
  surface();
  // Called only for its warning, so a bad Size is reported at startup; the result is dropped.
  SafeSize();
}

void PaintableTexture::OnEnable() { engine().System<PaintRegistry>().Add(*this); }

void PaintableTexture::OnDisable() {
  if (PaintRegistry* registry = engine().FindSystem<PaintRegistry>()) registry->Remove(*this);
}

// Works per side and leaves the field untouched: Size (0, -2) gives (1, 2). The warning appears
// once per component, even if Size changes later.
glm::vec2 PaintableTexture::SafeSize() const {
  glm::vec2 s = Size;
  bool bad = false;
  for (int i = 0; i < 2; ++i)
    if (!(std::abs(s[i]) > 1e-6f) || !std::isfinite(s[i])) {
      s[i] = 1.0f;
      bad = true;
    } else {
      s[i] = std::abs(s[i]);
    }
  if (bad && !_warnedSize) {
    _warnedSize = true;
    Log::Warning(Owner() + ": field Size (" + std::to_string(Size.x) + ", " + std::to_string(Size.y) +
                 ") has a side that is zero or not a number; that side uses 1");
  }
  return s;
}

PaintableTexture::Basis PaintableTexture::WorldBasis() const {
  const glm::mat4& m = transform().localToWorldMatrix();
  glm::vec2 size = SafeSize();
  Basis b;
  b.origin = glm::vec3(m[3]);
  b.axisU = glm::vec3(m[0]) * size.x;
  b.axisV = glm::vec3(Plane == SurfacePlane::XY ? m[1] : m[2]) * size.y;
  glm::vec3 n = glm::cross(b.axisU, b.axisV);
  float len = glm::length(n);
  // A zero scale can collapse an axis and make the cross product zero; the fixed normal avoids
  // dividing by that length.
  b.normal = len > 0.0f ? n / len : glm::vec3(0.0f, 0.0f, 1.0f);
  return b;
}

// Any part of d along the normal drops out. With axisU (4,0,0), axisV (0,2,0) and d (1,1,5), det
// is 64 and the result is (0.25, 0.5).
glm::vec2 PaintableTexture::WorldVectorToUv(const glm::vec3& d) const {
  // Solve d ~ s * axisU + t * axisV in the least-squares sense, so skewed axes map correctly.
  Basis b = WorldBasis();
  float aa = glm::dot(b.axisU, b.axisU), ab = glm::dot(b.axisU, b.axisV), bb = glm::dot(b.axisV, b.axisV);
  float da = glm::dot(d, b.axisU), db = glm::dot(d, b.axisV);
  float det = aa * bb - ab * ab;
  // Written as a negation so a NaN determinant is caught too. SphereShape turns the NaN result
  // into no shape.
  if (!(std::abs(det) > 0.0f)) return glm::vec2(NAN);
  return {(da * bb - db * ab) / det, (db * aa - da * ab) / det};
}

glm::vec2 PaintableTexture::WorldToUv(const glm::vec3& world) const {
  return WorldVectorToUv(world - WorldBasis().origin) + glm::vec2(0.5f);
}

glm::vec3 PaintableTexture::UvToWorld(glm::vec2 uv) const {
  Basis b = WorldBasis();
  return b.origin + (uv.x - 0.5f) * b.axisU + (uv.y - 0.5f) * b.axisV;
}

float PaintableTexture::PlaneDistance(const glm::vec3& world) const {
  Basis b = WorldBasis();
  return glm::dot(world - b.origin, b.normal);
}

glm::vec2 PaintableTexture::WorldSize() const {
  Basis b = WorldBasis();
  return {glm::length(b.axisU), glm::length(b.axisV)};
}

std::optional<StampShape> PaintableTexture::SphereShape(const glm::vec3& centre, float radius) {
  if (!Finite(centre) || !std::isfinite(radius) || !(radius > 0.0f)) return std::nullopt;
  float distance = std::abs(PlaneDistance(centre));
  if (!(distance < radius)) return std::nullopt;
  glm::vec2 worldSize = WorldSize();
  PaintSurface& s = surface();
  StampShape shape;
  shape.centre = WorldToUv(centre) * glm::vec2(s.width(), s.height());
  // The sphere's full radius, not that of the cut circle: radius 0.5 on a side 2 units long with
  // 256 texels gives 64. How far the centre is off the plane travels separately in depth, so
  // distance 0.3 gives 0.6.
  shape.radius = glm::vec2(radius / worldSize.x * static_cast<float>(s.width()),
                           radius / worldSize.y * static_cast<float>(s.height()));
  shape.depth = distance / radius;
  if (!std::isfinite(shape.centre.x) || !std::isfinite(shape.centre.y)) return std::nullopt;
  return shape;
}

void PaintableTexture::CollectStencils(std::vector<PaintStencil>& out) const {
  PaintRegistry* registry = engine().FindSystem<PaintRegistry>();
  if (!registry) return;
  for (PaintMask* mask : registry->masks())
    if (mask->AppliesTo(*this)) out.push_back(mask->StencilFor(*this));
}

IntRect PaintableTexture::Paint(const StampShape& shape, const BrushSettings& brush, bool useMasks,
                                std::span<const PaintStencil> extra) {
  // Tested before surface() is reached, so a refused stamp never creates the pixels.
  if (!AcceptsPaint()) return {};
  if (!useMasks) return StampBrush(surface(), shape, brush, extra);
  std::vector<PaintStencil> stencils;
  CollectStencils(stencils);
  // With no mask stencils, extra is passed straight on without being copied.
  if (stencils.empty()) return StampBrush(surface(), shape, brush, extra);
  stencils.insert(stencils.end(), extra.begin(), extra.end());
  return StampBrush(surface(), shape, brush, stencils);
}

}  // namespace Platform

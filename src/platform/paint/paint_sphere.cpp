/*
 * Turns a sphere in the world into stamps on paintables. LateUpdate and Stamp both go through
 * StampWith, which checks the input, picks the targets and asks each for the ellipse the sphere
 * makes on it. StampAt and StampAtTexel skip that projection and build the ellipse for one given
 * surface themselves. All routes end in PaintableTexture::Paint with the same mask switch and
 * extra stencils.
 */
#include "platform/paint/paint_sphere.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/paint/paint_registry.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/type_registry.h"

namespace Platform {

YEWFIELD_REGISTER_COMPONENT(PaintSphere) {
  type.Field("Radius", &PaintSphere::Radius);
  type.Field("Color", &PaintSphere::Color);
  type.Field("Hardness", &PaintSphere::Hardness);
  type.Field("BlendMode", &PaintSphere::BlendMode);
  type.Field("Opacity", &PaintSphere::Opacity);
  type.Field("Rate", &PaintSphere::Rate);
  type.Field("UseMasks", &PaintSphere::UseMasks);
  type.Field("Targets", &PaintSphere::Targets);
}

std::string PaintSphere::Owner() const { return "PaintSphere '" + gameObject().Path() + "'"; }

BrushSettings PaintSphere::Settings(float strength) const {
  BrushSettings b;
  b.color = Color;
  b.hardness = Hardness;
  b.blend = BlendMode;
  b.strength = strength;
  return b;
}

// LateUpdate comes here every frame, so each kind of warning is logged once per component and
// later bad values are refused in silence.
bool PaintSphere::CheckInput(const glm::vec3& p) {
  if (!std::isfinite(Radius) || !(Radius > 0.0f)) {
    if (!_warnedRadius) {
      _warnedRadius = true;
      Log::Warning(Owner() + ": field Radius " + std::to_string(Radius) + " is not above 0; nothing is painted");
    }
    return false;
  }
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
    if (!_warnedPoint) {
      _warnedPoint = true;
      Log::Warning(Owner() + ": the stamp position is not a number; nothing is painted");
    }
    return false;
  }
  return true;
}

int PaintSphere::StampWith(const glm::vec3& point, float strength) {
  // Written as !(strength > 0) so that NaN is refused too; strength <= 0 would let it through.
  if (!CheckInput(point) || !(strength > 0.0f)) return 0;
  // Paint into a copy of the list: a paintable's change may run code (observers) that enables
  // or disables others.
  std::vector<PaintableTexture*> targets;
  if (Targets.empty()) {
    if (PaintRegistry* registry = engine().FindSystem<PaintRegistry>()) targets = registry->paintables();
  } else {
    for (const Ref<PaintableTexture>& t : Targets)
      if (PaintableTexture* p = t.Get()) targets.push_back(p);
  }
  BrushSettings brush = Settings(strength);
  int changed = 0;
  for (PaintableTexture* p : targets) {
    if (!p->IsAlive() || !p->AcceptsPaint()) continue;
    std::optional<StampShape> shape = p->SphereShape(point, Radius);
    if (!shape) continue;
    // A stamp that altered no texel returns an empty rectangle and is not counted.
    if (!p->Paint(*shape, brush, UseMasks, Stencils).Empty()) ++changed;
  }
  return changed;
}

int PaintSphere::Stamp(const glm::vec3& worldPoint) { return StampWith(worldPoint, Opacity); }

IntRect PaintSphere::StampAt(PaintableTexture& paintable, glm::vec2 uv) {
  // Borrows the world-point check with z = 0, so the UV is only tested for being finite. One
  // outside 0..1 goes on, since a stamp centred off the surface can still overlap its edge.
  if (!CheckInput(glm::vec3(uv, 0.0f))) return {};
  PaintSurface& s = paintable.surface();
  glm::vec2 worldSize = paintable.WorldSize();
  StampShape shape;
  shape.centre = uv * glm::vec2(s.width(), s.height());
  // Each axis has its own texel density. Radius 0.1 on a surface 2 wide and 1 high with 512 x 512
  // texels gives 25.6 by 51.2: an ellipse in texels, a circle in the world. The depth stays 0,
  // which puts the sphere's centre on the surface.
  shape.radius = glm::vec2(Radius / worldSize.x * static_cast<float>(s.width()),
                           Radius / worldSize.y * static_cast<float>(s.height()));
  return paintable.Paint(shape, Settings(Opacity), UseMasks, Stencils);
}

IntRect PaintSphere::StampAtTexel(PaintableTexture& paintable, glm::vec2 texel, float radiusTexels) {
  StampShape shape;
  shape.centre = texel;
  shape.radius = glm::vec2(radiusTexels);
  return paintable.Paint(shape, Settings(Opacity), UseMasks, Stencils);
}

void PaintSphere::LateUpdate() {
  float strength = Opacity;
  // Opacity 0.5 over a frame of 0.02 lays 0.01. The cap matters when a long frame or a high
  // Opacity would take the product above full strength.
  if (Rate == PaintRate::PerSecond) strength = std::min(1.0f, Opacity * Time::deltaTime());
  StampWith(transform().position(), strength);
}

}  // namespace Platform

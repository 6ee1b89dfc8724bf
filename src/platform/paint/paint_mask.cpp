/*
 * Turns a scene object into a stencil over paintables. Awake reads the picture once, the registry
 * lists the component while it is enabled, and StencilFor works out the placement from the current
 * transform at each call, so a moved object needs no update step.
 */
#include "platform/paint/paint_mask.h"

#include "platform/paint/paint_image_loader.h"
#include "platform/paint/paint_registry.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {

YEWFIELD_REGISTER_COMPONENT(PaintMask) {
  type.Field("Size", &PaintMask::Size);
  type.Field("Plane", &PaintMask::Plane);
  type.Field("Image", &PaintMask::Image);
  type.Field("Channel", &PaintMask::Channel);
  type.Field("Inverted", &PaintMask::Inverted);
  type.Field("Target", &PaintMask::Target);
}

// An empty image is stored as null, which PaintStencil reads as a solid rectangle. The flag keeps
// a later Awake from loading the Image field over this one.
void PaintMask::SetImage(MaskImage image) {
  _image = image.Empty() ? nullptr : std::make_shared<const MaskImage>(std::move(image));
  _imageLoaded = true;
}

void PaintMask::Awake() {
  if (_imageLoaded || Image.empty()) return;
  _imageLoaded = true;
  if (std::optional<RgbaImage> picture = LoadPaintImage(Image, "PaintMask '" + gameObject().Path() + "'", "Image"))
    _image = std::make_shared<const MaskImage>(MaskImage::FromRgba(*picture, Channel));
}

void PaintMask::OnEnable() { engine().System<PaintRegistry>().Add(*this); }

void PaintMask::OnDisable() {
  if (PaintRegistry* registry = engine().FindSystem<PaintRegistry>()) registry->Remove(*this);
}

// With no live Target the mask applies to every paintable.
bool PaintMask::AppliesTo(const PaintableTexture& paintable) const {
  if (!isActiveAndEnabled()) return false;
  return !Target.Alive() || Target.Get() == &paintable;
}

PaintStencil PaintMask::StencilFor(const PaintableTexture& paintable) const {
  const glm::mat4& m = transform().localToWorldMatrix();
  glm::vec3 centre(m[3]);
  // The matrix columns are the local axes in world space, scale included: Size.x 2 under a scale
  // of 3 spans 6 world units.
  glm::vec3 axisU = glm::vec3(m[0]) * Size.x;
  glm::vec3 axisV = glm::vec3(Plane == SurfacePlane::XY ? m[1] : m[2]) * Size.y;
  return PaintStencil::FromAxes(_image, paintable.WorldToUv(centre), paintable.WorldVectorToUv(axisU),
                                paintable.WorldVectorToUv(axisV), Inverted);
}

}  // namespace Platform

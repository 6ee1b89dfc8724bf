#pragma once
// A mask in the scene: a flat rectangle carrying a mask image (a face, a pattern) that decides
// where paint passes on the paintables under it. While the mask's object is active and the
// component enabled, every stamp on a paintable it aims at is multiplied by the mask's value;
// move the object and the stencil moves with it (the painter's pattern follows the finger).
//
// The rectangle is `Size` local units centred on the object, in its local XY plane (or XZ, as
// for PaintableTexture), placed by the object's transform. It is projected onto a paintable
// along that paintable's normal, so it may float a little in front of the surface. Outside the
// rectangle the mask holds paint back; `Inverted` flips that as well. Without an image the mask
// is a solid rectangle: paint passes inside it only.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/paint/paint_stencil.h"
#include "platform/paint/paintable_texture.h"

namespace Platform {

class PaintMask : public Component {
 public:
  glm::vec2 Size{1.0f, 1.0f};
  SurfacePlane Plane = SurfacePlane::XY;
  std::string Image;                       // resource path of the mask picture; empty: solid
  MaskChannel Channel = MaskChannel::Alpha;  // which channel of the picture is the mask
  bool Inverted = false;
  Ref<PaintableTexture> Target;            // none: every paintable

  void SetImage(MaskImage image);
  const std::shared_ptr<const MaskImage>& image() const { return _image; }

  bool AppliesTo(const PaintableTexture& paintable) const;
  // The mask as that paintable sees it now.
  PaintStencil StencilFor(const PaintableTexture& paintable) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const MaskImage> _image;
  bool _imageLoaded = false;  // the Image field was read (or SetImage replaced it)
};

}  // namespace Platform

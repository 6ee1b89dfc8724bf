#pragma once
// Measures how much of a paintable differs from a reference: a colour, a reference picture, or
// the paintable's own pixels when the counter attached ("Start"). The count is kept up to date
// incrementally, stamp by stamp, from the rectangles the surface reports; it never rescans the
// texture per frame (see texel_difference_counter.h).
//
// Ratio() is the share of counted texels that differ. What that share means is the reference's
// choice:
//   - reference = the starting state (Start, or the starting colour): Ratio is the painted
//     share, RemainingShare the part not yet painted;
//   - reference = the goal (the clean colour a spray washes toward, the finished engraving):
//     Ratio is what is still left to do.
// PaintedShare() is Ratio() and RemainingShare() is 1 - Ratio(), under that first reading.
//
// The counter attaches in Awake (or at the first query) to `Paintable`, or else to the paintable
// on its own object; with neither it reads 0 and warns once when asked. It counts every change
// from then on, whether or not the counter or the paintable is enabled. Settings changed later
// take effect on Rebuild().

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/paint/paint_stencil.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/texel_difference_counter.h"

namespace Platform {

enum class ChangeReference : int { Color, Texture, Start };

class ChangeCounter : public Component, private PaintSurfaceObserver {
 public:
  ~ChangeCounter() override;

  Ref<PaintableTexture> Paintable;             // none: the paintable on this object
  ChangeReference Reference = ChangeReference::Color;
  glm::vec4 Color{1.0f};                       // the reference colour (Reference Color)
  std::string Texture;                         // the reference picture (Reference Texture), resource path
  glm::vec4 Tolerance{0.0f};                   // per channel, 0..1: how far a texel may be and still match
  glm::vec4 Region{0.0f, 0.0f, 1.0f, 1.0f};    // counted UV rectangle: x, y, width, height
  std::string Mask;                            // counted where this picture's channel is at least half; empty: all
  Platform::MaskChannel MaskChannel = Platform::MaskChannel::Alpha;  // which channel of Mask

  int Count();
  int Total();
  float Ratio();
  float PaintedShare() { return Ratio(); }
  float RemainingShare() { return 1.0f - Ratio(); }

  // Brute force over the whole texture, replacing the kept count: for verification and after
  // writes that bypassed the surface. Returns the count.
  int Recount();
  // Brute force without touching the kept count.
  int CountFromScratch();

  // Attaches to another paintable (none: back to the one on this object) and rebuilds.
  void SetPaintable(PaintableTexture* paintable);
  void SetReferenceImage(RgbaImage image);
  void SetRegionMask(std::shared_ptr<const MaskImage> mask);
  // Applies the current settings with one full pass.
  void Rebuild();

  bool attached() const { return _surface != nullptr; }
  const TexelDifferenceCounter& counter() const { return _counter; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSurfaceChanged(const PaintSurface& surface, const IntRect& changed) override;
  void OnSurfaceDestroyed(const PaintSurface& surface) override;
  // Attaches when not attached yet and a paintable can be found; true when attached. Without a
  // paintable, warns once (when asked to).
  bool EnsureAttached(bool warn = true);
  void Detach();
  void ApplySettings();
  std::string Owner() const;

  TexelDifferenceCounter _counter;
  PaintSurface* _surface = nullptr;
  RgbaImage _start;                                   // the pixels when the counter attached
  bool _warnedMissing = false;
  std::unique_ptr<RgbaImage> _referenceOverride;      // SetReferenceImage
  std::shared_ptr<const MaskImage> _maskOverride;     // SetRegionMask
  std::shared_ptr<const MaskImage> _loadedMask;
  std::unique_ptr<RgbaImage> _loadedTexture;
  bool _loadedFiles = false;
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::ChangeReference, {{Platform::ChangeReference::Color, "Color"},
                                                {Platform::ChangeReference::Texture, "Texture"},
                                                {Platform::ChangeReference::Start, "Start"}});

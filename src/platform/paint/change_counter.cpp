/*
 * Keeps a difference count in step with a paint surface by observing it. Attaching finds the
 * paintable, loads any pictures, registers as observer, snapshots the pixels and makes a first
 * full count; after that each reported rectangle updates the count. Queries attach on demand, so
 * they work before Awake or after the surface has gone, provided a paintable can be found.
 */
#include "platform/paint/change_counter.h"

#include "platform/log.h"
#include "platform/paint/paint_image_loader.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {

YEWFIELD_REGISTER_COMPONENT(ChangeCounter) {
  type.Field("Paintable", &ChangeCounter::Paintable);
  type.Field("Reference", &ChangeCounter::Reference);
  type.Field("Color", &ChangeCounter::Color);
  type.Field("Texture", &ChangeCounter::Texture);
  type.Field("Tolerance", &ChangeCounter::Tolerance);
  type.Field("Region", &ChangeCounter::Region);
  type.Field("Mask", &ChangeCounter::Mask);
  type.Field("MaskChannel", &ChangeCounter::MaskChannel);
  type.Method("Rebuild", &ChangeCounter::Rebuild);
}

// Repeats what OnDestroy does, harmlessly once detached, so the surface is never left with a
// pointer to a dead observer.
ChangeCounter::~ChangeCounter() { Detach(); }

std::string ChangeCounter::Owner() const { return "ChangeCounter '" + gameObject().Path() + "'"; }

// Attaches quietly: code that adds a counter and then names its paintable is not an error.
void ChangeCounter::Awake() { EnsureAttached(false); }

void ChangeCounter::OnDestroy() { Detach(); }

void ChangeCounter::Detach() {
  if (_surface) _surface->RemoveObserver(this);
  _surface = nullptr;
}

bool ChangeCounter::EnsureAttached(bool warn) {
  if (_surface) return true;
  PaintableTexture* paintable = Paintable.Get();
  if (!paintable) paintable = GetComponent<PaintableTexture>();
  if (!paintable) {
    // The quiet attempt in Awake does not use up the single warning; the first query that fails
    // does.
    if (warn && !_warnedMissing) {
      _warnedMissing = true;
      Log::Warning(Owner() + ": field Paintable names no paintable and the object has none; the counter reads 0");
    }
    return false;
  }
  // Decoded on the first attachment only: moving to another paintable reuses the pictures, and a
  // failed load is not tried again.
  if (!_loadedFiles) {
    _loadedFiles = true;
    if (!Texture.empty())
      if (std::optional<RgbaImage> image = LoadPaintImage(Texture, Owner(), "Texture"))
        _loadedTexture = std::make_unique<RgbaImage>(std::move(*image));
    if (!Mask.empty())
      if (std::optional<RgbaImage> image = LoadPaintImage(Mask, Owner(), "Mask"))
        _loadedMask = std::make_shared<const MaskImage>(MaskImage::FromRgba(*image, MaskChannel));
  }
  _surface = &paintable->surface();
  _surface->AddObserver(this);
  // The snapshot comes before ApplySettings, which hands it over when Reference is Start, and
  // Reset comes last so that the full count uses the settings just applied.
  _start = _surface->Snapshot();
  ApplySettings();
  _counter.Reset(*_surface);
  return true;
}

void ChangeCounter::ApplySettings() {
  switch (Reference) {
    case ChangeReference::Color: _counter.SetReferenceColor(ToRgba8(Color)); break;
    case ChangeReference::Start: _counter.SetReferenceImage(_start); break;
    case ChangeReference::Texture:
      if (_referenceOverride) _counter.SetReferenceImage(*_referenceOverride);
      else if (_loadedTexture) _counter.SetReferenceImage(*_loadedTexture);
      else {
        // The loader already named the file; without a picture the colour is the best guess.
        if (Texture.empty()) Log::Warning(Owner() + ": Reference is Texture but field Texture is empty; using Color");
        _counter.SetReferenceColor(ToRgba8(Color));
      }
      break;
  }
  _counter.SetTolerance(Tolerance);
  _counter.SetRegion(Region);
  // A mask set from code wins over the one loaded from the file; with neither, a null mask is
  // passed.
  _counter.SetRegionMask(_maskOverride ? _maskOverride : _loadedMask);
}

// Does not take a new snapshot: with Reference at Start, the comparison is still with the pixels
// from the time of attachment.
void ChangeCounter::Rebuild() {
  if (!EnsureAttached()) return;
  ApplySettings();
  _counter.Reset(*_surface);
}

// Detaching first matters, because EnsureAttached returns early while a surface is held. The new
// surface gets its own snapshot, while a reference image or mask set from code carries over.
void ChangeCounter::SetPaintable(PaintableTexture* paintable) {
  Detach();
  Paintable = paintable;
  EnsureAttached();
}

void ChangeCounter::SetReferenceImage(RgbaImage image) {
  _referenceOverride = std::make_unique<RgbaImage>(std::move(image));
  Reference = ChangeReference::Texture;
  // When not attached, the image just waits for the next attachment, which applies it; calling
  // Rebuild here would warn about a missing paintable too early.
  if (_surface) Rebuild();
}

void ChangeCounter::SetRegionMask(std::shared_ptr<const MaskImage> mask) {
  _maskOverride = std::move(mask);
  if (_surface) Rebuild();
}

int ChangeCounter::Count() { return EnsureAttached() ? _counter.Count() : 0; }
int ChangeCounter::Total() { return EnsureAttached() ? _counter.Total() : 0; }
// Without a paintable this gives 0, so PaintedShare() reads 0 and RemainingShare() reads 1.
float ChangeCounter::Ratio() { return EnsureAttached() ? _counter.Ratio() : 0.0f; }

int ChangeCounter::Recount() { return EnsureAttached() ? _counter.Recount(*_surface) : 0; }

int ChangeCounter::CountFromScratch() { return EnsureAttached() ? _counter.CountFromScratch(*_surface) : 0; }

void ChangeCounter::OnSurfaceChanged(const PaintSurface& surface, const IntRect& changed) {
  _counter.Update(surface, changed);
}

// Clearing the pointer keeps a later Detach from calling RemoveObserver on a surface that no
// longer exists.
void ChangeCounter::OnSurfaceDestroyed(const PaintSurface&) {
  // The count keeps its last value; a later query may attach to a new paintable.
  _surface = nullptr;
}

}  // namespace Platform

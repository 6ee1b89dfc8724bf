#pragma once
// The engine's UI: the enabled root canvases, the layout walk over them, raycasts, pointer
// dispatch (EventSystem, in the Input phase) and the draw list (built in the Render phase).
// A canvas creates it when it wakes; get it with engine.System<UISystem>() or Current().

#include <vector>

#include "platform/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_layout.h"

namespace Platform::UI {

class Canvas;
class Graphic;

// A graphic as the walk found it.
struct GraphicEntry {
  Graphic* graphic = nullptr;
  LayoutFrame frame;          // the graphic's own rect and unit scale
  float groupAlpha = 1.0f;    // product of the canvas groups above it
  bool blocksRaycasts = true; // no group above it turns raycasts off
  bool hasClip = false;
  Rect clip;
  int sortOrder = 0;
};

class UISystem : public EngineSystem {
 public:
  explicit UISystem(Engine& engine);
  void OnPhase(FramePhase phase) override;

  // The UI of the current engine, or null when it has none.
  static UISystem* Current();

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // The enabled root canvases, in draw order.
  std::vector<Canvas*> RootCanvases() const;

  // Every graphic in an active object with its component enabled, in draw order.
  void CollectGraphics(std::vector<GraphicEntry>& out) const;
  // Raycast targets under a screen point, topmost first.
  std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint) const;
  static Graphic* RaycastTop(const std::vector<GraphicEntry>& graphics, glm::vec2 screenPoint);

  // This frame's draw list: built once the frame reaches its Render phase (or at once when
  // asked outside a frame or before that phase, without being kept).
  const UIDrawList& drawList();
  // The list the last frame's Render phase built, for a renderer that draws right after the
  // frame (nothing changes between the two); built now when no frame has built one.
  const UIDrawList& lastFrameDrawList();
  // Builds the draw list from the current state now.
  const UIDrawList& BuildDrawList();

  // Text layouts are kept between frames while a label's text, size and rect stay the same
  // (TextLayoutCache); off, every build lays every label out again (for measuring the cache).
  void SetTextLayoutCaching(bool on) { _cacheTextLayouts = on; }
  const TextLayoutCache& textLayouts() const { return _textLayouts; }

  EventSystem& eventSystem() { return _events; }
  Engine& engine() const { return _engine; }

 private:
  struct CanvasSlot {
    Ref<Canvas> canvas;
    uint64_t serial;
  };

  Engine& _engine;
  EventSystem _events;
  std::vector<CanvasSlot> _canvases;
  uint64_t _nextSerial = 0;
  UIDrawList _drawList;
  uint64_t _drawListFrame = 0;  // frame whose Render phase built _drawList (0 = none)
  std::vector<GraphicEntry> _scratch;
  TextLayoutCache _textLayouts;
  bool _cacheTextLayouts = true;
};

}  // namespace Platform::UI

/*
 * Flattens the canvases into one back-to-front list of graphics, which serves both raycasts and
 * the draw list. RootCanvases gives the order, Walk goes down each tree carrying alpha, raycast
 * blocking and clip, and BuildDrawList turns the visible entries into commands. Pointer events are
 * processed in the Input phase and the list is built in the Render phase. _drawListFrame records
 * which frame the kept list belongs to, with 0 for none, and the two draw list getters rebuild
 * when it does not match.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform::UI {

namespace {

// What an object inherits from those above it. Walk takes it by value, so a group or mask affects
// its own subtree and not its siblings.
struct WalkState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool hasClip = false;
  Rect clip;
  int sortOrder = 0;
};

// Adds an object's graphics before those of its children, and children in order, so later entries
// are drawn over earlier ones.
void Walk(const SceneObject& object, const LayoutFrame& parentFrame, WalkState state, bool isRoot,
          std::vector<GraphicEntry>& out) {
  if (!object.activeInHierarchy()) return;
  // A disabled nested canvas hides its whole subtree. The root was already checked by RootCanvases
  // and brings its own frame.
  if (!isRoot)
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
  LayoutFrame frame = isRoot ? parentFrame : RectTransform::ChildFrame(parentFrame, object);

  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
    if (group->ignoreParentGroups) {
      state.alpha = group->alpha;
      state.blocksRaycasts = group->blocksRaycasts;
    } else {
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25. With ignoreParentGroups the inner one
      // starts afresh at its own 0.5.
      state.alpha *= group->alpha;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
  }
  if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
    // Set before the graphics are collected, so a mask also clips those on its own object. Nested
    // masks leave only the area they share.
    state.clip = state.hasClip ? state.clip.Intersect(frame.rect) : frame.rect;
    state.hasClip = true;
  }
  for (int i = 0; i < object.componentCount(); ++i) {
    auto* graphic = dynamic_cast<Graphic*>(&object.component(i));
    if (!graphic || !graphic->IsAlive() || !graphic->isActiveAndEnabled()) continue;
    out.push_back({graphic, frame, state.alpha, state.blocksRaycasts, state.hasClip, state.clip, state.sortOrder});
  }
  for (int i = 0; i < object.childCount(); ++i) Walk(object.child(i), frame, state, false, out);
}

}  // namespace

UISystem::UISystem(Engine& engine) : _engine(engine), _events(*this) {}

UISystem* UISystem::Current() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().FindSystem<UISystem>();
}

void UISystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) {
    _events.Process(_engine.input().touches(), _engine.clock().unscaledTime);
  } else if (phase == FramePhase::Render) {
    BuildDrawList();
    // Must follow the build, which resets the number to 0.
    _drawListFrame = _engine.clock().frameCount;
  }
}

void UISystem::AddCanvas(Canvas& canvas) {
  // Adding a canvas twice keeps its first slot, and so its serial and its place among canvases of
  // equal sortOrder.
  for (const CanvasSlot& slot : _canvases)
    if (slot.canvas.Get() == &canvas) return;
  _canvases.push_back({Ref<Canvas>(canvas), ++_nextSerial});
}

void UISystem::RemoveCanvas(Canvas& canvas) {
  // Also clears out slots whose canvas no longer exists.
  std::erase_if(_canvases, [&](const CanvasSlot& slot) { return !slot.canvas || slot.canvas.Get() == &canvas; });
}

std::vector<Canvas*> UISystem::RootCanvases() const {
  std::vector<const CanvasSlot*> slots;
  for (const CanvasSlot& slot : _canvases) {
    Canvas* c = slot.canvas.Get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) slots.push_back(&slot);
  }
  std::stable_sort(slots.begin(), slots.end(), [](const CanvasSlot* a, const CanvasSlot* b) {
    int sa = a->canvas->sortOrder, sb = b->canvas->sortOrder;
    // Equal sortOrder falls back to the serial, so the canvas added later ends up on top.
    return sa != sb ? sa < sb : a->serial < b->serial;
  });
  std::vector<Canvas*> out;
  for (const CanvasSlot* slot : slots) out.push_back(slot->canvas.Get());
  return out;
}

void UISystem::CollectGraphics(std::vector<GraphicEntry>& out) const {
  out.clear();
  for (Canvas* canvas : RootCanvases()) {
    WalkState state;
    state.sortOrder = canvas->sortOrder;
    Walk(canvas->gameObject(), canvas->RootFrame(), state, true, out);
  }
}

Graphic* UISystem::RaycastTop(const std::vector<GraphicEntry>& graphics, glm::vec2 p) {
  // Walks backwards because the last entry is the one drawn on top; the first hit is the answer.
  for (size_t i = graphics.size(); i-- > 0;) {
    const GraphicEntry& e = graphics[i];
    if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
    if (e.hasClip && !e.clip.Contains(p)) continue;
    if (e.frame.rect.Contains(p)) return e.graphic;
  }
  return nullptr;
}

std::vector<Graphic*> UISystem::RaycastAll(glm::vec2 p) const {
  std::vector<GraphicEntry> graphics;
  CollectGraphics(graphics);
  std::vector<Graphic*> hits;
  for (size_t i = graphics.size(); i-- > 0;) {
    const GraphicEntry& e = graphics[i];
    if (e.graphic->raycastTarget && e.blocksRaycasts && (!e.hasClip || e.clip.Contains(p)) && e.frame.rect.Contains(p))
      hits.push_back(e.graphic);
  }
  return hits;
}

const UIDrawList& UISystem::drawList() {
  // Inside a frame the kept list is reused only once this frame's Render phase has built it.
  // Outside a frame it is always rebuilt, as objects may have changed since.
  if (_engine.inFrame() && _drawListFrame == _engine.clock().frameCount) return _drawList;
  return BuildDrawList();
}

const UIDrawList& UISystem::lastFrameDrawList() {
  // Unlike drawList, this also reuses the list between frames, so changes made after the Render
  // phase do not show in it.
  if (_drawListFrame != 0 && _drawListFrame == _engine.clock().frameCount) return _drawList;
  return BuildDrawList();
}

const UIDrawList& UISystem::BuildDrawList() {
  // Marks the list as belonging to no frame while it is overwritten. A build asked for by a getter
  // keeps the 0, so only the Render phase makes a list reusable.
  _drawListFrame = 0;
  _drawList.screenSize = _engine.screenSize();
  CollectGraphics(_scratch);
  const FontMetrics& metrics = CurrentFontMetrics();
  // Commands are overwritten in place: their strings and line lists keep their storage from
  // frame to frame, so an unchanged UI allocates nothing.
  std::vector<UIDrawCommand>& commands = _drawList.commands;
  size_t used = 0;
  for (const GraphicEntry& e : _scratch) {
    glm::vec4 color = e.graphic->DrawColor();
    color.w *= e.groupAlpha;
    if (color.w <= 0.0f) continue;
    auto* image = dynamic_cast<const Image*>(e.graphic);
    auto* text = image ? nullptr : dynamic_cast<const Text*>(e.graphic);
    // An image needs an area, a text needs characters. Text with an empty rect is kept, since its
    // lines may overflow it. Other kinds of graphic give no command.
    if (image ? e.frame.rect.empty() : (!text || text->text.empty())) continue;
    if (used == commands.size()) commands.emplace_back();
    UIDrawCommand& cmd = commands[used++];
    cmd.objectId = e.graphic->gameObject().id();
    cmd.objectName = e.graphic->gameObject().name();
    cmd.sortOrder = e.sortOrder;
    cmd.rect = e.frame.rect;
    cmd.hasClip = e.hasClip;
    cmd.clip = e.clip;
    cmd.color = color;
    if (image) {
      cmd.kind = UIDrawKind::Image;
      cmd.sprite = image->sprite;
      cmd.imageType = image->type;
      cmd.fillMethod = image->fillMethod;
      cmd.fillAmount = image->type == ImageType::Filled ? std::clamp(image->fillAmount, 0.0f, 1.0f) : 1.0f;
      cmd.fillOrigin = image->fillOrigin;
      cmd.fillClockwise = image->fillClockwise;
      // The slot may have held a text in the last build, so the fields of the other kind are
      // reset; the text branch does the same for the image fields.
      cmd.text.clear();
      cmd.font.clear();
      cmd.fontSize = 0;
      cmd.alignment = TextAnchor::UpperLeft;
      cmd.lines.clear();
      continue;
    }
    cmd.kind = UIDrawKind::Text;
    cmd.sprite.clear();
    cmd.imageType = ImageType::Simple;
    cmd.fillMethod = FillMethod::Horizontal;
    cmd.fillAmount = 1.0f;
    cmd.fillOrigin = 0;
    cmd.fillClockwise = true;
    cmd.text = text->text;
    cmd.font = text->font;
    cmd.alignment = text->alignment;
    TextLayoutRequest request;
    request.text = text->text;
    request.font = text->font;
    request.lineSpacing = text->lineSpacing;
    request.rect = e.frame.rect;
    request.alignment = text->alignment;
    request.wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap;
    request.truncate = text->verticalOverflow == VerticalWrapMode::Truncate;
    request.bestFit = text->resizeTextForBestFit;
    request.minSize = text->resizeTextMinSize;
    request.maxSize = text->resizeTextMaxSize;
    request.unitScale = e.frame.unitScale.y;
    // Font size follows the vertical scale alone: size 40 at a scale of 1.5 gives 60 pixels.
    request.pixelSize = static_cast<float>(text->fontSize) * e.frame.unitScale.y;
    if (_cacheTextLayouts) {
      const TextLayout& layout = _textLayouts.Get(text->id(), request, metrics);
      cmd.fontSize = layout.pixelSize;
      // Copied, not moved, because the cache hands out the same layout again next time.
      cmd.lines = layout.lines;
    } else {
      TextLayout layout = LayoutRequest(request, metrics);
      cmd.fontSize = layout.pixelSize;
      cmd.lines = std::move(layout.lines);
    }
  }
  // Cuts off commands left from a longer list in an earlier build.
  commands.resize(used);
  // Labels skipped above as transparent or empty were not asked for, so their layouts are dropped
  // and computed anew when they return.
  if (_cacheTextLayouts) _textLayouts.EndFrame();
  return _drawList;
}

}  // namespace Platform::UI

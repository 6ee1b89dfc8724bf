/*
 * Writes down what a frame shows, so that it can be searched without a window. The scene part
 * comes from a FrameCollector that must already have run Collect; the UI part comes from a draw
 * list, reduced to the commands that are visible on screen. RecordFrame(engine) supplies both
 * itself, using the UI system's last draw list. The Find functions return the first match in
 * recorded order, as pointers into the record that hold only while its vectors stay unchanged.
 */
#include "platform/render/frame_record.h"

#include <unordered_map>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/mesh/line_renderer.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/text_mesh.h"
#include "platform/particles/particle_system.h"
#include "platform/render/frame_collector.h"
#include "platform/render/rich_text.h"
#include "platform/render/texture2d.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui_system.h"

namespace Platform {

namespace {

// Half a pixel of slack: a rect laid out to the screen's edges lands on them within rounding.
constexpr float kEdgeSlack = 0.5f;

FrameMeshRecord MeshRecord(const FrameMeshItem& item) {
  FrameMeshRecord r;
  r.objectId = item.object->id();
  r.object = item.object->name();
  r.path = item.object->Path();
  r.mesh = (*item.mesh)->name();
  r.slot = item.slot;
  r.color = item.color;
  r.transparent = item.transparent;
  if (item.material) {
    r.material = item.material->name();
    if (item.material->mainTexture()) r.texture = item.material->mainTexture()->name();
  }
  // Set after the material's texture because the paintable replaces it.
  if (item.paintable) r.texture = "paintable";
  return r;
}

// Stops at inactive objects, so neither they nor their descendants can supply a path to a UI
// record.
void IndexObjects(SceneObject& object, std::unordered_map<uint64_t, SceneObject*>& out) {
  if (!object.activeInHierarchy()) return;
  out.emplace(object.id(), &object);
  for (int i = 0; i < object.childCount(); ++i) IndexObjects(object.child(i), out);
}

}  // namespace

FrameRecord RecordFrame(Engine& engine, const FrameCollector& scene, const UI::UIDrawList* ui) {
  FrameRecord record;
  record.frame = engine.clock().frameCount;
  record.screenSize = engine.screenSize();
  if (Camera* camera = scene.camera()) {
    record.hasCamera = true;
    record.clearColor = camera->backgroundColor;
    // Opaque meshes come first in walk order, then transparent ones far to near in the same
    // vector. Texts and effects go to vectors of their own, so their order relative to meshes is
    // not kept.
    for (const FrameMeshItem& item : scene.opaque()) record.meshes.push_back(MeshRecord(item));
    for (const FrameBlendedItem& b : scene.blended()) {
      if (b.mesh) {
        record.meshes.push_back(MeshRecord(scene.transparent()[b.index]));
        continue;
      }
      const FrameDynamicItem& item = scene.dynamic()[b.index];
      SceneObject& object = item.component->gameObject();
      if (item.kind == FrameDynamicKind::Text) {
        const TextMesh& text = item.text();
        record.texts.push_back({object.id(), object.name(), object.Path(), text.text,
                                RichTextShown(text.text, text.richText), text.color, item.centre});
      } else {
        FrameEffectRecord e;
        e.kind = item.kind == FrameDynamicKind::Line ? FrameEffectKind::Line : FrameEffectKind::Particles;
        e.objectId = object.id();
        e.object = object.name();
        e.path = object.Path();
        e.count = item.kind == FrameDynamicKind::Line ? static_cast<int>(item.line().positions.size())
                                                      : item.particles().particleCount();
        record.effects.push_back(std::move(e));
      }
    }
  }
  // Returns before the object index is built, which only the UI part needs.
  if (!ui || ui->commands.empty()) return record;

  std::unordered_map<uint64_t, SceneObject*> objects;
  for (const auto& s : engine.scenes())
    for (int i = 0; i < s->rootCount(); ++i) IndexObjects(s->root(i), objects);
  // A draw list with a real size overrides the engine's, and the clipping and full-screen test
  // below then use it.
  if (ui->screenSize.x > 0 && ui->screenSize.y > 0) record.screenSize = ui->screenSize;
  const UI::Rect screen{glm::vec2(0.0f), glm::vec2(record.screenSize)};
  for (const UI::UIDrawCommand& c : ui->commands) {
    // `rect` is recorded as laid out, `visible` as cut by the screen and the clip; a command with
    // nothing left is dropped.
    UI::Rect visible = c.rect.Intersect(screen);
    if (c.hasClip) visible = visible.Intersect(c.clip);
    if (visible.empty()) continue;
    if (c.kind == UI::UIDrawKind::Text && c.lines.empty()) continue;
    FrameUiRecord r;
    r.kind = c.kind == UI::UIDrawKind::Text ? FrameUiKind::Text : FrameUiKind::Image;
    r.objectId = c.objectId;
    r.object = c.objectName;
    if (auto it = objects.find(c.objectId); it != objects.end()) r.path = it->second->Path();
    r.sortOrder = c.sortOrder;
    r.rect = c.rect;
    r.visible = visible;
    r.color = c.color;
    if (r.kind == FrameUiKind::Image) {
      r.sprite = c.sprite;
      r.fillAmount = c.fillAmount;
      // On a 1920x1080 screen an image whose visible part ends at x 1919.6 can still count as full
      // screen, one ending at 1919 cannot.
      r.fullScreen = visible.min.x <= kEdgeSlack && visible.min.y <= kEdgeSlack &&
                     visible.max.x >= screen.max.x - kEdgeSlack && visible.max.y >= screen.max.y - kEdgeSlack;
    } else {
      r.text = c.text;
      r.fontSize = c.fontSize;
      for (const UI::TextLine& line : c.lines) r.lines.push_back(line.text);
    }
    // A full-screen image is recorded in both lists; the copy must come before the move below.
    if (r.fullScreen) record.fades.push_back(r);
    record.ui.push_back(std::move(r));
  }
  return record;
}

FrameRecord RecordFrame(Engine& engine) {
  FrameCollector scene;
  // The result can be ignored: without a camera, the scene part of the record stays empty.
  scene.Collect(engine);
  UI::UISystem* ui = engine.FindSystem<UI::UISystem>();
  return RecordFrame(engine, scene, ui ? &ui->lastFrameDrawList() : nullptr);
}

// Compares the whole text, then each laid-out line, record by record, so a line match in an
// earlier record wins over a whole match in a later one.
const FrameUiRecord* FrameRecord::FindUiText(std::string_view text) const {
  for (const FrameUiRecord& r : ui) {
    if (r.kind != FrameUiKind::Text) continue;
    if (r.text == text) return &r;
    for (const std::string& line : r.lines)
      if (line == text) return &r;
  }
  return nullptr;
}

const FrameUiRecord* FrameRecord::FindUi(std::string_view objectName) const {
  for (const FrameUiRecord& r : ui)
    if (r.object == objectName) return &r;
  return nullptr;
}

std::vector<const FrameUiRecord*> FrameRecord::UiUnder(std::string_view path) const {
  std::vector<const FrameUiRecord*> out;
  for (const FrameUiRecord& r : ui) {
    std::string_view p = r.path;
    // The slash keeps siblings apart: "Canvas/Menu" matches "Canvas/Menu/Title" but not
    // "Canvas/MenuBar". The size check must come first, as it keeps the index in range.
    if (p == path || (p.size() > path.size() && p.starts_with(path) && p[path.size()] == '/')) out.push_back(&r);
  }
  return out;
}

// Matches the text as shown, not the raw string stored beside it.
const FrameTextRecord* FrameRecord::FindText(std::string_view shown) const {
  for (const FrameTextRecord& t : texts)
    if (t.shown == shown) return &t;
  return nullptr;
}

const FrameMeshRecord* FrameRecord::FindMesh(std::string_view objectName) const {
  for (const FrameMeshRecord& m : meshes)
    if (m.object == objectName) return &m;
  return nullptr;
}

}  // namespace Platform

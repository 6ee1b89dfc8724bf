#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_system.h"

YEWFIELD_ENUM_NAMES(Platform::UI::CanvasScaleMode,
                    {{Platform::UI::CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                     {Platform::UI::CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}});

namespace Platform::UI {

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  // Blending the two ratios in log space keeps the factor symmetric: a screen twice as wide
  // and half as tall as the reference scales by 1 at match 0.5.
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ScaleFactor() const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  return ScaleFor(glm::vec2(engine().screenSize()), referenceResolution, matchWidthOrHeight);
}

LayoutFrame Canvas::RootFrame() const {
  return {Rect{{0, 0}, glm::vec2(engine().screenSize())}, glm::vec2(ScaleFactor())};
}

glm::vec2 Canvas::size() const { return glm::vec2(engine().screenSize()) / ScaleFactor(); }

Canvas* Canvas::RootCanvasOf(const SceneObject& object) {
  Canvas* root = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

bool Canvas::isRootCanvas() const {
  for (const SceneObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnEnable() { engine().System<UISystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
  if (UISystem* ui = engine().FindSystem<UISystem>()) ui->RemoveCanvas(*this);
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (!g || !g->isActiveAndEnabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) return true;
  }
  return true;
}

YEWFIELD_REGISTER_COMPONENT(Canvas) {
  type.Field("uiScaleMode", &Canvas::uiScaleMode);
  type.Field("referenceResolution", &Canvas::referenceResolution);
  type.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  type.Field("scaleFactor", &Canvas::scaleFactor);
  type.Field("sortOrder", &Canvas::sortOrder);
}

YEWFIELD_REGISTER_COMPONENT(CanvasGroup) {
  type.Field("alpha", &CanvasGroup::alpha);
  type.Field("interactable", &CanvasGroup::interactable);
  type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

YEWFIELD_REGISTER_COMPONENT(RectMask) {}

}  // namespace Platform::UI

/*
 * Answers what a player could see or press at this moment, for world points and for interface
 * elements. World points go through the main camera, and Pressable joins the alpha, the button
 * state, the rect centre and a raycast into one verdict. Something absent comes back as an empty
 * optional, null, zero or false, so callers can ask before a scene is ready.
 */
#include "app/bot/screen_view.h"

#include "graveyard/hand_coin_data.h"
#include "platform/camera/camera.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Yewfield::App::Bot {

std::optional<glm::vec2> Project(const glm::vec3& world) {
  Platform::Camera* camera = Platform::Camera::main();
  if (!camera) return std::nullopt;
  const glm::vec3 p = camera->WorldToScreenPoint(world);
  // A point level with the camera, at z of 0, is refused along with those behind it.
  if (p.z <= 0) return std::nullopt;
  return glm::vec2(p);
}

std::optional<glm::vec2> OnScreen(Platform::Engine& engine, const glm::vec3& world) {
  std::optional<glm::vec2> at = Project(world);
  const glm::vec2 screen(engine.screenSize());
  // The edges count as off screen: with a width of 800, x must lie strictly between 0 and 800.
  if (!at || at->x <= 0 || at->y <= 0 || at->x >= screen.x || at->y >= screen.y) return std::nullopt;
  return at;
}

glm::vec3 CentreOf(const Platform::Collider& collider) {
  return collider.transform().TransformPoint(collider.center());
}

float SeenAlpha(const Platform::SceneObject& element) {
  if (!element.activeInHierarchy()) return 0.0f;
  float alpha = 1.0f;
  // The walk starts at the element's own group. A group of 0.5 inside one of 0.8 gives 0.4, or 0.5
  // when the inner one ignores its parents.
  for (const Platform::Transform* t = &element.transform(); t; t = t->parent()) {
    if (auto* group = t->gameObject().GetComponent<Platform::UI::CanvasGroup>()) {
      alpha *= group->alpha;
      if (group->ignoreParentGroups) break;
    }
  }
  return alpha;
}

std::optional<glm::vec2> ScreenCentre(const Platform::SceneObject& element) {
  auto* rect = element.GetComponent<Platform::UI::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().center();
}

bool Pressable(Platform::Engine& engine, const Platform::SceneObject* element) {
  (void)engine;
  // Nearly opaque is enough: two nested groups at 0.95 give about 0.90 and pass, two at 0.9 give
  // 0.81 and fail.
  if (!element || SeenAlpha(*element) < 0.9f) return false;
  if (auto* button = element->GetComponent<Platform::UI::Button>(); button && !button->IsInteractable()) return false;
  std::optional<glm::vec2> at = ScreenCentre(*element);
  Platform::UI::UISystem* ui = Platform::UI::UISystem::Current();
  if (!at || !ui) return false;
  std::vector<Platform::UI::Graphic*> under = ui->RaycastAll(*at);
  if (under.empty()) return false;
  // Climbing from the front hit finds the element at any depth, so a label drawn on a button
  // counts as the button. A hit outside the element's branch climbs to the root without a match.
  for (const Platform::Transform* t = &under.front()->transform(); t; t = t->parent())
    if (&t->gameObject() == element) return true;
  return false;
}

std::optional<glm::vec3> CoinHandCentre(Platform::Engine& engine) {
  auto* hand = engine.FindObjectOfType<Brightwick::Casual::Yewfield::HandCoinData>();
  if (!hand || !hand->Collider.Get()) return std::nullopt;
  return CentreOf(*hand->Collider);
}

Platform::SceneObject* Child(const Platform::SceneObject* root, const std::string& path) {
  if (!root) return nullptr;
  Platform::Transform* t = root->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace Yewfield::App::Bot

/*
 * Connects trigger, pointer and frame callbacks to the game manager, an event and the camera's
 * transform. Both triggers ignore colliders without the player tag. The camera follows only after
 * InitializeCamera has run, since LateUpdate checks the flag it sets.
 */
#include "core/scene_helpers.h"

#include <optional>

#include "core/game_manager.h"
#include "core/player_controller.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void CollectibleItemTrigger::OnTriggerEnter(Platform::Collider& other) {
  if (!other.gameObject().CompareTag(PlayerController::PLAYER_TAG)) return;
  if (GameManager* manager = GameManager::Instance().Get()) manager->IncreaseCoins(isBigItem);
  // The parent is switched off, not destroyed, and this happens even when there is no manager to
  // count the coins.
  if (Platform::SceneObject* coin = gameObject().parent()) coin->SetActive(false);
}

void GameEndHelper::OnTriggerEnter(Platform::Collider& other) {
  if (!other.gameObject().CompareTag(PlayerController::PLAYER_TAG)) return;
  if (GameManager* manager = GameManager::Instance().Get()) manager->LevelCompleted(isFailed, false);
}

void GameStartHelper::OnPointerDown(Platform::UI::PointerEventData&) { OnPressedEvent.Invoke(); }

void CameraController::InitializeCamera() {
  Platform::SceneObject* found = engine().FindWithTag(PlayerController::PLAYER_TAG);
  player = found;
  glm::vec3 here = transform().position();
  // Camera minus player: a camera at (0, 5, -10) and a player at (0, 1, 0) give (0, 4, -10).
  // Without a player the offset is zero, yet the camera still counts as initialised.
  offset = found ? here - found->transform().position() : glm::vec3(0.0f);
  CameraDefaultPosition = here;
  isInitialized = true;
}

void CameraController::ResetCameraPosition() {
  // Zero is the field's initial value, so it stands for "no position stored".
  if (CameraDefaultPosition != glm::vec3(0.0f)) transform().SetPosition(CameraDefaultPosition);
}

void CameraController::LateUpdate() {
  GameManager* manager = GameManager::Instance().Get();
  // Only a manager reporting GameOver stops the follow; having no manager does not.
  if ((manager && manager->GameOver) || !isInitialized) return;
  // Looks the player up again when the reference is empty, and keeps the offset already measured.
  if (!player) player = engine().FindWithTag(PlayerController::PLAYER_TAG);
  Platform::SceneObject* target = player.Get();
  if (!target) return;
  glm::vec3 follow = target->transform().position() + offset;
  glm::vec3 position = transform().position();
  // Single-axis modes change one coordinate of the camera's own position: with X, a camera at (1,
  // 5, -10) and a follow point of (3, 4, -10) end at (3, 5, -10).
  switch (FollowAxis) {
    case CameraAxis::All: position = follow; break;
    case CameraAxis::X: position.x = follow.x; break;
    case CameraAxis::Y: position.y = follow.y; break;
    case CameraAxis::Z: position.z = follow.z; break;
  }
  transform().SetPosition(position);
}

Platform::RandomGenerator& ListShuffler::rng() {
  // Seeded once, on the first call. Without a current engine the seed is 1, which makes the
  // sequence repeatable.
  static Platform::RandomGenerator generator(Platform::Engine::HasCurrent() ? Platform::Random::generator().NextU64()
                                                                            : 1);
  return generator;
}

YEWFIELD_REGISTER_COMPONENT(CollectibleItemTrigger) { type.Field("isBigItem", &CollectibleItemTrigger::isBigItem); }

YEWFIELD_REGISTER_COMPONENT(GameEndHelper) { type.Field("isFailed", &GameEndHelper::isFailed); }

YEWFIELD_REGISTER_COMPONENT(GameStartHelper) { type.Field("OnPressedEvent", &GameStartHelper::OnPressedEvent); }

YEWFIELD_REGISTER_COMPONENT(CameraController) {
  using C = CameraController;
  type.Field("FollowAxis", &C::FollowAxis);
  type.Field("offset", &C::offset);
  type.Field("CameraDefaultPosition", &C::CameraDefaultPosition);
  type.Method("InitializeCamera", &C::InitializeCamera);
  type.Method("ResetCameraPosition", &C::ResetCameraPosition);
}

}  // namespace Brightwick::Casual::SDK

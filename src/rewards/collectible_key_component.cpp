/*
 * Lets the player collect a key once: contact with an object tagged as a player shakes the camera,
 * adds a key and destroys the key's own object.
 */
#include "rewards/collectible_key_component.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/game_manager.h"
#include "effects/impulse_shake_camera_controller.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void CollectibleKeyComponent::OnTriggerEnter(Platform::Collider& other) {
  std::string tag = other.gameObject().tag();
  // Lowercased and then searched as a substring, so tags such as "Player" and "PlayerHand" both
  // count.
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (tag.find("player") == std::string::npos || _alreadyUsed) return;
  // Set before the effects, so a second player collider touching the key adds nothing.
  _alreadyUsed = true;
  if (ImpulseShakeCameraController::InstanceExist()) ImpulseShakeCameraController::Instance()->GenerateImpulse();
  if (GameManager::InstanceExist()) GameManager::Instance()->IncreaseKeys();
  engine().Destroy(gameObject());
}

YEWFIELD_REGISTER_COMPONENT(CollectibleKeyComponent) {
  type.Field("_alreadyUsed", &CollectibleKeyComponent::_alreadyUsed);
}

}  // namespace Brightwick::Casual::SDK

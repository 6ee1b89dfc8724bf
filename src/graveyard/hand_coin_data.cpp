/*
 * Handles the coin hand's tap once only: a flag stops repeats, then the collider, the base class
 * and the timed removal follow in that order.
 */
#include "graveyard/hand_coin_data.h"

#include "platform/engine.h"
#include "platform/resources/layers.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void HandCoinData::Start() {
  // Camera and mask are read here once, so a ClickLayer set afterwards leaves _hitMask unchanged.
  _camera = Platform::Camera::main();
  _hitMask = static_cast<int>(Platform::LayerMask::GetMask(ClickLayer));
  CustomObjectData::Start();
}

void HandCoinData::ClickToObject() {
  if (_wasClicked) return;  // the removal is already on its way; a second tap changes nothing
  // Set before the base call, so a ClickToObject arriving from inside it already stops at the
  // guard.
  _wasClicked = true;
  if (Platform::Collider* collider = Collider.Get()) collider->SetEnabled(false);
  CustomObjectData::ClickToObject();
  engine().Destroy(gameObject(), DelayForDestroyAfterClick);
}

YEWFIELD_REGISTER_COMPONENT_BASED(HandCoinData, CustomObjectData) {
  type.Field("DelayForDestroyAfterClick", &HandCoinData::DelayForDestroyAfterClick, Platform::FieldBounds::AtLeast(0));
  type.Field("Collider", &HandCoinData::Collider);
  type.Field("ClickLayer", &HandCoinData::ClickLayer);
  type.Field("MaxClickDistance", &HandCoinData::MaxClickDistance);
  type.Method("ClickToObject", &HandCoinData::ClickToObject);
}

}  // namespace Brightwick::Casual::Yewfield

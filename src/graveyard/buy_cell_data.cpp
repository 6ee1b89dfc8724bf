/*
 * Turns one pointer press into the purchase of the next cell. Start fixes the camera and the layer
 * mask, Update looks for a press on a marker, and Tapped carries out the purchase and its effects.
 * The flag _wasInvoked links them: once Tapped has set it, Update returns before casting another
 * ray.
 */
#include "graveyard/buy_cell_data.h"

#include "effects/haptic_type.h"
#include "effects/particle_controller.h"
#include "effects/vibration_controller.h"
#include "graveyard/graveyard_manager.h"
#include "platform/input.h"
#include "platform/physics/physics.h"
#include "platform/resources/layers.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void BuyCellData::Start() {
  _camera = Platform::Camera::main();
  _hitMask = static_cast<int>(Platform::LayerMask::GetMask(ClickLayer));
  OnStart.Invoke();
}

void BuyCellData::Update() {
  // The cheap tests come first, so a frame without a press casts no ray.
  if (_wasInvoked || !Platform::Input::GetMouseButtonDown(0)) return;
  Platform::Camera* camera = _camera.Get();
  if (!camera) return;
  const Platform::Ray ray = camera->ScreenPointToRay(Platform::Input::mousePosition());
  std::optional<Platform::RaycastHit> hit = Platform::Physics::Raycast(ray, MaxClickDistance, _hitMask);
  if (!hit) return;
  Platform::Collider* collider = hit->collider.Get();
  // The marker's collider sits on a child of the marker's root: the object hit or one above
  // it carries the marker. Any marker counts, not only this one.
  if (!collider || !collider->gameObject().GetComponentInParent<BuyCellData>()) return;
  Tapped();
}

void BuyCellData::Tapped() {
  // Set before anything else, because the calls below run other code and this flag is what keeps
  // Update from buying twice.
  _wasInvoked = true;
  if (Platform::Collider* collider = Collider.Get()) collider->SetEnabled(false);
  GraveyardManager* manager = GraveyardManager::Instance().Get();
  if (manager) manager->BuyCell();
  if (SDK::ParticleController* particles = SDK::ParticleController::Instance().Get()) {
    // Without a manager or a grid the coins still burst, with a null parent.
    GraveyardController* grid = manager ? manager->GraveyardController.Get() : nullptr;
    particles->SpawnCoinIncrease(grid ? &grid->gameObject() : nullptr, transform().position());
  }
  if (SDK::VibrationController* vibration = SDK::VibrationController::Instance().Get())
    vibration->Vibrate(SDK::HapticType::HeavyImpact);
  // Raised last, so listeners run after the purchase has been passed on.
  OnClick.Invoke();
}

YEWFIELD_REGISTER_COMPONENT(BuyCellData) {
  type.Field("Collider", &BuyCellData::Collider);
  type.Field("ClickLayer", &BuyCellData::ClickLayer);
  type.Field("MaxClickDistance", &BuyCellData::MaxClickDistance);
  type.Field("OnStart", &BuyCellData::OnStart);
  type.Field("OnClick", &BuyCellData::OnClick);
}

}  // namespace Brightwick::Casual::Yewfield

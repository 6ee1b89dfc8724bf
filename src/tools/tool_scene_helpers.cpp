/*
 * Null-tolerant lookups that reach the graveyard's joystick and the level cameras through their
 * managers.
 */
#include "tools/tool_scene_helpers.h"

#include <string>

#include "core/game_manager.h"
#include "graveyard/graveyard_controller.h"
#include "graveyard/graveyard_manager.h"
#include "platform/camera/virtual_camera.h"
#include "platform/log.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::Yewfield {

Platform::UI::DynamicJoystick* GraveyardJoystick() {
  if (!GraveyardManager::InstanceExist()) return nullptr;
  Yewfield::GraveyardController* graveyard = GraveyardManager::Instance()->GraveyardController.Get();
  return graveyard ? graveyard->DynamicJoystick.Get() : nullptr;
}

void ActivateLevelCamera(int index, const Platform::Component& owner, std::string_view ownerType) {
  // Index 0 returns before the range test, so it stays silent instead of logging an error.
  if (index == 0 || !SDK::GameManager::InstanceExist()) return;
  const auto& cameras = SDK::GameManager::Instance()->LevelCameras;
  // With four cameras, 1 to 3 are usable, while 4 or -1 gives null and the error below. An empty
  // slot is reported the same way.
  Platform::VirtualCamera* camera = index > 0 && index < static_cast<int>(cameras.size()) ? cameras[index].Get() : nullptr;
  if (camera)
    camera->gameObject().SetActive(true);
  else
    Platform::Log::Error(std::string(ownerType) + " on \"" + owner.gameObject().Path() + "\": CameraIndex " +
                         std::to_string(index) + " names no level camera; the view stays as it is");
}

}  // namespace Brightwick::Casual::Yewfield

#include "level/stages/a_base_stage_data.h"

#include <utility>

#include "core/game_manager.h"
#include "effects/full_screen_controller.h"
#include "level/level_controller.h"
#include "level/level_notice.h"
#include "platform/camera/virtual_camera.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "tools/graveyard_tool_set_controller.h"

namespace Brightwick::Casual::Yewfield {

void ABaseStageData::ActivateCam() {
  if (SDK::GameManager* manager = SDK::GameManager::Instance().Get()) {
    manager->DeactivateCams(CameraIndex);
    Platform::Transform* view = CameraView.Get();
    if (view && CameraIndex < static_cast<int>(manager->LevelCameras.size()))
      if (Platform::VirtualCamera* camera = manager->LevelCameras[static_cast<size_t>(CameraIndex)].Get())
        camera->transform().SetPositionAndRotation(view->position(), view->rotation());
  } else
    Platform::Log::Error("ABaseStageData.ActivateCam: there is no GameManager for the camera of " + gameObject().Path());
}

LevelController* ABaseStageData::Controller() const {
  if (auto* controller = gameObject().GetComponentInParent<LevelController>()) return controller;
  if (SDK::GameManager* manager = SDK::GameManager::Instance().Get())
    if (LevelController* controller = manager->CurrentLevelController.Get()) return controller;
  Platform::Log::Error("ABaseStageData: " + gameObject().Path() + " belongs to no level controller");
  return nullptr;
}

void ABaseStageData::ActivateBehindOpeningFade(ToolsType previousTool, std::function<void()> steps) {
  SDK::FullScreenController* fade = SDK::FullScreenController::Instance().Get();
  if (previousTool != ToolsType::None || !fade) {
    steps();
    return;
  }
  Platform::ListenerToken token = fade->FullScreenOnHide.AddOneShotListener(*this, steps);
  if (fade->Hide()) return;
  // The fade was idle or already hiding (it dropped its hide listeners): the stage opens now.
  fade->FullScreenOnHide.RemoveListener(token);
  steps();
}

void ABaseStageData::RaiseActivation() { OnActivateStage.Invoke(); }

namespace {

// The stages whose work is done with a hand-held tool; the coffin is carried by the finger and
// the new grass grows while the screen is held.
constexpr const char* TOOL_NOT_READY = " tool is not ready yet";

bool NeedsHandTool(ToolsType tool) {
  return tool != ToolsType::None && tool != ToolsType::Finish && tool != ToolsType::CoffinDragDrop &&
         tool != ToolsType::GrassFilling;
}

}  // namespace

void ABaseStageData::ActivateStageTool() {
  const std::string name(Platform::EnumName(StageTool()));
  GraveyardToolSetController* tools = GraveyardToolSetController::Instance().Get();
  if (!tools) {
    Platform::Log::Error("ABaseStageData: there is no GraveyardToolSetController to equip the " + name + " of " +
                         gameObject().Path());
    return;
  }
  tools->ActivateTool(StageTool());
  // A stage whose tool the scene does not carry cannot be played: the player is told why the
  // level stands still instead of facing a grave that does not react.
  LevelNotice* notice = LevelNotice::Find(engine());
  const bool toolNoticeUp = notice && notice->Wanted() && notice->Text.Alive() &&
                            notice->Text->text.ends_with(TOOL_NOT_READY);
  if (!NeedsHandTool(StageTool()) || tools->HasTool(StageTool())) {
    // The stage can be played: a notice about an earlier stage's missing tool is out of date.
    if (toolNoticeUp) notice->Hide();
    return;
  }
  Platform::Log::Warning("ABaseStageData: the tool set has no " + name + " tool for " + gameObject().Path() +
                         "; the stage waits for it");
  // A notice already up about the grave's data says more and stays.
  if (notice && (!notice->Wanted() || toolNoticeUp)) notice->Show("The " + name + TOOL_NOT_READY);
}

void ABaseStageData::Complete() {
  if (LevelController* controller = Controller()) controller->StageComplete(StageTool());
  OnCompleteStage.Invoke();
}

YEWFIELD_REGISTER_COMPONENT(ABaseStageData) {
  type.Field("CameraIndex", &ABaseStageData::CameraIndex, Platform::FieldBounds::AtLeast(0));
  type.Field("CameraView", &ABaseStageData::CameraView);
  type.Field("OnCompleteStage", &ABaseStageData::OnCompleteStage);
  type.Field("OnActivateStage", &ABaseStageData::OnActivateStage);
  type.Method("ActivateCam", &ABaseStageData::ActivateCam);
  type.Method("OnSpecialReaction", &ABaseStageData::OnSpecialReaction);
}

}  // namespace Brightwick::Casual::Yewfield

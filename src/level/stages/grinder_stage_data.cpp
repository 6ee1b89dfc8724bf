/*
 * Runs the grinding stage as two separate tallies: crust pieces cleared, which complete the stage,
 * and plate health, which can fail the level. ActivateStage prepares the surroundings and ends in
 * ActivationSteps, at once or behind the opening fade; that step obtains the plate and its
 * renderer, which the flash needs. After that the stage reacts to calls: IncrementProgress
 * advances the first tally and OnSpecialReaction the second. The flash has its own flag, _canRun,
 * so its timing never changes how much damage is counted.
 */
#include "level/stages/grinder_stage_data.h"

#include "core/environment_data.h"
#include "core/game_manager.h"
#include "effects/color_flash_tween.h"
#include "effects/impulse_shake_camera_controller.h"
#include "graveyard/graveyard_manager.h"
#include "effects/vibration_controller.h"
#include "level/level_controller.h"
#include "platform/log.h"
#include "platform/resources/template_ref.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "tools/graveyard_tool_set_controller.h"

namespace Brightwick::Casual::Yewfield {

namespace {
// The grinder's close view: the cell mechanics (old tomb, leaves, grass) away, the fog on.
void GrinderEnvironment() {
  SDK::GameManager* manager = SDK::GameManager::Instance().Get();
  SDK::EnvironmentData* env = manager ? manager->EnvironmentData.Get() : nullptr;
  if (!env) return;  // environments off, or none loaded
  if (Platform::SceneObject* cell = env->CellMechanicsEnv.Get()) cell->SetActive(false);
  if (Platform::SceneObject* fog = env->Fog.Get()) fog->SetActive(true);
}
}  // namespace

void GrinderStageData::ActivateStage(ToolsType previousTool) {
  if (previousTool != ToolsType::None) {
    // This branch runs straight through without the fade, because another stage was already on
    // screen.
    GrinderEnvironment();
    if (GraveyardManager* graveyard = GraveyardManager::Instance().Get()) graveyard->ActivateCommonLevelCamMode();
    if (GraveyardToolSetController* tools = GraveyardToolSetController::Instance().Get())
      tools->transform().SetPosition(glm::vec3(0.0f));
    ActivateCam();
    ActivationSteps();
    return;
  }
  ActivateCam();
  GrinderEnvironment();
  ActivateBehindOpeningFade(previousTool, [this] { ActivationSteps(); });
}

void GrinderStageData::ActivationSteps() {
  LevelController* controller = Controller();
  TombPlateData* plate = controller ? controller->InitializeTomb() : nullptr;
  // Replaces whatever the template had set, with null when there is no plate; the flash is then
  // skipped while hits still cost health.
  MeshRenderer = plate ? plate->MainMeshRenderer.Get() : nullptr;
  if (plate && !MeshRenderer.Get())
    Platform::Log::Error("GrinderStageData: the tomb plate " + plate->gameObject().Path() +
                         " has no MainMeshRenderer; the hits do not flash");
  // Must come before the first Run, since Current is the colour a flash starts from. Without a
  // material, the template's value stays.
  if (Platform::Material* material = TintedMaterial()) Current = material->GetColor(ColorName);
  _canRun = true;
  ActivateStageTool();
  // Set before the event is raised, so its listeners already see activated() as true.
  _activated = true;
  RaiseActivation();
}

bool GrinderStageData::IncrementProgress() {
  _count += 1;
  // With NeedProgress 3, calls one and two return false and the third completes. With 0 the first
  // call completes, as the count is already 1.
  if (_count < NeedProgress) return false;
  LevelController* controller = Controller();
  if (TombPlateData* plate = controller ? controller->TombPlateData() : nullptr)
    if (Platform::SceneObject* rock = plate->Rock.Get()) rock->SetActive(false);
  Complete();
  return true;
}

void GrinderStageData::OnSpecialReaction() {
  // With the default numbers the third hit leaves 100 - 3 * 34 = -2, so later hits return here.
  if (!CanFailure || MainPieceHP <= 0) return;
  // Raised before the health drops: a listener reading MainPieceHP on the first default hit sees
  // 100, not 66.
  OnMainPieceDamage.Invoke();
  Run();
  SDK::VibrationController* vibration = SDK::VibrationController::Instance().Get();
  if (vibration) vibration->Vibrate(SDK::HapticType::MediumImpact);
  if (auto* impulse = SDK::ImpulseShakeCameraController::Instance().Get()) impulse->GenerateImpulse(HIT_IMPULSE);
  MainPieceHP -= DamageMainPiece;
  if (MainPieceHP >= BROKEN_BELOW) return;

  LevelController* controller = Controller();
  const TombProfileEntity* tomb = controller ? controller->TombProfile() : nullptr;
  // Instantiated into the active scene, not under the stage's or the plate's object. A tomb
  // profile without an explosion name still fails the level.
  if (tomb && !tomb->ExplosionPrefabName.empty())
    Platform::TemplateRef(tomb->ExplosionPrefabName).Instantiate(engine().activeScene());
  if (vibration) vibration->VibrateFailure();
  if (SDK::GameManager* manager = SDK::GameManager::Instance().Get())
    manager->LevelCompleted(true, false);
  else
    Platform::Log::Error("GrinderStageData: the plate broke but there is no GameManager to fail the level");
  // Raised last, and also when no GameManager was there to fail the level.
  OnMainPieceBroken.Invoke();
}

Platform::Material* GrinderStageData::TintedMaterial() const {
  // Looked up at each use, not cached, so the callers must handle null when there is no renderer.
  Platform::MeshRenderer* renderer = MeshRenderer.Get();
  return renderer ? renderer->material(MaterialId) : nullptr;
}

void GrinderStageData::Run() {
  if (!MeshRenderer.Get() || !_canRun) return;
  // Cleared before the tween starts, because its end callback sets it again; clearing it
  // afterwards could leave flashes blocked if a tween ended at once.
  _canRun = false;
  SDK::RunColorFlash(
      *this, Current, Target, FloatValue, TargetFloatValue, Duration, Loops,
      [this](glm::vec4 c) {
        // Runs for the tween's colour updates and fetches the material anew each time, so a
        // missing one skips the write without stopping the tween.
        if (Platform::Material* material = TintedMaterial()) material->SetColor(ColorName, c);
      },
      [this] { _canRun = true; });
}

// The strings here are the names by which templates reach the fields, so renaming one also means
// changing the templates that use it.
YEWFIELD_REGISTER_COMPONENT_BASED(GrinderStageData, ABaseStageData) {
  using G = GrinderStageData;
  type.Field("MainPieceHP", &G::MainPieceHP);
  type.Field("DamageMainPiece", &G::DamageMainPiece);
  type.Field("OnMainPieceBroken", &G::OnMainPieceBroken);
  type.Field("OnMainPieceDamage", &G::OnMainPieceDamage);
  type.Field("CanFailure", &G::CanFailure);
  type.Field("NeedProgress", &G::NeedProgress, Platform::FieldBounds::AtLeast(0));
  type.Field("MeshRenderer", &G::MeshRenderer);
  type.Field("MaterialId", &G::MaterialId, Platform::FieldBounds::AtLeast(0));
  type.Field("ColorName", &G::ColorName);
  type.Field("Current", &G::Current);
  type.Field("Target", &G::Target);
  type.Field("Duration", &G::Duration, Platform::FieldBounds::AtLeast(0));
  type.Field("Loops", &G::Loops);
  type.Field("FloatValue", &G::FloatValue);
  type.Field("TargetFloatValue", &G::TargetFloatValue);
  type.Method("Run", &G::Run);
}

}  // namespace Brightwick::Casual::Yewfield

/*
 * Runs one grave from its first tool to the switch to the grid view. Start reads the settings and
 * opens the first stage; StageComplete then works out the next tool, clears up and starts a
 * delayed task that activates it, until Finish leads to LevelComplete. After that the plate drops,
 * the player taps, and the reaction gives coins, shows a teaser and opens the grid.
 * _levelSettings, _tombProfile, _tombPlateData and _lastTool carry the state between these steps,
 * and bool guards keep the finish reactions and the grid switch from running twice.
 */
#include "level/level_controller.h"

#include "level/level_notice.h"
#include "input/fit_box_collider.h"

#include <stdexcept>

#include "core/environment_data.h"
#include "core/game_manager.h"
#include "core/graphics_manager.h"
#include "core/player_controller.h"
#include "core/sdk_logger.h"
#include "ui/skins/skins_controller.h"
#include "effects/full_screen_controller.h"
#include "effects/haptic_type.h"
#include "effects/impulse_shake_camera_controller.h"
#include "effects/particle_controller.h"
#include "effects/vibration_controller.h"
#include "graveyard/graveyard_manager.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/template_ref.h"
#include "platform/tween/tweens.h"
#include "platform/type_registry.h"
#include "tools/graveyard_tool_set_controller.h"
#include "tools/next_tool_teaser.h"
#include "ui/game_gui.h"

namespace Brightwick::Casual::Yewfield {

using Platform::Log;
using SDK::CurrentGameManager;
using SDK::GameManager;

namespace {
constexpr int OLD_TOMB_LAYER = 11;
constexpr const char* OLD_TOMB_TAG = "Item";

bool Lists(const std::vector<ToolsType>& tools, ToolsType tool) {
  for (ToolsType t : tools)
    if (t == tool) return true;
  return false;
}

}  // namespace

// Level start ----------------------------------------------------------------------------------

void LevelController::Start() {
  if (LevelNotice* notice = LevelNotice::Find(engine())) notice->Hide();  // a new level starts clean
  _levels = LevelSettingsProfile.Get();
  if (!_levels) {
    Log::Error("LevelController: the level list \"" + LevelSettingsProfile.path() + "\" of " + gameObject().Path() +
               " cannot be read; the level has no stages");
    return;
  }
  std::shared_ptr<const TombSettingsProfile> tombs = _levels->TombSettings.Get();
  GameManager* manager = CurrentGameManager();
  // The index serves the check below alone; the settings in use come from GetCurrentLevelSettings.
  const int index = manager ? manager->RealIndexCurrentLevel : 0;
  for (const Platform::DataProblem& problem : CheckLevel(*_levels, tombs.get(), index, LevelSettingsProfile.path()))
    problem.Log();

  const LevelSettingsProfileEntity* settings = _levels->GetCurrentLevelSettings();
  if (!settings) return;  // reported by the level list
  // Later steps read the settings from this member. If an early return above leaves it empty,
  // GetNextTool works with an empty tool list.
  _levelSettings = *settings;
  if (const TombProfileEntity* tomb = tombs ? tombs->GetTomb(settings->TombType) : nullptr) _tombProfile = *tomb;
  // A missing tomb profile does not stop the level: the player is told, OpenOldTombLevel leaves
  // out the old tomb and InitializeTomb returns null.
  if (!_tombProfile)
    if (LevelNotice* notice = LevelNotice::Find(engine()))
      notice->Show("This grave has no tomb look for " + std::string(Platform::EnumName(settings->TombType)));

  // One progress point is expected for each entry of the tool list, so six entries give 6. This
  // replaces the value loaded from the template, and CheckWin compares the player's points with
  // it.
  NeededProgression = static_cast<int>(_levelSettings->ToolsOnLevel.size());
  if (Platform::SceneObject* plane = GreenPlane.Get()) plane->SetActive(_levelSettings->ContainsTombChanging());
  // Comes before the first stage is opened, because SetEnvironment looks up the cell and fog
  // objects of the loaded environment and does nothing when there is none.
  if (manager) manager->InitializeEnvironment(EnvironmentPrefab);
  if (SDK::GraphicsManager* graphics = SDK::GraphicsManager::Instance().Get()) graphics->ChangePreset(GraphicsPreset);
  if (manager && manager->ActiveConfig().UseSecondarySlotForAccumulatedSkins) PlaceSecondarySkins();
  if (GraveyardManager* graveyard = GraveyardManager::Instance().Get()) {
    if (Platform::SceneObject* marker = graveyard->PreviousBuyCellObject()) engine().Destroy(*marker);
    _currentCell = graveyard->MoveGridCamsToCell(_levelSettings->CellId);
  }

  // The opening stage is activated with ToolsType::None, whereas a stage reached through
  // ActivateNextStage gets its own tool.
  switch (_levelSettings->FirstTool) {
    case ToolsType::Grinder:
      // Hiding the cell and the SetEnvironment call repeat the Grinder case of ActivateNextStage;
      // a change to one belongs in both.
      if (Platform::SceneObject* cell = SpecificCellStages.Get()) cell->SetActive(false);
      SetEnvironment(false, true);
      if (Yewfield::GrinderStageData* grinder = GrinderStageData.Get())
        grinder->ActivateStage(ToolsType::None);
      else
        StopAtMissingStage(ToolsType::Grinder, "has no grinder stage to open the level with");
      break;
    case ToolsType::TombChanging:
      OpenOldTombLevel();
      break;
    default:
      Log::Error("LevelController: the level opens with " + std::string(Platform::EnumName(_levelSettings->FirstTool)) +
                 ", which is neither Grinder nor TombChanging; no stage is active");
      if (LevelNotice* notice = LevelNotice::Find(engine()))
        notice->Show("This grave cannot start: it opens with " +
                     std::string(Platform::EnumName(_levelSettings->FirstTool)));
      break;
  }
}

// Instantiates the same skin once for each mount that resolves, so three mounts with one
// unresolved reference give two copies at most.
void LevelController::PlaceSecondarySkins() {
  SDK::SkinsController* skins = SDK::SkinsController::Instance().Get();
  Platform::TemplateRef skin = skins ? skins->GetPlayerSkinPrefab(true) : Platform::TemplateRef();
  if (skin.empty()) {
    SDK::SdkLogger::Info("Secondary skin instantiation failed: no skin found");
    return;
  }
  for (const auto& mount : SecondarySkinsTransforms)
    if (Platform::Transform* at = mount.Get()) skin.Instantiate(at->gameObject());
}

// Creates the old tomb, opens the old-tomb stage, then prepares the content of the Vacuum and
// GrassCutter stages if the level lists them. Without a profile or a prefab name the tomb is left
// out, but the stage is still activated.
void LevelController::OpenOldTombLevel() {
  if (_tombProfile && !_tombProfile->OldPrefabName.empty()) {
    if (Platform::SceneObject* old = Platform::TemplateRef(_tombProfile->OldPrefabName).Instantiate(gameObject())) {
      FitBoxColliderToRenderers(old->AddComponent<Platform::BoxCollider>());
      _oldTombObjectRigidbody = &old->AddComponent<Platform::Rigidbody>();
      // Gravity and collisions do not move a kinematic body, so the tomb stays put until something
      // clears the flag. ResetPositionForOldTomb sets it again.
      _oldTombObjectRigidbody->SetIsKinematic(true);
      old->SetLayer(OLD_TOMB_LAYER);
      old->SetTag(OLD_TOMB_TAG);
      _animatorOldTombObject = old->GetComponent<Platform::Animator>();
      if (Platform::Animator* animator = _animatorOldTombObject.Get()) animator->SetEnabled(true);
      _oldTombObject = old;
      // The world pose is recorded before the stage is activated below, so a reset goes back to
      // the undisturbed place.
      _oldTombObjectDefaultPosition = old->transform().position();
      _oldTombObjectDefaultRotation = old->transform().eulerAngles();
    }
  }
  SetEnvironment(true, false);
  if (ABaseStageData* drag = DragDropOldTombStageData.Get())
    drag->ActivateStage(ToolsType::None);
  else
    StopAtMissingStage(ToolsType::TombChanging, "has no old-tomb stage to open the level with");

  // ProgressData is replaced only if the leaves were created; otherwise the vacuum stage keeps
  // what it already had.
  if (_levelSettings->ContainsTool(ToolsType::Vacuum))
    if (Yewfield::VacuumStageData* vacuum = VacuumStageData.Get(); vacuum && !_levelSettings->LeafsPrefabName.empty())
      if (Platform::SceneObject* leaves = Platform::TemplateRef(_levelSettings->LeafsPrefabName).Instantiate(vacuum->gameObject()))
        vacuum->ProgressData = leaves->GetComponentInChildren<VacuumStageProgressData>(true);
  // Only the number NeedProgress is taken from the created template. If no checker is found in it,
  // the grass stage keeps its own threshold.
  if (_levelSettings->ContainsTool(ToolsType::GrassCutter))
    if (Yewfield::GrassCutStageData* grass = GrassCutStageData.Get();
        grass && !_levelSettings->GrassCutStagePrefabName.empty())
      if (Platform::SceneObject* cut =
              Platform::TemplateRef(_levelSettings->GrassCutStagePrefabName).Instantiate(grass->gameObject()))
        if (auto* checker = cut->GetComponentInChildren<GrassProgressCheckerData>(true))
          grass->SetNeedProgress(checker->NeedProgress);
}

// Callers here pass opposite values: (false, true) for the grinder, (true, false) for the
// old-tomb, vacuum and coffin stages. Stages that do not call it, such as Cleaner, keep what the
// stage before them set. Each part is switched on its own, so one missing object does not block
// the other.
void LevelController::SetEnvironment(bool cellMechanics, bool fog) {
  GameManager* manager = CurrentGameManager();
  SDK::EnvironmentData* env = manager ? manager->EnvironmentData.Get() : nullptr;
  if (!env) return;  // environments off, or none loaded
  if (Platform::SceneObject* cell = env->CellMechanicsEnv.Get()) cell->SetActive(cellMechanics);
  if (Platform::SceneObject* f = env->Fog.Get()) f->SetActive(fog);
}

// Tool order -----------------------------------------------------------------------------------

ToolsType LevelController::NextToolFor(const std::vector<ToolsType>& tools, ToolsType currentTool) {
  auto optional = [&](ToolsType tool, ToolsType otherwise) { return Lists(tools, tool) ? tool : otherwise; };
  // The order of the stages is fixed here; the list only says which optional ones take part, so
  // its own order and duplicates do not matter. Grinder, Cleaner and Engraver come in turn without
  // a look at the list.
  switch (currentTool) {
    case ToolsType::TombChanging:
      // An unlisted Vacuum is skipped by asking what would follow it: TombChanging then gives
      // GrassCutter if that is listed, otherwise Grinder.
      return Lists(tools, ToolsType::Vacuum) ? ToolsType::Vacuum : NextToolFor(tools, ToolsType::Vacuum);
    case ToolsType::Vacuum: return optional(ToolsType::GrassCutter, ToolsType::Grinder);
    case ToolsType::GrassCutter: return ToolsType::Grinder;
    case ToolsType::Grinder: return ToolsType::Cleaner;
    case ToolsType::Cleaner: return ToolsType::Engraver;
    case ToolsType::Engraver:
      // The skipping can pass several stages. With Painter, CoffinDragDrop and Aligner all
      // unlisted, the calls run through each of them and end at GrassFilling if it is listed,
      // otherwise at Finish.
      return Lists(tools, ToolsType::Painter) ? ToolsType::Painter : NextToolFor(tools, ToolsType::Painter);
    case ToolsType::Painter:
      return Lists(tools, ToolsType::CoffinDragDrop) ? ToolsType::CoffinDragDrop
                                                     : NextToolFor(tools, ToolsType::CoffinDragDrop);
    case ToolsType::CoffinDragDrop:
      return Lists(tools, ToolsType::Aligner) ? ToolsType::Aligner : NextToolFor(tools, ToolsType::Aligner);
    case ToolsType::Aligner: return optional(ToolsType::GrassFilling, ToolsType::Finish);
    case ToolsType::GrassFilling: return ToolsType::Finish;
    // Finish and None have no successor and throw; StageComplete catches this.
    default: throw std::logic_error(UNDEFINED_LEVEL_STATE);
  }
}

// Without settings the optional stages count as unlisted, so Vacuum still gives Grinder and
// Aligner gives Finish.
ToolsType LevelController::GetNextTool(ToolsType currentTool) const {
  static const std::vector<ToolsType> none;
  return NextToolFor(_levelSettings ? _levelSettings->ToolsOnLevel : none, currentTool);
}

// Stage completion -----------------------------------------------------------------------------

void LevelController::StageComplete(ToolsType tool) {
  GameManager* manager = CurrentGameManager();
  if (SDK::PlayerController* player = manager ? manager->CurrentPlayerController.Get() : nullptr)
    player->IncreaseProgress();
  // The default wait before the next stage; the text and coffin branches below replace it.
  float delay = STAGE_DELAY;
  if (GraveyardToolSetController* tools = GraveyardToolSetController::Instance().Get()) tools->DeactivateCurrentTool();
  // The finished stage's hints go with its tool; the next stage shows its own.
  if (GameGUI* gui = GameGUI::Instance().Get()) {
    gui->MoveTutorHide();
    gui->HoldTutorHide();
  }
  ToolsType next;
  try {
    // A tool without a successor ends the call here. The progress point has been counted and the
    // tool and hints are put away by then, but _lastTool keeps its earlier value and no stage
    // follows.
    next = GetNextTool(tool);
  } catch (const std::logic_error& error) {
    Log::Error(std::string("LevelController.StageComplete(") + std::string(Platform::EnumName(tool)) +
               "): " + error.what());
    return;
  }
  // LevelCompleteRoutine chooses the finish variant from this, so it has to be set before Finish
  // can be activated.
  _lastTool = tool;
  // The capture is by reference, so the new delay reaches StartNextTool at the end of the method.
  // The delay changes even when there is no plate to write on.
  auto writeText = [&] {
    delay = TEXT_DELAY;
    if (Yewfield::TombPlateData* plate = _tombPlateData.Get(); plate && _levels) plate->ShowText(*_levels);
  };
  switch (tool) {
    case ToolsType::Engraver:
      if (next == ToolsType::Finish) writeText();
      break;
    case ToolsType::Painter:
      // With CoffinDragDrop next the text has to be written now, because ActivateNextStage hides
      // the plate for that stage.
      if (next == ToolsType::CoffinDragDrop || next == ToolsType::Finish) writeText();
      break;
    case ToolsType::Vacuum:
      DestroyStageObject(VacuumStageData.Get());
      // GoThroughFade starts the grinder itself; returning here keeps the StartNextTool call at
      // the end from starting it a second time.
      if (next == ToolsType::Grinder) return GoThroughFade(next, delay);
      break;
    case ToolsType::GrassCutter:
      DestroyStageObject(GrassCutStageData.Get());
      if (next == ToolsType::Grinder) return GoThroughFade(next, delay);
      break;
    case ToolsType::TombChanging:
      if (next == ToolsType::Grinder) return GoThroughFade(next, delay);
      break;
    case ToolsType::Aligner: DestroyStageObject(AlignerStageData.Get()); break;
    case ToolsType::GrassFilling: DestroyStageObject(GrassFillStageData.Get()); break;
    case ToolsType::CoffinDragDrop:
      // The stage object is kept for COFFIN_DELAY before it goes. If Finish is next, the wait
      // before the level completes has the same length.
      DestroyStageObject(DragDropCoffinStageData.Get(), COFFIN_DELAY);
      if (next == ToolsType::Finish) {
        delay = COFFIN_DELAY;
        // The filling is created only when the coffin was the last stage, and only if the level
        // names a prefab for it.
        if (Platform::SceneObject* cell = SpecificCellStages.Get();
            cell && _levelSettings && !_levelSettings->GraveFillingPrefabName.empty())
          Platform::TemplateRef(_levelSettings->GraveFillingPrefabName).Instantiate(*cell);
      }
      break;
    default: break;
  }
  StartNextTool(next, delay);
}

// Destroys the object that carries the stage, not just the component. A null stage is ignored, so
// callers can pass the result of Get() directly.
void LevelController::DestroyStageObject(ABaseStageData* stage, double delay) {
  if (stage) engine().Destroy(stage->gameObject(), delay);
}

// The wait runs in a task, so the caller returns before the next stage is active.
void LevelController::StartNextTool(ToolsType next, float delay) { StartTask(RunNextTool(next, delay)); }

// Starts the next tool once the full-screen fade reports that it is shown. The delay is counted
// from that moment, so it adds to the time the fade needs to appear.
void LevelController::GoThroughFade(ToolsType next, float delay) {
  SDK::FullScreenController* fade = SDK::FullScreenController::Instance().Get();
  if (!fade) {
    Log::Warning("LevelController: there is no full-screen fade; the grinder starts without it");
    return StartNextTool(next, delay);
  }
  // Added before Show, so that a fade that reports at once is not missed. One-shot matters because
  // the fade can be shown again later, which must not start this tool anew.
  fade->FullScreenOnShown.AddOneShotListener(*this, [this, next, delay] {
    StartNextTool(next, delay);
    // Hide does not wait for the stage: StartNextTool only starts the task, and its delay runs on
    // while the fade is told to go.
    if (SDK::FullScreenController* f = SDK::FullScreenController::Instance().Get()) f->Hide();
  });
  fade->Show();
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the wait.
Platform::Task LevelController::RunNextTool(ToolsType tool, float delay) {
  co_await Platform::WaitSeconds(delay);
  ActivateNextStage(tool);
}

// The level cannot go on: the log names the object, the player reads which stage it stopped at.
void LevelController::StopAtMissingStage(ToolsType tool, const std::string& what) {
  Log::Error("LevelController: " + gameObject().Path() + " " + what);
  if (LevelNotice* notice = LevelNotice::Find(engine()))
    notice->Show("The " + std::string(Platform::EnumName(tool)) + " stage of this grave is not ready yet");
}

void LevelController::ActivateNextStage(ToolsType tool) {
  // Each case prepares the surroundings first and then calls this, so a stage is activated with
  // its environment already switched.
  auto activate = [&](ABaseStageData* stage) {
    if (stage)
      stage->ActivateStage(tool);
    else
      StopAtMissingStage(tool, "has no " + std::string(Platform::EnumName(tool)) + " stage; the level stops here");
  };
  switch (tool) {
    case ToolsType::Grinder:
      SetEnvironment(false, true);
      if (Platform::SceneObject* cell = SpecificCellStages.Get()) cell->SetActive(false);
      activate(GrinderStageData.Get());
      break;
    case ToolsType::Vacuum:
      SetEnvironment(true, false);
      activate(VacuumStageData.Get());
      break;
    case ToolsType::CoffinDragDrop:
      if (Yewfield::TombPlateData* plate = _tombPlateData.Get()) plate->gameObject().SetActive(false);
      // The grinder stage comes earlier in the order and switched this object off, so the coffin
      // stage has to switch it on again.
      if (Platform::SceneObject* cell = SpecificCellStages.Get()) cell->SetActive(true);
      SetEnvironment(true, false);
      activate(DragDropCoffinStageData.Get());
      break;
    case ToolsType::Cleaner: activate(CleanerStageData.Get()); break;
    case ToolsType::Engraver: activate(EngraverStageData.Get()); break;
    case ToolsType::Painter: activate(PainterStageData.Get()); break;
    case ToolsType::Aligner: activate(AlignerStageData.Get()); break;
    case ToolsType::GrassCutter: activate(GrassCutStageData.Get()); break;
    case ToolsType::GrassFilling: activate(GrassFillStageData.Get()); break;
    case ToolsType::Finish: LevelComplete(); break;
    // TombChanging has no case because NextToolFor never returns it; Start opens that stage.
    default: break;
  }
}

// The tomb -------------------------------------------------------------------------------------

Yewfield::TombPlateData* LevelController::InitializeTomb() {
  if (!_tombProfile) {
    Log::Error("LevelController.InitializeTomb: the grave has no tomb profile");
    return nullptr;
  }
  Platform::SceneObject* plate = Platform::TemplateRef(_tombProfile->NewPrefabName).Instantiate(gameObject());
  // The plate text, the hiding for the coffin stage and the final drop all work on this reference,
  // so the tomb has to be initialized before them. Each of them tests it for null.
  _tombPlateData = plate ? plate->GetComponent<Yewfield::TombPlateData>() : nullptr;
  if (plate && !_tombPlateData.Get())
    Log::Error("LevelController.InitializeTomb: \"" + _tombProfile->NewPrefabName + "\" has no TombPlateData");
  return _tombPlateData.Get();
}

// Returns the old tomb to the pose that OpenOldTombLevel recorded, and does nothing if there is no
// old tomb. The body is made kinematic before it is moved, so that physics does not carry it on
// from the restored place.
void LevelController::ResetPositionForOldTomb() {
  Platform::SceneObject* old = _oldTombObject.Get();
  if (!old) return;
  if (Platform::Rigidbody* body = _oldTombObjectRigidbody.Get()) body->SetIsKinematic(true);
  old->transform().SetPosition(_oldTombObjectDefaultPosition);
  old->transform().SetEulerAngles(_oldTombObjectDefaultRotation);
}

void LevelController::CheckWin() {
  GameManager* manager = CurrentGameManager();
  SDK::PlayerController* player = manager ? manager->CurrentPlayerController.Get() : nullptr;
  // More points than needed also count: with 6 needed, 5 do nothing and 6 or 7 complete the level.
  // A player was found through the manager, so manager is not null here.
  if (player && player->CurrentProgressionPoints >= NeededProgression) manager->LevelCompleted(false, false);
}

// Level complete -------------------------------------------------------------------------------

LevelController::FinishVariant LevelController::VariantAfter(ToolsType lastTool) {
  // The variant decides the wait, the kind of coin hand and the finish reaction. TombChanging,
  // Vacuum and GrassCutter give None, since NextToolFor never puts Finish right after them.
  switch (lastTool) {
    case ToolsType::Grinder:
    case ToolsType::Cleaner:
    case ToolsType::Engraver:
    case ToolsType::Painter: return FinishVariant::AfterPainter;
    case ToolsType::Aligner:
    case ToolsType::CoffinDragDrop: return FinishVariant::AfterCoffinDragDrop;
    case ToolsType::GrassFilling: return FinishVariant::AfterGrassFilling;
    default: return FinishVariant::None;
  }
}

void LevelController::LevelComplete() { StartTask(LevelCompleteRoutine()); }

// Waits as long as the variant asks for, then drops the plate. With None the routine ends before
// the drop, so neither the tap nor the grid follows.
Platform::Task LevelController::LevelCompleteRoutine() {
  // The grid is set up before DropPlate asks the graveyard for the tomb's cell.
  if (GraveyardManager* graveyard = GraveyardManager::Instance().Get()) graveyard->InitializeGrid();
  const FinishVariant variant = VariantAfter(_lastTool);
  switch (variant) {
    case FinishVariant::AfterPainter:
      co_await Platform::WaitSeconds(1.0);
      if (GameManager* manager = CurrentGameManager()) manager->DeactivateCams(0);
      break;
    case FinishVariant::AfterCoffinDragDrop: co_await Platform::WaitSeconds(1.0); break;
    case FinishVariant::AfterGrassFilling: co_await Platform::WaitSeconds(0.5); break;
    case FinishVariant::None: co_return;
  }
  // Kept for GoToGridView. When there is no next grave this stays empty, and the grid is not
  // opened.
  if (const LevelSettingsProfileEntity* next = _levels ? _levels->GetNextLevelSettings() : nullptr) _nextSettings = *next;
  DropPlate(variant);
}

// Moves the mesh of the plate rather than the plate's own object. The mesh goes under its grid
// cell if there is one, is lifted above its slot and falls back by tween; PlateLanded takes over
// at the end.
void LevelController::DropPlate(FinishVariant variant) {
  Yewfield::TombPlateData* plate = _tombPlateData.Get();
  Platform::MeshRenderer* mesh = plate ? plate->MainMeshRenderer.Get() : nullptr;
  if (!mesh) {
    Log::Error("LevelController: the level ends without a tomb plate mesh (TombPlateData.MainMeshRenderer) to drop");
    // The landing is still carried out, with the controller's own transform as parent, so the
    // player gets the tap and the coins without a plate.
    return PlateLanded(variant, &transform());
  }
  // The plate drops into its cell of the grid; without a graveyard, into the place it stands in.
  Platform::Transform& plateTransform = mesh->transform();
  Platform::Transform* tombParent = plateTransform.parent() ? plateTransform.parent() : &transform();
  // A local position under the parent chosen below: where the mesh stands now, unless the grid
  // supplies TombPositionInSlot.
  glm::vec3 slot = plateTransform.localPosition();
  GraveyardManager* graveyard = GraveyardManager::Instance().Get();
  if (Platform::Transform* cell = graveyard && _levelSettings ? graveyard->SetupTomb(*_levelSettings) : nullptr) {
    tombParent = cell;
    plateTransform.SetParent(cell);
    if (GraveyardController* grid = graveyard->GraveyardController.Get()) slot = grid->TombPositionInSlot;
  }
  // Applied at once, so the plate already hangs above its slot during DROP_DELAY. With slot.y 0.5
  // and a drop height of 2 it would start at 2.5 and fall to 0.5; x and z are final from the
  // start.
  plateTransform.SetLocalPosition(slot + glm::vec3(0.0f, DROP_HEIGHT, 0.0f));
  // The tween ends long after this call, so the parent is held by Ref and resolved on landing.
  Platform::Ref<Platform::Transform> parentRef(tombParent);
  Platform::Tweens::LocalMoveY(plateTransform, slot.y, DROP_DURATION)
      .SetDelay(DROP_DELAY)
      .OnComplete(*this, [this, variant, parentRef] { PlateLanded(variant, parentRef.Get()); });
}

// Plays the impact, spawns the coin hand and flowers, and puts up the full-screen tap area whose
// callback runs the reaction of the variant. The effect controllers are optional, but without a
// GameGUI there is nothing to tap and the sequence stops here.
void LevelController::PlateLanded(FinishVariant variant, Platform::Transform* tombParent) {
  if (auto* impulse = SDK::ImpulseShakeCameraController::Instance().Get()) impulse->GenerateImpulse(FINISH_IMPULSE);
  if (auto* vibration = SDK::VibrationController::Instance().Get()) vibration->Vibrate(SDK::HapticType::HeavyImpact);
  // A null parent, for example a cell that went away during the drop, is replaced by the
  // controller's own object.
  Platform::SceneObject* parentObject = tombParent ? &tombParent->gameObject() : &gameObject();
  const glm::vec3 at = parentObject->transform().position();
  // Stays empty without a particle controller; FinishReaction accepts a null hand.
  Platform::Ref<Platform::SceneObject> hand;
  if (auto* particles = SDK::ParticleController::Instance().Get()) {
    if (Yewfield::TombPlateData* plate = _tombPlateData.Get())
      if (Platform::MeshRenderer* mesh = plate->MainMeshRenderer.Get())
        particles->SpawnPuffFX(&mesh->gameObject(), mesh->transform().position());
    hand = variant == FinishVariant::AfterCoffinDragDrop ? particles->SpawnCoinHand2(parentObject, at)
                                                         : particles->SpawnCoinHand(parentObject, at);
    particles->SpawnFlowers(parentObject, at);
  }
  GameGUI* gui = GameGUI::Instance().Get();
  if (!gui) {
    Log::Error("LevelController: there is no GameGUI for the finishing tap");
    return;
  }
  // The tap can come at a much later time, so hand and parent are captured as Refs and looked up
  // only then.
  Platform::Ref<Platform::Transform> parentRef(tombParent);
  gui->FullScreenClickableShow(
      *this,
      [this, variant, hand, parentRef] {
        switch (variant) {
          case FinishVariant::AfterPainter: OnFinishAfterPainter(hand.Get(), parentRef.Get()); break;
          case FinishVariant::AfterCoffinDragDrop: OnFinishAfterCoffinDragDrop(hand.Get(), parentRef.Get()); break;
          case FinishVariant::AfterGrassFilling: OnFinishAfterGrassFilling(hand.Get(), parentRef.Get()); break;
          case FinishVariant::None: break;
        }
      },
      false);
}

// This and the next two methods differ only in the guard and the name used in the log, so a
// repeated call is reported under its own variant.
void LevelController::OnFinishAfterPainter(Platform::SceneObject* hand, Platform::Transform* tombParent) {
  FinishReaction(_callOnceOnFinishAfterPainter, "OnFinishAfterPainter", hand, tombParent);
}
void LevelController::OnFinishAfterCoffinDragDrop(Platform::SceneObject* hand, Platform::Transform* tombParent) {
  FinishReaction(_callOnceOnFinishAfterCoffinDragDrop, "OnFinishAfterCoffinDragDrop", hand, tombParent);
}
void LevelController::OnFinishAfterGrassFilling(Platform::SceneObject* hand, Platform::Transform* tombParent) {
  FinishReaction(_callOnceOnFinishAfterGrassFilling, "OnFinishAfterGrassFilling", hand, tombParent);
}

// The shared end of the finish variants: it hides the tap area, notifies the hand, gives the coins
// with their effects and shows the teaser, which leads on to GoToGridView. The guard is a
// reference to the caller's member, so setting it here blocks that variant's next call.
void LevelController::FinishReaction(bool& guard, const char* name, Platform::SceneObject* hand,
                                     Platform::Transform* tombParent) {
  if (guard) {
    Log::Error(std::string(name) + " WAS INVOKED");
    return;
  }
  // Set before the steps below, so that a call they might cause is refused as well.
  guard = true;
  if (GameGUI* gui = GameGUI::Instance().Get()) gui->FullScreenClickableHide();
  if (hand) hand->SendMessage("ClickToObject");
  Platform::SceneObject* parentObject = tombParent ? &tombParent->gameObject() : &gameObject();
  const glm::vec3 at = parentObject->transform().position();
  GameManager* manager = CurrentGameManager();
  // The coins start from the hand if it still exists, otherwise from the parent's position.
  if (manager) manager->IncreaseCoinsCollectingEffect(FINISH_COINS, hand ? hand->transform().position() : at);
  if (auto* particles = SDK::ParticleController::Instance().Get()) particles->SpawnCoinIncrease(parentObject, at);
  if (auto* vibration = SDK::VibrationController::Instance().Get()) vibration->Vibrate(SDK::HapticType::HeavyImpact);
  // The teaser needs all three; without them the grid is opened directly instead of leaving the
  // player at the finished grave.
  if (!_levels || !_levelSettings || !manager) return GoToGridView();
  // The callback holds a Ref because the controller may be destroyed while the teaser is showing;
  // the grid switch is then dropped.
  ShowNextToolTeaser(*_levels, *_levelSettings, manager->CurrentLevel, [self = Platform::Ref<LevelController>(this)] {
    if (LevelController* controller = self.Get()) controller->GoToGridView();
  });
}

// Gives 0 when the settings are missing or no teaser is chosen, so a caller cannot tell these
// cases from a teaser that starts at zero.
int LevelController::TeaserPreviousPercent(int currentLevel) const {
  if (!_levels || !_levelSettings) return 0;
  const std::optional<NextToolTeaser> teaser = ChooseNextToolTeaser(*_levels, *_levelSettings, currentLevel);
  return teaser ? teaser->PreviousPercent : 0;
}

void LevelController::GoToGridView() {
  if (_callOnce) {
    Log::Error("GoToGridView WAS INVOKED");
    return;
  }
  // Set before the checks below, so an attempt that ends in the warning counts too and a later
  // call is refused.
  _callOnce = true;
  GraveyardManager* graveyard = GraveyardManager::Instance().Get();
  if (!graveyard || !_nextSettings) {
    Log::Warning("LevelController.GoToGridView: there is no graveyard manager or no next grave; the grid cannot show");
    return;
  }
  // A local copy that each callback captures by value. The callbacks do not use this controller
  // and look the managers up again, so they still work if the level object is gone when they run.
  const LevelSettingsProfileEntity next = *_nextSettings;
  graveyard->ActivateGridView(
      GameMode::Grid,
      [next] {
        GameManager* manager = CurrentGameManager();
        // The blend style is changed before the cameras are told to move, so it is already in
        // force for that move.
        if (Platform::CameraBrain* brain = manager ? manager->CameraBrain.Get() : nullptr)
          brain->DefaultBlend.Style = Platform::BlendStyle::Cut;
        if (GraveyardManager* g = GraveyardManager::Instance().Get()) g->MoveGridCamsToNextLevelCell(next, GRID_PAN_SECONDS);
      },
      [next] {
        if (GraveyardManager* g = GraveyardManager::Instance().Get()) g->SpawnBuyCellDelayed(next);
      },
      GRID_VIEW_DELAY);
}

// Templates and calls by name use these strings, so a string must stay as it is when its member is
// renamed.
YEWFIELD_REGISTER_COMPONENT(LevelController) {
  using L = LevelController;
  type.Field("GraphicsPreset", &L::GraphicsPreset);
  type.Field("NeededProgression", &L::NeededProgression, Platform::FieldBounds::AtLeast(0));
  type.Field("SecondarySkinsTransforms", &L::SecondarySkinsTransforms);
  type.Field("DragDropOldTombStageData", &L::DragDropOldTombStageData);
  type.Field("VacuumStageData", &L::VacuumStageData);
  type.Field("DragDropCoffinStageData", &L::DragDropCoffinStageData);
  type.Field("AlignerStageData", &L::AlignerStageData);
  type.Field("GrassFillStageData", &L::GrassFillStageData);
  type.Field("GrassCutStageData", &L::GrassCutStageData);
  type.Field("GrinderStageData", &L::GrinderStageData);
  type.Field("CleanerStageData", &L::CleanerStageData);
  type.Field("EngraverStageData", &L::EngraverStageData);
  type.Field("PainterStageData", &L::PainterStageData);
  type.Field("EnvironmentPrefab", &L::EnvironmentPrefab);
  type.Field("SpecificCellStages", &L::SpecificCellStages);
  type.Field("GreenPlane", &L::GreenPlane);
  type.Field("LevelSettingsProfile", &L::LevelSettingsProfile);
  type.Method("LevelComplete", &L::LevelComplete);
  type.Method("ResetPositionForOldTomb", &L::ResetPositionForOldTomb);
  type.Method("CheckWin", &L::CheckWin);
}

}  // namespace Brightwick::Casual::Yewfield

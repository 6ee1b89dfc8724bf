/*
 * Implements the stages that need little logic of their own: cleaning, engraving, painting,
 * aligning, vacuuming and grass cutting. Each activation brings in the camera and whatever content
 * the level's settings name, then equips the tool, which the painter puts off until Next is
 * pressed. Completion ends in the base's Complete, reached through a progress check, a piece count
 * or a ForceComplete call. Missing content is logged and the stage still activates, so a forced
 * completion stays possible. Flags such as _enabled and _wasFinished keep early or repeated calls
 * from completing some of these stages.
 */
#include "level/stages/simple_stages.h"

#include "core/game_manager.h"
#include "graveyard/graveyard_manager.h"
#include "input/active_zone.h"
#include "level/level_controller.h"
#include "platform/log.h"
#include "platform/resources/template_ref.h"
#include "platform/type_registry.h"
#include "tools/pattern/pattern_controller.h"
#include "ui/game_gui.h"
#include "ui/hint_texts.h"

namespace Brightwick::Casual::Yewfield {

namespace {
// Moves an object far up out of view and hides it: what a finished mask or pattern does.
void LiftAndHide(Platform::Transform* mask, float lift) {
  // Null is expected here: a stage whose mask or pattern could not be created still finishes
  // through this call.
  if (!mask) return;
  mask->SetPosition(mask->position() + glm::vec3(0.0f, lift, 0.0f));
  mask->gameObject().SetActive(false);
}

// Stops the stencil following the finger; it stays where it is.
void StopPatternFollower(Platform::Transform* stencil) {
  if (!stencil) return;
  // Only the follower component is switched off; the stencil object stays active and visible.
  if (PatternController* follower = stencil->gameObject().GetComponentInChildren<PatternController>(true))
    follower->SetEnabled(false);
}

// The graveyard manager and the level's entry the content is picked by, or null with one error
// naming what is missing and what the stage goes without.
GraveyardManager* ContentSource(const Platform::Component& stage, LevelController* controller,
                                const LevelSettingsProfileEntity*& settings, const std::string& content) {
  // Written even when the function goes on to return null, so callers may use settings only after
  // a non-null result.
  settings = controller ? controller->LevelSettings() : nullptr;
  GraveyardManager* graveyard = GraveyardManager::Instance().Get();
  std::string missing;
  // The manager is checked first, and only the first thing missing is named, which keeps it to one
  // error per call.
  if (!graveyard) missing = "there is no GraveyardManager in the scene";
  else if (!settings) missing = "the level has no entry in its level list";
  if (missing.empty()) return graveyard;
  Platform::Log::Error(stage.gameObject().Path() + ": " + missing + ", so the stage has no " + content);
  return nullptr;
}
}  // namespace

// Cleaner --------------------------------------------------------------------------------------

void CleanerStageData::ActivateStage(ToolsType previousTool) {
  (void)previousTool;  // never an opening stage
  ActivateCam();
  ActivateStageTool();
  RaiseActivation();
}

bool CleanerStageData::IncrementProgress() {
  LevelController* controller = Controller();
  TombPlateData* plate = controller ? controller->TombPlateData() : nullptr;
  // The plate judges whether it is clean, so the stage keeps no count. Without a plate this path
  // never completes, but ForceComplete still does.
  if (!plate || !plate->IsClean()) return false;
  ForceComplete();
  return true;
}

void CleanerStageData::ForceComplete() {
  if (_wasFinished) return;
  // Set before the calls below, so a call that comes back here while they run returns at once.
  _wasFinished = true;
  LevelController* controller = Controller();
  // Also runs when progress led here, so the plate goes through ForceClean on both paths to
  // completion.
  if (TombPlateData* plate = controller ? controller->TombPlateData() : nullptr) plate->ForceClean();
  Complete();
}

// Engraver -------------------------------------------------------------------------------------

void EngraverStageData::ActivateStage(ToolsType previousTool) {
  (void)previousTool;
  ActivateCam();
  // The stub goes before the level's real mask is created in its place.
  DestroyStubMask();
  const LevelSettingsProfileEntity* settings = nullptr;
  if (GraveyardManager* graveyard = ContentSource(*this, Controller(), settings, "face mask and no face to engrave")) {
    const std::string which = std::string(Platform::EnumName(settings->FaceMask));
    const Platform::TemplateRef mask = graveyard->GetFaceMask(settings->FaceMask);
    // An empty reference is not instantiated, and EngravePattern then keeps the value it had from
    // the template.
    if (Platform::SceneObject* instance = mask.empty() ? nullptr : mask.Instantiate(gameObject()))
      EngravePattern = &instance->transform();
    // The engraving mask is fixed from the start, unlike the painter's pattern, which the player
    // may move until Next.
    StopPatternFollower(EngravePattern.Get());
    TombPlateData* plate = Controller() ? Controller()->TombPlateData() : nullptr;
    Platform::SceneObject* paint = plate ? plate->Paint.Get() : nullptr;
    // Picked by the same FaceMask value as the mask above, so the face under the tool matches the
    // stencil over it. It becomes a child of the plate's Paint object.
    const Platform::TemplateRef face = graveyard->GetFace(settings->FaceMask);
    if (!paint) {
      Platform::Log::Error(gameObject().Path() + ": the level has no tomb plate with a Paint object to lay the face " +
                           which + " on; the engraving cannot complete by progress");
    } else if (Platform::SceneObject* instance = face.empty() ? nullptr : face.Instantiate(*paint)) {
      // This component is the source for GetPercent and IsComplete; while it is null they give 0
      // and false.
      EngraverFaceData = instance->GetComponentInChildren<Yewfield::EngraverFaceData>(true);
      if (!EngraverFaceData)
        Platform::Log::Error(gameObject().Path() + ": the face \"" + face.path() +
                             "\" carries no EngraverFaceData; the engraving cannot complete by progress");
    }
  }
  // Reached whether or not the mask and face were found, so the tool, the event and the touch zone
  // do not depend on the content.
  ActivateStageTool();
  RaiseActivation();
  ShowTouchZone(true);
}

bool EngraverStageData::IncrementProgress() {
  if (!IsComplete()) return false;
  ForceComplete();
  return true;
}

float EngraverStageData::GetPercent() const {
  Yewfield::EngraverFaceData* face = EngraverFaceData.Get();
  return face ? face->GetPercent() : 0.0f;
}

bool EngraverStageData::IsComplete() const {
  Yewfield::EngraverFaceData* face = EngraverFaceData.Get();
  return face && face->IsComplete();
}

void EngraverStageData::ForceComplete() {
  if (_wasFinished) return;
  _wasFinished = true;
  // Undoes the ShowTouchZone(true) made at the end of activation.
  ShowTouchZone(false);
  LiftAndHide(EngravePattern.Get(), kHideLift);
  Complete();
}

void EngraverStageData::DestroyStubMask() {
  // Does nothing when no stub is set. It is also registered by name, so it can be called apart
  // from activation.
  if (Platform::SceneObject* stub = StubMask.Get()) engine().Destroy(*stub);
}

// Painter --------------------------------------------------------------------------------------

void PainterStageData::ActivateStage(ToolsType previousTool) {
  (void)previousTool;
  LevelController* controller = Controller();
  // Paint can land only on an enabled texture, so it is switched on well before the tool arrives.
  if (TombPlateData* plate = controller ? controller->TombPlateData() : nullptr)
    if (Platform::PaintableTexture* paintable = plate->Paintable.Get()) paintable->SetEnabled(true);
  ActivateCam();
  InstantiatePaintPatternPrefab();
  if (GameGUI* gui = GameGUI::Instance().Get()) {
    gui->MoveTutorShow(HintTexts::MOVE_THE_PATTERN, kHintDelay);
    // The stage passes itself along with the delayed show; ForceComplete passes it again to
    // NextHide, for the case where the button has not been used yet.
    gui->NextBtnGOShowDelayed(*this, [this] { OnNextPressed(); }, kNextDelay);
  } else {
    Platform::Log::Error("PainterStageData: there is no GameGUI for the hint and the Next button of " +
                         gameObject().Path());
  }
  // Here the event comes before the tool: at this point the player is only placing the pattern,
  // and OnNextPressed equips the tool.
  RaiseActivation();
}

void PainterStageData::OnNextPressed() {
  if (GameGUI* gui = GameGUI::Instance().Get()) gui->NextHide();
  _nextPressed = true;
  // The pattern is frozen before the tool is equipped; otherwise it would go on following the
  // finger while the player paints.
  StopPatternFollower(PaintPattern.Get());
  ActivateStageTool();
}

void PainterStageData::InstantiatePaintPatternPrefab() {
  const LevelSettingsProfileEntity* settings = nullptr;
  if (GraveyardManager* graveyard = ContentSource(*this, Controller(), settings, "pattern to paint through")) {
    const Platform::TemplateRef pattern = graveyard->GetPatternMask(settings->PatternMask);
    if (Platform::SceneObject* instance = pattern.empty() ? nullptr : pattern.Instantiate(gameObject())) {
      PaintPattern = &instance->transform();
      // Lowered relative to where the template placed it, so the template's own height still
      // counts.
      PaintPattern->SetPosition(PaintPattern->position() - glm::vec3(0.0f, kPatternLowering, 0.0f));
    }
  }
  // Shown even when no pattern could be created.
  ShowTouchZone(true);
}

void PainterStageData::ForceComplete() {
  if (GameGUI* gui = GameGUI::Instance().Get()) gui->NextHide(*this);  // completed before Next was pressed
  ShowTouchZone(false);
  LiftAndHide(PaintPattern.Get(), kHideLift);
  Complete();
}

// Vacuum and aligner ---------------------------------------------------------------------------

void ProgressStageData::ActivateWithTool(ToolsType previousTool) {
  ActivateCam();
  // Shared by the stages that measure progress through ProgressData. On an opening stage the steps
  // wait for the fade, while the camera is already in place.
  ActivateBehindOpeningFade(previousTool, [this] {
    ActivateStageTool();
    RaiseActivation();
    // Set last: until these steps have run, ForceComplete returns without completing the stage.
    _enabled = true;
  });
}

bool ProgressStageData::IsComplete() const {
  const VacuumStageProgressData* progress = ProgressData.Get();
  // Without progress data the answer is false, so only ForceComplete can end the stage.
  return progress && progress->IsComplete();
}

bool ProgressStageData::CheckMinimalPercent(float percentForShowNext) const {
  const VacuumStageProgressData* progress = ProgressData.Get();
  // The threshold comes from the caller and the progress data does the comparison; no data counts
  // as not reached.
  return progress && progress->CheckMinimalPercent(percentForShowNext);
}

void ProgressStageData::ForceComplete() {
  // The first flag rejects calls made before activation has finished, the second any call after
  // completion.
  if (!_enabled || _wasFinished) return;
  _enabled = false;
  _wasFinished = true;
  Complete();
}

void AlignerStageData::ActivateStage(ToolsType previousTool) {
  LevelController* controller = Controller();
  const LevelSettingsProfileEntity* settings = controller ? controller->LevelSettings() : nullptr;
  // With no settings or an empty name, ProgressData keeps what the template assigned, and that may
  // be enough.
  if (settings && !settings->GraveFillingPrefabName.empty()) {
    // The search result is stored even when it is null, so a filling without the component
    // replaces the template's value and leads to the error below.
    if (Platform::SceneObject* filling = Platform::TemplateRef(settings->GraveFillingPrefabName).Instantiate(gameObject()))
      ProgressData = filling->GetComponentInChildren<VacuumStageProgressData>(true);
  }
  if (!ProgressData.Get())
    Platform::Log::Error("AlignerStageData: the grave filling \"" + (settings ? settings->GraveFillingPrefabName : "") +
                         "\" gives no VacuumStageProgressData; the aligner completes only when its tool forces it");
  // Called after the filling is in place, so ProgressData is settled before the tool is equipped.
  ActivateWithTool(previousTool);
}

// Grass cut ------------------------------------------------------------------------------------

void GrassCutStageData::ActivateStage(ToolsType previousTool) {
  ActivateCam();
  ActivateBehindOpeningFade(previousTool, [this] {
    ActivateStageTool();
    RaiseActivation();
    _enabled = true;
  });
}

bool GrassCutStageData::IncrementProgress() {
  // Pieces cut before the activation steps have run, or after completion, are not counted.
  if (!_enabled) return false;
  _count += 1;
  // Compared for equality after the increment: with a need of 40, calls 1 to 39 return false and
  // the 40th completes. The need therefore has to be at least 1.
  if (_count != _needProgress) return false;
  // Cleared before Complete, so a further cut reported during completion is ignored and true is
  // returned only once.
  _enabled = false;
  Complete();
  return true;
}

YEWFIELD_REGISTER_COMPONENT_BASED(CleanerStageData, ABaseStageData) {
  type.Method("ForceComplete", &CleanerStageData::ForceComplete);
}
YEWFIELD_REGISTER_COMPONENT_BASED(EngraverStageData, ABaseStageData) {
  type.Field("EngravePattern", &EngraverStageData::EngravePattern);
  type.Field("StubMask", &EngraverStageData::StubMask);
  type.Method("ForceComplete", &EngraverStageData::ForceComplete);
  type.Method("DestroyStubMask", &EngraverStageData::DestroyStubMask);
}
YEWFIELD_REGISTER_COMPONENT_BASED(PainterStageData, ABaseStageData) {
  type.Field("PaintPattern", &PainterStageData::PaintPattern);
  type.Method("ForceComplete", &PainterStageData::ForceComplete);
}
YEWFIELD_REGISTER_COMPONENT_BASED(ProgressStageData, ABaseStageData) {
  type.Field("ProgressData", &ProgressStageData::ProgressData);
  type.Method("ForceComplete", &ProgressStageData::ForceComplete);
}
// Registered over ProgressStageData, whose entry above already holds ProgressData and
// ForceComplete, so the body has nothing to add.
YEWFIELD_REGISTER_COMPONENT_BASED(AlignerStageData, ProgressStageData) {}
YEWFIELD_REGISTER_COMPONENT_BASED(VacuumStageData, ProgressStageData) {}
YEWFIELD_REGISTER_COMPONENT_BASED(GrassCutStageData, ABaseStageData) {}

}  // namespace Brightwick::Casual::Yewfield

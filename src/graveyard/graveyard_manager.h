#pragma once
// GraveyardManager: the scene singleton that switches the game between its three views: the
// level (the grave being restored, with the tool set), the tomb set-up (the restored tomb
// lands in its cell) and the grid (the graveyard from above, where the player taps the next
// cell). Every switch happens behind the black full-screen fade: GameMode becomes Lock, the
// screen fades to black, the views and cameras swap while it is black, it fades back and the
// new mode is recorded. It also holds the level and tomb lists and the face and pattern
// templates the stages use, spawns the buy-cell marker over the next cell and turns its tap
// into the completion of the level.
//
// One finished level, mode by mode: Level -> Lock -> SetupTomb (the tomb drops into its cell)
// -> Lock -> Grid (the rig pans to the next cell behind the fade, the marker appears 1 s
// after the grid shows) -> the tap completes the level -> Lock -> Level (GoToNextLevel).
// Lock lasts from the call to the moment the screen is black. ActivateGridView with Level or
// Lock only locks and fades to black: nothing brings the screen back. The camera cuts at the
// swaps into the set-up view and back to the level (the grid's pre-callback sets the cut for
// the grid itself); back in the level the blend style is EaseInOut again a frame later.
//
// When the finished level is the last entry of the level list, entering the grid rebuilds
// the field (GraveyardController::ResetGrid) after the pre-callback: the decoration it added
// to the next cell goes with the old field, the pan goes on.
//
// List lookups outside their list (faces, masks, patterns, cell ids) are configuration
// errors: logged, nothing done.
//
// Template fields: "GraveyardController" (reference), "GameMode", "LevelSettingsProfile",
// "TombSettingsProfile" (asset paths), "FaceMasks", "Faces", "PatternMasks" (template path
// lists), "GroundCemetaryPref", "NonGrassCemetaryPref". Methods by name: "InitializeGrid",
// "ActivateCommonLevelCamMode", "BuyCell".

#include <cstdint>
#include <functional>
#include <vector>

#include "core/generic_mb_singletone.h"
#include "graveyard/graveyard_controller.h"
#include "level/level_enums.h"
#include "level/level_settings_profile.h"
#include "platform/camera/camera_brain.h"
#include "platform/field_codec.h"
#include "platform/object.h"
#include "platform/resources/assets.h"
#include "platform/resources/template_ref.h"
#include "platform/scene_object.h"
#include "platform/task.h"
#include "platform/transform.h"

namespace Brightwick::Casual::Yewfield {

// The view showing; Lock while a fade is under way.
enum class GameMode : int32_t { Level = 0, Lock = 1, Grid = 2, SetupTomb = 3 };

class GraveyardManager : public SDK::GenericMBSingletone<GraveyardManager> {
 public:
  static constexpr float BUY_CELL_DELAY = 1.0f;  // the marker appears this long after the grid shows

  Platform::Ref<Yewfield::GraveyardController> GraveyardController;  // the grid; editor-set
  Yewfield::GameMode GameMode = Yewfield::GameMode::Level;
  Platform::AssetRef<Yewfield::LevelSettingsProfile> LevelSettingsProfile{"config/levels/level_settings_profile"};
  Platform::AssetRef<Yewfield::TombSettingsProfile> TombSettingsProfile{"config/levels/tomb_settings_profile"};
  std::vector<Platform::TemplateRef> FaceMasks;     // by FaceMask
  std::vector<Platform::TemplateRef> Faces;         // by FaceMask
  std::vector<Platform::TemplateRef> PatternMasks;  // by PatternMask
  int _currentCellId = 0;                           // cell of the tomb being set up
  Platform::TemplateRef GroundCemetaryPref;         // coffin without aligner
  Platform::TemplateRef NonGrassCemetaryPref;       // coffin and aligner without grass filling

  // The buy-cell marker spawned last, or none.
  Platform::SceneObject* PreviousBuyCellObject() const { return _previousBuyCellObject.Get(); }
  void SetPreviousBuyCellObject(Platform::SceneObject* marker) { _previousBuyCellObject = marker; }

  // The template at that index; an empty one (logged) outside the list.
  Platform::TemplateRef GetFaceMask(FaceMask faceMask) const;
  Platform::TemplateRef GetFace(FaceMask face) const;
  Platform::TemplateRef GetPatternMask(PatternMask patternMask) const;

  // The grid's first derivation (later calls change nothing until a reset).
  void InitializeGrid();
  // Both grid cameras over the cell at once; the cell's transform (null when outside).
  Platform::Transform* MoveGridCamsToCell(int cellId);
  // Decorates the next cell and starts the rig's pan of `delay` seconds; the cell's transform.
  Platform::Transform* MoveGridCamsToNextLevelCell(const LevelSettingsProfileEntity& nextSettings, float delay);
  // The ground of the finished level's cell, then the switch to the set-up view; the cell's
  // transform, which the caller parents the restored tomb to.
  Platform::Transform* SetupTomb(const LevelSettingsProfileEntity& nextSettings);
  // After `delay` seconds (a task of this manager), the immediate form.
  void ActivateGridView(Yewfield::GameMode gameMode, std::function<void()> preCallback,
                        std::function<void()> postCallback, float delay);
  // Lock, then fade to black; Grid and SetupTomb swap the views once it is black.
  void ActivateGridView(Yewfield::GameMode gameMode, std::function<void()> preCallback,
                        std::function<void()> postCallback);
  // Lock, fade to black, back to the level view, and on to the next level.
  void GoToNextLevel(bool coinsMultiplied);
  // The level view at once, without a fade (the grinder stage after another tool).
  void ActivateCommonLevelCamMode();
  // The marker over the next cell, 1 s later (a task of this manager).
  void SpawnBuyCellDelayed(const LevelSettingsProfileEntity& nextSettings);
  // The marker was tapped: the level is won.
  void BuyCell();

  // The list lengths the lookups use (the tests' and the data check's view).
  int CellCount() const;

 private:
  void NextLevel(bool coinsMultiplied);
  void EnterGrid(const std::function<void()>& preCallback, const std::function<void()>& postCallback);
  void EnterSetupTomb(const std::function<void()>& preCallback, const std::function<void()>& postCallback);
  Platform::Task ActivateGridViewLater(Yewfield::GameMode gameMode, std::function<void()> preCallback,
                                       std::function<void()> postCallback, float delay);
  Platform::Task SpawnBuyCellLater(int cellId);
  // The camera cuts to the view being switched to; the brain's blend style is `styleAfter`
  // again from the next frame on.
  void CutToTheNewView(Platform::BlendStyle styleAfter);
  Platform::Task RestoreBlendStyle(Platform::BlendStyle style);
  // Shows or hides the tool set's object, the level root and the grid root together.
  void ShowLevelView(bool level);
  friend struct GraveyardManagerRegistration;

  Platform::Ref<Platform::SceneObject> _previousBuyCellObject;
};

}  // namespace Brightwick::Casual::Yewfield

YEWFIELD_ENUM_NAMES(Brightwick::Casual::Yewfield::GameMode,
                    {{Brightwick::Casual::Yewfield::GameMode::Level, "Level"},
                     {Brightwick::Casual::Yewfield::GameMode::Lock, "Lock"},
                     {Brightwick::Casual::Yewfield::GameMode::Grid, "Grid"},
                     {Brightwick::Casual::Yewfield::GameMode::SetupTomb, "SetupTomb"}});
YEWFIELD_ENUM_NAMES(Brightwick::Casual::Yewfield::CellGround,
                    {{Brightwick::Casual::Yewfield::CellGround::Nothing, "Nothing"},
                     {Brightwick::Casual::Yewfield::CellGround::Ground, "Ground"},
                     {Brightwick::Casual::Yewfield::CellGround::NonGrass, "NonGrass"}});

#pragma once
// LevelController: the component at the root of every level template. It reads the grave's
// settings, prepares the level and drives the grave through its tool stages in one fixed
// order, whatever the order of the level's tool list:
//
//   TombChanging > Vacuum > GrassCutter > Grinder > Cleaner > Engraver > Painter >
//   CoffinDragDrop > Aligner > GrassFilling > Finish
//
// Vacuum, GrassCutter, Painter, CoffinDragDrop, Aligner and GrassFilling are taken only when
// the level lists them; Grinder, Cleaner and Engraver always run once the order reaches them.
//
// Level start (first frame): the grave's settings and tomb profile, NeededProgression = the
// number of listed tools (until then it is what the template stores), the green ground on
// tomb-changing levels, the environment and graphics preset, then the opening stage (Grinder
// or TombChanging; any other first tool leaves the level without a stage, reported).
//
// Each completed stage counts one progression point (the player's IncreaseProgress), then the
// next stage starts after 0.01 s (1 s after the text is written, 2 s after the coffin) or, from
// the cell stages (old tomb, leaves, grass) to the grinder, behind the full-screen fade. After
// the last stage the level-complete sequence drops the restored plate into place, shows the
// coins and flowers and waits for the finishing tap, which gives 15 coins once and then shows
// the next-tool teaser when one is due (ShowNextToolTeaser) before the grid view. The tool set's
// current tool is deactivated on every stage completion.
//
// Template fields: "GraphicsPreset", "NeededProgression" (default 1), "SecondarySkinsTransforms",
// the ten stage references ("DragDropOldTombStageData", "VacuumStageData",
// "DragDropCoffinStageData", "AlignerStageData", "GrassFillStageData", "GrassCutStageData",
// "GrinderStageData", "CleanerStageData", "EngraverStageData", "PainterStageData"),
// "EnvironmentPrefab" (default "env/default_env"), "SpecificCellStages", "GreenPlane",
// "LevelSettingsProfile" (the level list, default config/levels/level_settings_profile).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/graphics_settings.h"
#include "level/level_settings_profile.h"
#include "level/stages/a_base_stage_data.h"
#include "level/stages/drag_drop_stages.h"
#include "level/stages/grass_fill_stage_data.h"
#include "level/stages/grinder_stage_data.h"
#include "level/stages/simple_stages.h"
#include "level/tomb_plate_data.h"
#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/assets.h"
#include "platform/scene_object.h"
#include "platform/task.h"
#include "platform/transform.h"

namespace Brightwick::Casual::Yewfield {

class LevelController : public Platform::Component {
 public:
  static constexpr const char* UNDEFINED_LEVEL_STATE = "Undefined level state";
  static constexpr int FINISH_COINS = 15;            // coins of the finishing tap
  static constexpr int NO_TEASER_FROM_LEVEL = 20;    // from this counter on no next-tool teaser
  static constexpr float STAGE_DELAY = 0.01f;        // wait before the next stage
  static constexpr float TEXT_DELAY = 1.0f;          // wait after the plate's text is written
  static constexpr float COFFIN_DELAY = 2.0f;        // wait after the coffin; its object goes then
  static constexpr float DROP_HEIGHT = 10.0f;        // the plate starts this far above its slot
  static constexpr float DROP_DELAY = 2.0f;
  static constexpr float DROP_DURATION = 0.5f;
  static constexpr float FINISH_IMPULSE = 0.3f;
  static constexpr float GRID_VIEW_DELAY = 1.0f;     // the grid view starts this long after the tap
  static constexpr float GRID_PAN_SECONDS = 3.0f;    // the pan to the next grave

  // The three ways the level-complete sequence goes, by the stage that completed last.
  enum class FinishVariant { None = 0, AfterPainter = 1, AfterCoffinDragDrop = 2, AfterGrassFilling = 3 };

  SDK::GraphicsPresetsEnum GraphicsPreset = SDK::GraphicsPresetsEnum::Default;
  int NeededProgression = 1;  // the progression maximum: the level's stage count from level start
  std::vector<Platform::Ref<Platform::Transform>> SecondarySkinsTransforms;
  // The stages. Those whose own classes come later are held through the stage contract.
  Platform::Ref<Yewfield::DragDropOldTombStageData> DragDropOldTombStageData;
  Platform::Ref<Yewfield::VacuumStageData> VacuumStageData;
  Platform::Ref<Yewfield::DragDropCoffinStageData> DragDropCoffinStageData;
  Platform::Ref<Yewfield::AlignerStageData> AlignerStageData;
  Platform::Ref<Yewfield::GrassFillStageData> GrassFillStageData;
  Platform::Ref<Yewfield::GrassCutStageData> GrassCutStageData;
  Platform::Ref<Yewfield::GrinderStageData> GrinderStageData;
  Platform::Ref<Yewfield::CleanerStageData> CleanerStageData;
  Platform::Ref<Yewfield::EngraverStageData> EngraverStageData;
  Platform::Ref<Yewfield::PainterStageData> PainterStageData;
  std::string EnvironmentPrefab = "env/default_env";
  Platform::Ref<Platform::SceneObject> SpecificCellStages;  // coffin and grave filling; hidden for the grinder
  Platform::Ref<Platform::SceneObject> GreenPlane;          // ground of tomb-changing levels
  Platform::AssetRef<Yewfield::LevelSettingsProfile> LevelSettingsProfile{"config/levels/level_settings_profile"};

  void Start() override;

  // A stage reports its completion.
  void StageComplete(ToolsType tool);
  // The tool after currentTool in the fixed order; throws std::logic_error carrying
  // "Undefined level state" for None and Finish.
  ToolsType GetNextTool(ToolsType currentTool) const;
  // The same rule for any tool list (what the level data check and the tests use).
  static ToolsType NextToolFor(const std::vector<ToolsType>& toolsOnLevel, ToolsType currentTool);
  // Creates the new tomb plate of the grave's tomb profile; null (logged) when it cannot.
  Yewfield::TombPlateData* InitializeTomb();
  // The old tombstone back where it started.
  void ResetPositionForOldTomb();
  void LevelComplete();
  int GetMaxProgressionPoints() const { return NeededProgression; }
  // Ends the level as a win when the player has every progression point.
  void CheckWin();
  // The percent the next-tool teaser starts from at that level counter.
  int TeaserPreviousPercent(int currentLevel) const;
  static FinishVariant VariantAfter(ToolsType lastTool);

  // Read by stages and tools.
  const LevelSettingsProfileEntity* LevelSettings() const { return _levelSettings ? &*_levelSettings : nullptr; }
  const TombProfileEntity* TombProfile() const { return _tombProfile ? &*_tombProfile : nullptr; }
  Yewfield::TombPlateData* TombPlateData() const { return _tombPlateData.Get(); }
  Platform::Transform* CurrentCell() const { return _currentCell.Get(); }
  Platform::SceneObject* OldTombObject() const { return _oldTombObject.Get(); }
  // The old tombstone's idle animation (none when its template has none) and its body.
  Platform::Animator* AnimatorOldTombObject() const { return _animatorOldTombObject.Get(); }
  Platform::Rigidbody* OldTombObjectRigidbody() const { return _oldTombObjectRigidbody.Get(); }
  glm::vec3 OldTombObjectDefaultPosition() const { return _oldTombObjectDefaultPosition; }
  glm::vec3 OldTombObjectDefaultRotation() const { return _oldTombObjectDefaultRotation; }
  ToolsType lastTool() const { return _lastTool; }
  // The change to the grid view has been asked for (it runs once per level).
  bool GridViewRequested() const { return _callOnce; }

  // The three finishing reactions (the finishing tap) and the change to the grid view.
  void OnFinishAfterPainter(Platform::SceneObject* hand, Platform::Transform* tombParent);
  void OnFinishAfterCoffinDragDrop(Platform::SceneObject* hand, Platform::Transform* tombParent);
  void OnFinishAfterGrassFilling(Platform::SceneObject* hand, Platform::Transform* tombParent);

 private:
  void StopAtMissingStage(ToolsType tool, const std::string& what);
  void OpenOldTombLevel();
  // A copy of the secondary skin under each of SecondarySkinsTransforms.
  void PlaceSecondarySkins();
  void StartNextTool(ToolsType next, float delay);
  void GoThroughFade(ToolsType next, float delay);
  Platform::Task RunNextTool(ToolsType tool, float delay);
  void ActivateNextStage(ToolsType tool);
  Platform::Task LevelCompleteRoutine();
  void DropPlate(FinishVariant variant);
  void PlateLanded(FinishVariant variant, Platform::Transform* tombParent);
  void FinishReaction(bool& guard, const char* name, Platform::SceneObject* hand, Platform::Transform* tombParent);
  void GoToGridView();
  void SetEnvironment(bool cellMechanics, bool fog);
  void DestroyStageObject(ABaseStageData* stage, double delay = 0);
  void SwitchStageCamera(int index);

  std::shared_ptr<const Yewfield::LevelSettingsProfile> _levels;
  std::optional<LevelSettingsProfileEntity> _levelSettings;
  std::optional<TombProfileEntity> _tombProfile;
  std::optional<LevelSettingsProfileEntity> _nextSettings;
  Platform::Ref<Yewfield::TombPlateData> _tombPlateData;
  Platform::Ref<Platform::Transform> _currentCell;
  ToolsType _lastTool = ToolsType::None;
  Platform::Ref<Platform::SceneObject> _oldTombObject;
  Platform::Ref<Platform::Animator> _animatorOldTombObject;
  Platform::Ref<Platform::Rigidbody> _oldTombObjectRigidbody;
  glm::vec3 _oldTombObjectDefaultPosition{0.0f};
  glm::vec3 _oldTombObjectDefaultRotation{0.0f};
  bool _callOnce = false;
  bool _callOnceOnFinishAfterGrassFilling = false;
  bool _callOnceOnFinishAfterCoffinDragDrop = false;
  bool _callOnceOnFinishAfterPainter = false;
};

}  // namespace Brightwick::Casual::Yewfield

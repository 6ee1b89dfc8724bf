#pragma once
// The designer data of the graves: the level list (LevelSettingsProfile, one entry per level
// index, in the order of the level templates) and the tomb list (TombSettingsProfile, the
// old, new and restored looks of each TombType). Both are records under
// resources/config/levels/, loaded with Platform::Assets::Load.
//
// A level list names the tomb list its TombTypes are looked up in (TombSettings), so a data
// check can tell a grave whose tomb type has no look. CheckLevelList and CheckLevel give the
// problems of the data as {file, pointer, message} records (never throw, never stop): the
// record reader reports them when the data is checked, and the level start can ask for one
// level's problems before it builds anything.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "level/level_enums.h"
#include "platform/resources/assets.h"
#include "platform/resources/data_problem.h"
#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::Yewfield {

// One grave: which stages run, where it lies in the grid, what is engraved and painted, and
// which templates its stages load.
struct LevelSettingsProfileEntity {
  Yewfield::TombType TombType = Yewfield::TombType::Tomb1;
  std::vector<ToolsType> ToolsOnLevel;  // the stages; its length is the level's progression maximum
  int CellId = 0;                       // the grid cell of this grave
  ToolsType FirstTool = ToolsType::None;  // the stage the level opens with: Grinder or TombChanging
  Yewfield::FaceMask FaceMask = Yewfield::FaceMask::Mask1;
  Yewfield::PatternMask PatternMask = Yewfield::PatternMask::Mask1;
  std::string GraveFillingPrefabName = "grave_filling/grave_filling_stage_01_pref";
  std::string LeafsPrefabName = "leafs/leafs_stage_01_pref";
  std::string GrassCutStagePrefabName = "grass/grasscut_stage_01_pref";
  glm::vec4 PaintColor{0.86f, 0.0f, 0.91f, 1.0f};  // the painter's brush
  ToolsType NextTool = ToolsType::None;            // announced by the teaser after this level; None: no teaser
  int NextToolPercent = 0;                         // the teaser's progress towards NextTool after this level
  std::string CoffinPrefabName = "coffins/coffin_01_pref";

  bool ContainsTool(ToolsType toolsType) const;
  bool ContainsCoffinDragDrop() const { return ContainsTool(ToolsType::CoffinDragDrop); }
  bool ContainsTombChanging() const { return ContainsTool(ToolsType::TombChanging); }
};
YEWFIELD_RECORD(LevelSettingsProfileEntity);

// The looks of one tomb type.
struct TombProfileEntity {
  Yewfield::TombType TombType = Yewfield::TombType::Tomb1;
  std::string NewPrefabName;        // the new plate the grinder stage reveals
  std::string ExplosionPrefabName;  // effect when the stone breaks; empty: no effect
  std::string OldPrefabName;        // the old tombstone of a tomb-changing level, and its look in the grid
  std::string NewForSavePrefabName = "tombs_new/tomb_new_01_pref";  // the restored tomb in finished grid cells
};
YEWFIELD_RECORD(TombProfileEntity);

struct TombSettingsProfile {
  std::vector<TombProfileEntity> Tombs;

  // The first entry of that type (list order), or null with an error in the log: the data
  // must hold every tomb type in use.
  const TombProfileEntity* GetTomb(TombType tombType) const;
  // The same without logging: null when there is none.
  const TombProfileEntity* FindTomb(TombType tombType) const;
};
YEWFIELD_RECORD(TombSettingsProfile);

struct LevelSettingsProfile {
  std::vector<LevelSettingsProfileEntity> Levels;  // one entry per level index
  std::vector<std::string> Names;                  // written on the plate of the level with the same index
  std::vector<std::string> Years;
  std::vector<std::string> Textes;
  Platform::AssetRef<TombSettingsProfile> TombSettings;  // the tomb list the entries' TombTypes are looked up in

  // Levels[level], or null with an error in the log when the index is outside the list.
  const LevelSettingsProfileEntity* GetProfileForLevel(int level) const;
  // The entry of the game manager's current level index, and of the grave after it.
  const LevelSettingsProfileEntity* GetCurrentLevelSettings() const;
  const LevelSettingsProfileEntity* GetNextLevelSettings() const;
  // Whether Levels[clearLevelIndex] lists the tool (false, with an error, outside the list).
  bool AvailableToolOnLevel(int clearLevelIndex, ToolsType toolsType) const;
  // True when the given (or the current) level is the last entry: the grid is reset then.
  bool GridIsFull(int realIndexCurrentLevel) const;
  bool GridIsFull() const;
  // Names, Years and Textes at the given (or the current) level index; empty, with an error
  // in the log, outside the list.
  std::string GetTombName(int level) const;
  std::string GetTombYear(int level) const;
  std::string GetTombText(int level) const;
  std::string GetTombNameCurrentLevel() const;
  std::string GetTombYearCurrentLevel() const;
  std::string GetTombTextCurrentLevel() const;
};
YEWFIELD_RECORD(LevelSettingsProfile);

// Every problem of the level list against its tomb list (null: the tomb list could not be
// loaded), with pointers into the level list ("/Levels/2/FirstTool"); `file` is put in each.
std::vector<Platform::DataProblem> CheckLevelList(const LevelSettingsProfile& levels, const TombSettingsProfile* tombs,
                                                  const std::string& file = "");
// The problems of one level index only (the level start's check): the entry, its tomb's looks
// and its plate texts. An index outside the list is one problem.
std::vector<Platform::DataProblem> CheckLevel(const LevelSettingsProfile& levels, const TombSettingsProfile* tombs,
                                              int level, const std::string& file = "");
// Every problem of a tomb list's own looks (empty or missing templates), pointers into it.
std::vector<Platform::DataProblem> CheckTombList(const TombSettingsProfile& tombs, const std::string& file = "");

}  // namespace Brightwick::Casual::Yewfield

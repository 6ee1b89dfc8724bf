#pragma once
// GraveyardController: the graveyard field seen between levels, a grid of grave cells
// (Columns x Rows, 4 x 5 by default) under Proxy. Cell n stands for entry n of the level list.
// It decides what each cell shows (an empty green slot, an old tombstone waiting to be
// replaced, or a restored tomb with its ground), places the two grid cameras over a cell, pans
// the grid camera rig to the next level's cell and dresses that cell with leaves or grass.
// GraveyardManager owns the only instance and calls everything here.
//
// Cells. The cell of column c and row r has the id c * Rows + r and is named
// "cell_{c}_{r}_id_{id}"; Cells is column-major, so Cells[id] is that cell. Its local position
// is (StartCellPosition.x + CellPositionOffset.x * c, 0, StartCellPosition.y + CellPositionOffset.y * r).
// With NeedSpawn every cell holds a green slot (GreenAreaCells, same index); the derivation
// visits the slots only, so without them it visits nothing.
//
// Derivation (InitializeGrid the first time, InitializeGrid_New after a reset), once until
// ResetGrid: with L the current level index (the next level's after a reset), each cell i < L
// holds the restored tomb of Levels[i] (flowers too, first derivation only) and the ground of
// its tools (GroundFor); a later cell whose level starts by changing the old tombstone holds
// that old tombstone; every other slot stays empty.
//
// Next cell decoration (MoveCamsToNextLevelCell): a level with Vacuum gets the leaves inside
// its green slot and, with GrassCutter too, the grass inside the leaves. A level with
// GrassCutter but no Vacuum has no leaves to hold the grass: the grass goes into the green
// slot itself and is kept in AdditionCellElements, so the tomb set-up removes it as it would
// the leaves.
//
// Ownership: everything generated is a descendant of Grid, a child of Proxy; destroying Grid
// destroys all of it. Templates, Proxy and the two cameras belong to the scene.
//
// A cell id outside the lists is a configuration error: logged, and the operation stops there.
//
// Template fields: "Rows", "StartCellPosition", "CellPositionOffset", "CamMaxOffsetZ",
// "CamMaxOffsetX", "Columns", "DefaultCell", "ObjectForMove", "SpeedTouch", "SpeedJoystick",
// "DynamicJoystick", "TombPositionInSlot", "Proxy", "NeedSpawn", "SlotPref",
// "TombShadowPref", "TombShadowPositionInSlot", "DevTombSlotPref", "SetupTombCam",
// "GrassCutCemetaryPref", "LeafsCemetaryPref". Methods by name: "CreateGrid", "ResetGrid",
// "InitializeGrid", "InitializeGrid_New", "ActivateSpecificCam".

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "level/level_enums.h"
#include "level/level_settings_profile.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/object.h"
#include "platform/resources/template_ref.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/ui/dynamic_joystick.h"

namespace Platform {
// A 2D integer vector is an array of two whole numbers: [x, y].
template <>
struct FieldCodec<glm::ivec2> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, glm::ivec2& out) {
    if (!v.is_array() || v.size() != 2) detail::ThrowExpected("an array of 2 whole numbers", v);
    glm::ivec2 result;
    for (int i = 0; i < 2; ++i) FieldCodec<int>::Read(v[static_cast<size_t>(i)], ctx, result[i]);
    out = result;
  }
  static nlohmann::json Write(const glm::ivec2& v) { return nlohmann::json::array({v.x, v.y}); }
};
}  // namespace Platform

namespace Brightwick::Casual::Yewfield {

// What the ground of a finished cell gets, by the tools of its level.
enum class CellGround : int32_t {
  Nothing = 0,    // no coffin stage, or coffin, aligner and grass filling
  Ground = 1,     // coffin without aligner: GroundCemetaryPref under the cell
  NonGrass = 2,   // coffin and aligner without grass filling: slot hidden, NonGrassCemetaryPref
};
CellGround GroundFor(const LevelSettingsProfileEntity& level);

class GraveyardController : public Platform::Component {
 public:
  int Rows = 5;                                   // cells along world Z
  glm::vec2 StartCellPosition{-10.0f, -5.0f};     // cell (0, 0): x local X, y local Z
  glm::vec2 CellPositionOffset{5.0f, 5.0f};       // between columns (x) and rows (y)
  glm::vec2 CamMaxOffsetZ{-16.0f, 9.0f};          // configuration, read by nothing
  glm::vec2 CamMaxOffsetX{-5.0f, 21.0f};          // configuration, read by nothing
  int Columns = 4;
  glm::ivec2 DefaultCell{2, 1};                   // configuration, read by nothing
  bool _isEnabled = false;                        // the grid view is active (written by the manager)
  Platform::Ref<Platform::Transform> ObjectForMove;  // the grid camera rig; shown in the grid view only
  float SpeedTouch = 1.0f;                        // configuration, read by nothing
  float SpeedJoystick = 5.0f;                     // configuration, read by nothing
  Platform::Ref<Platform::UI::DynamicJoystick> DynamicJoystick;  // shown in the grid view; tools read it
  glm::vec3 TombPositionInSlot{0.0f, 0.45f, 1.35f};  // local position of a tomb in its cell
  Platform::Ref<Platform::SceneObject> Proxy;     // root of the grid view; parent of Grid
  bool NeedSpawn = false;                         // every cell gets a green slot
  Platform::TemplateRef SlotPref;                 // the green slot
  Platform::TemplateRef TombShadowPref;           // may be empty
  glm::vec3 TombShadowPositionInSlot{0.0f, 0.0f, 1.35f};
  Platform::TemplateRef DevTombSlotPref;          // may be empty; placed at TombPositionInSlot
  glm::vec3 _defaultCamPosition{0.0f};            // rig offset from a cell, captured at start
  glm::vec3 _defaultTombCamPosition{0.0f};        // set-up camera offset from a cell, captured
  glm::vec3 _nextPosition{0.0f};                  // last target of the immediate move; kept
  Platform::Ref<Platform::SceneObject> SetupTombCam;  // the tomb set-up virtual camera
  std::vector<Platform::Ref<Platform::SceneObject>> Cells;           // index = cell id
  std::vector<Platform::Ref<Platform::SceneObject>> GreenAreaCells;  // slot per cell (NeedSpawn)
  std::vector<Platform::Ref<Platform::SceneObject>> OldTombs;        // per slot: tomb standing there
  std::vector<Platform::Ref<Platform::SceneObject>> AdditionCellElements;  // per slot: decoration
  bool _init = false;                             // the cell contents have been derived
  Platform::TemplateRef GrassCutCemetaryPref;     // grass of a next cell whose level cuts grass
  Platform::TemplateRef LeafsCemetaryPref;        // leaves of a next cell whose level vacuums

  // The first frame: captures both camera offsets (world positions), then CreateGrid.
  void Start() override;

  void CreateGrid();
  // Destroys the field and builds it again, derived with the next level's index.
  void ResetGrid();
  void InitializeGrid();
  void InitializeGrid_New();
  // Clears the cell for the tomb just restored and places both cameras over it.
  void SetupTomb(int currentCellId);
  // Shows Proxy and SetupTombCam.
  void ActivateSpecificCam();
  // Both cameras over the cell at once.
  void MoveCamsToCell(int currentCellId);
  // The rig alone, moved over `delay` seconds (the duration of the pan).
  void MoveCamsToCell(int currentCellId, float delay);
  void MoveCamsToNextLevelCell(const LevelSettingsProfileEntity& nextSettings, float delay);

  Platform::SceneObject* Grid() const { return _grid.Get(); }
  void SetGrid(Platform::SceneObject* grid) { _grid = grid; }

  // The cell's object, or null with an error naming the operation.
  Platform::SceneObject* CellAt(int cellId, const char* operation) const;
  static int CellIdOf(int column, int row, int rows) { return column * rows + row; }
  static std::string CellName(int column, int row, int id);

 private:
  void Derive(int limit, bool flowers, const char* operation);
  // The cell's ground by its level's tools; the templates are the manager's.
  void PlaceGround(int cellId, const LevelSettingsProfileEntity& level);
  friend class GraveyardManager;

  Platform::Ref<Platform::SceneObject> _grid;
};

}  // namespace Brightwick::Casual::Yewfield

/*
 * Builds the field of cells, fills it from the level and tomb lists, and places the cameras over a
 * cell. Start runs CreateGrid, which fills Cells and GreenAreaCells; Derive, reached through
 * InitializeGrid or ResetGrid, then sizes OldTombs and AdditionCellElements to match the slots.
 * The lists share the cell id as their index, so an entry must not be skipped even when its object
 * is missing. SetupTomb and the decoration in MoveCamsToNextLevelCell need a derivation first,
 * because they index the two lists it sizes. The _init flag lets one derivation through until
 * ResetGrid clears it.
 */
#include "graveyard/graveyard_controller.h"

#include <memory>

#include "core/game_manager.h"
#include "effects/particle_controller.h"
#include "graveyard/graveyard_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween/tweens.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

using Platform::Log;
using Platform::SceneObject;

// Grass filling is asked about only once coffin and aligner are both present. A level with coffin
// and grass filling but no aligner therefore still gets Ground.
CellGround GroundFor(const LevelSettingsProfileEntity& level) {
  if (!level.ContainsCoffinDragDrop()) return CellGround::Nothing;
  if (!level.ContainsTool(ToolsType::Aligner)) return CellGround::Ground;
  return level.ContainsTool(ToolsType::GrassFilling) ? CellGround::Nothing : CellGround::NonGrass;
}

namespace {
template <class T>
bool Within(const std::vector<T>& list, int index) {
  // The size is cast to int so that the comparison stays signed. An empty list refuses every
  // index.
  return index >= 0 && index < static_cast<int>(list.size());
}

// Null means either an index outside the list or an entry without an object; a caller that must
// tell them apart tests Within itself.
SceneObject* Slot(const std::vector<Platform::Ref<SceneObject>>& list, int index) {
  return Within(list, index) ? list[static_cast<size_t>(index)].Get() : nullptr;
}
}  // namespace

// With five rows, column 2 and row 1 have the id 11 and the name cell_2_1_id_11.
std::string GraveyardController::CellName(int column, int row, int id) {
  return "cell_" + std::to_string(column) + "_" + std::to_string(row) + "_id_" + std::to_string(id);
}

SceneObject* GraveyardController::CellAt(int cellId, const char* operation) const {
  SceneObject* cell = Slot(Cells, cellId);
  if (!cell)
    Log::Error(std::string("GraveyardController.") + operation + ": cell " + std::to_string(cellId) +
               " is not in the grid of " + std::to_string(Cells.size()) + " cells");
  return cell;
}

void GraveyardController::Start() {
  // Both positions must be read before a camera is moved, since they serve later as offsets from a
  // cell. A rig standing at (0, 12, -8) here ends at (5, 12, -3) over a cell at (5, 0, 5). A
  // missing camera leaves its offset at zero.
  if (Platform::Transform* rig = ObjectForMove.Get()) _defaultCamPosition = rig->position();
  if (SceneObject* cam = SetupTombCam.Get()) _defaultTombCamPosition = cam->transform().position();
  CreateGrid();
}

void GraveyardController::CreateGrid() {
  // Only these two lists are emptied here. Removing an earlier grid object is the work of
  // ResetGrid, and the two lists of cell contents are sized anew by Derive.
  Cells.clear();
  GreenAreaCells.clear();
  SceneObject* proxy = Proxy.Get();
  SceneObject& grid = proxy ? SceneObject::Create("grid", *proxy) : SceneObject::Create("grid", *gameObject().scene());
  if (!proxy) Log::Error("GraveyardController.CreateGrid: there is no Proxy; the grid stands at the scene's root");
  _grid = &grid;
  // Columns outside and rows inside give the order of CellIdOf, so emplace_back lands each cell at
  // its own id: with five rows, column 1 and row 2 come eighth, at index 7. Swapping the loops
  // would break every lookup by id.
  for (int c = 0; c < Columns; ++c) {
    for (int r = 0; r < Rows; ++r) {
      const int id = CellIdOf(c, r, Rows);
      SceneObject& cell = SceneObject::Create(CellName(c, r, id), grid);
      // The row runs along local Z. With the default values column 2 and row 1 stand at x = -10 +
      // 5 * 2 = 0 and z = -5 + 5 * 1 = 0.
      cell.transform().SetLocalPosition({StartCellPosition.x + CellPositionOffset.x * static_cast<float>(c), 0.0f,
                                         StartCellPosition.y + CellPositionOffset.y * static_cast<float>(r)});
      Cells.emplace_back(&cell);
      if (NeedSpawn) {
        SceneObject* slot = SlotPref.Instantiate(cell);
        if (slot) slot->SetActive(true);
        // A slot that failed to load is still added, as null, to keep this list in step with
        // Cells; Derive passes over it.
        GreenAreaCells.emplace_back(slot);
      }
      // The shadow and the dev slot hang on the cell, not on the green slot, so hiding the slot in
      // PlaceGround leaves them alone.
      if (!TombShadowPref.empty())
        if (SceneObject* shadow = TombShadowPref.Instantiate(cell)) shadow->transform().SetLocalPosition(TombShadowPositionInSlot);
      if (!DevTombSlotPref.empty())
        if (SceneObject* dev = DevTombSlotPref.Instantiate(cell)) dev->transform().SetLocalPosition(TombPositionInSlot);
    }
  }
}

void GraveyardController::ResetGrid() {
  // Cleared first, or InitializeGrid_New below would return at once and leave the new cells bare.
  _init = false;
  if (SceneObject* grid = _grid.Get()) {
    // Detached at once, so the new field's names and the lists never meet the old one; the
    // old objects go at the end of the frame.
    grid->SetActive(false);
    engine().Destroy(*grid);
  }
  _grid = nullptr;
  CreateGrid();
  InitializeGrid_New();
}

void GraveyardController::InitializeGrid() {
  if (_init) return;
  SDK::GameManager* manager = SDK::GameManager::Instance().Get();
  // Without a game manager the limit is 0: no cell counts as finished, and only old tombstones can
  // appear.
  Derive(manager ? manager->RealIndexCurrentLevel : 0, true, "InitializeGrid");
}

void GraveyardController::InitializeGrid_New() {
  if (_init) return;
  SDK::GameManager* manager = SDK::GameManager::Instance().Get();
  Derive(manager ? manager->GetNextLevelRealIndex() : 0, false, "InitializeGrid_New");
}

void GraveyardController::Derive(int limit, bool flowers, const char* operation) {
  // Set before the checks, so a derivation that stops on bad data is not tried again, nor its
  // error logged again, until ResetGrid.
  _init = true;
  // Sized before the early returns, so both lists can be indexed by cell id even when the lists of
  // levels or tombs are missing.
  OldTombs.assign(GreenAreaCells.size(), nullptr);
  AdditionCellElements.assign(GreenAreaCells.size(), nullptr);
  if (GreenAreaCells.empty()) return;
  GraveyardManager* manager = GraveyardManager::Instance().Get();
  std::shared_ptr<const Yewfield::LevelSettingsProfile> levels = manager ? manager->LevelSettingsProfile.Get() : nullptr;
  std::shared_ptr<const Yewfield::TombSettingsProfile> tombs = manager ? manager->TombSettingsProfile.Get() : nullptr;
  const std::string where = std::string("GraveyardController.") + operation;
  if (!levels || !tombs) {
    Log::Error(where + ": the graveyard manager has no level list or tomb list; the cells stay empty");
    return;
  }
  for (int i = 0; i < static_cast<int>(GreenAreaCells.size()); ++i) {
    if (!Within(levels->Levels, i)) {
      Log::Error(where + ": the level list has " + std::to_string(levels->Levels.size()) + " entries for " +
                 std::to_string(GreenAreaCells.size()) + " cells; cell " + std::to_string(i) + " and later stay empty");
      return;
    }
    const LevelSettingsProfileEntity& entry = levels->Levels[static_cast<size_t>(i)];
    // The enumerator's value is the position in the tomb list, so the order of that list must
    // follow the enum.
    const int tombIndex = static_cast<int>(entry.TombType);
    if (!Within(tombs->Tombs, tombIndex)) {
      // Cells before this one keep what they were given; this one and the later ones get nothing.
      Log::Error(where + ": the tomb list has no entry at " + std::to_string(tombIndex) + " (" +
                 Platform::EnumName(entry.TombType) + ") for cell " + std::to_string(i) + "; the derivation stops");
      return;
    }
    const TombProfileEntity& tomb = tombs->Tombs[static_cast<size_t>(tombIndex)];
    SceneObject* slot = GreenAreaCells[static_cast<size_t>(i)].Get();
    SceneObject* cell = Slot(Cells, i);
    if (!slot || !cell) continue;  // a slot template that did not load (logged by the loader)
    // The result is recorded even when it is null, so OldTombs holds exactly what stands in the
    // slot and SetupTomb can remove it.
    auto place = [&](const std::string& path) {
      SceneObject* placed = Platform::TemplateRef(path).Instantiate(*slot);
      if (!placed) Log::Error(where + ": the tomb look \"" + path + "\" of cell " + std::to_string(i) + " loads nothing");
      OldTombs[static_cast<size_t>(i)] = placed;
    };
    // With a limit of 3, cells 0, 1 and 2 take this branch. Cell 3 and later ones get a tombstone
    // only if their level contains tomb changing.
    if (i < limit) {
      if (flowers)
        if (SDK::ParticleController* particles = SDK::ParticleController::Instance().Get())
          particles->SpawnFlowers(cell, cell->transform().position());
      place(tomb.NewForSavePrefabName);
      PlaceGround(i, entry);
    } else if (entry.ContainsTombChanging()) {
      place(tomb.OldPrefabName);
    }
  }
}

void GraveyardController::PlaceGround(int cellId, const LevelSettingsProfileEntity& level) {
  const CellGround ground = GroundFor(level);
  // Tested before the lookup, so a level that asks for no ground logs nothing here even for an id
  // outside the grid.
  if (ground == CellGround::Nothing) return;
  SceneObject* cell = CellAt(cellId, "PlaceGround");
  if (!cell) return;
  GraveyardManager* manager = GraveyardManager::Instance().Get();
  if (!manager) {
    Log::Error("GraveyardController: there is no graveyard manager to give the ground of cell " + std::to_string(cellId));
    return;
  }
  if (ground == CellGround::Ground) {
    manager->GroundCemetaryPref.Instantiate(*cell);
    return;
  }
  // The slot is hidden rather than destroyed, so its entry in GreenAreaCells stays valid. The new
  // ground goes under the cell, because as a child of the slot it would be hidden too.
  if (SceneObject* slot = Slot(GreenAreaCells, cellId)) slot->SetActive(false);
  manager->NonGrassCemetaryPref.Instantiate(*cell);
}

void GraveyardController::SetupTomb(int currentCellId) {
  // On a bad id the cameras stay where they are and Proxy is not shown, since the return comes
  // before both steps.
  if (!Within(OldTombs, currentCellId) || !Within(AdditionCellElements, currentCellId)) {
    Log::Error("GraveyardController.SetupTomb: cell " + std::to_string(currentCellId) + " is outside the " +
               std::to_string(OldTombs.size()) + " derived cells (the grid needs NeedSpawn and a derivation first)");
    return;
  }
  for (auto* list : {&OldTombs, &AdditionCellElements}) {
    // Destroying the decoration takes nested grass with it. The entry is set to null at once
    // because the object itself lives on until the end of the frame.
    if (SceneObject* old = (*list)[static_cast<size_t>(currentCellId)].Get()) engine().Destroy(*old);
    (*list)[static_cast<size_t>(currentCellId)] = nullptr;
  }
  ActivateSpecificCam();
  MoveCamsToCell(currentCellId);
}

void GraveyardController::ActivateSpecificCam() {
  if (SceneObject* proxy = Proxy.Get()) proxy->SetActive(true);
  if (SceneObject* cam = SetupTombCam.Get()) cam->SetActive(true);
}

void GraveyardController::MoveCamsToCell(int currentCellId) {
  SceneObject* cell = CellAt(currentCellId, "MoveCamsToCell");
  if (!cell) return;
  const glm::vec3 p = cell->transform().position();
  _nextPosition = p + _defaultCamPosition;
  if (Platform::Transform* rig = ObjectForMove.Get()) {
    Platform::Tweens::Kill(*rig);  // a pan under way would carry the rig off again
    rig->SetPosition(_nextPosition);
  }
  // Moved with its own offset, and also when there is no rig.
  if (SceneObject* cam = SetupTombCam.Get()) cam->transform().SetPosition(p + _defaultTombCamPosition);
}

void GraveyardController::MoveCamsToCell(int currentCellId, float delay) {
  // The cell is looked up before the rig is tested, so a bad id is logged even without a rig. The
  // set-up camera and _nextPosition are left as they are.
  SceneObject* cell = CellAt(currentCellId, "MoveCamsToCell");
  Platform::Transform* rig = ObjectForMove.Get();
  if (!cell || !rig) return;
  // An earlier pan must end first, or two tweens would set the position of the same rig.
  Platform::Tweens::Kill(*rig);
  Platform::Tweens::Move(*rig, cell->transform().position() + _defaultCamPosition, delay);
}

void GraveyardController::MoveCamsToNextLevelCell(const LevelSettingsProfileEntity& nextSettings, float delay) {
  const int id = nextSettings.CellId;
  const bool leaves = nextSettings.ContainsTool(ToolsType::Vacuum);
  const bool grass = nextSettings.ContainsTool(ToolsType::GrassCutter);
  if (leaves || grass) {
    SceneObject* slot = Slot(GreenAreaCells, id);
    // The slots exist from CreateGrid on, but this list has entries only after a derivation, so
    // both are tested.
    if (!slot || !Within(AdditionCellElements, id)) {
      Log::Error("GraveyardController.MoveCamsToNextLevelCell: cell " + std::to_string(id) +
                 " has no green slot to decorate; the camera pans to it undecorated");
    } else {
      auto& element = AdditionCellElements[static_cast<size_t>(id)];
      // The variable is a reference into the list, so assigning to it is what lets SetupTomb find
      // the decoration later. If the leaves do not load it is null, and the grass goes into the
      // slot.
      if (leaves) element = LeafsCemetaryPref.Instantiate(*slot);
      if (grass) {
        // Without leaves the grass has nothing to sit in: it goes into the slot and stands
        // for the cell's decoration itself, so the tomb set-up clears it too.
        if (SceneObject* holder = element.Get())
          GrassCutCemetaryPref.Instantiate(*holder);
        else
          element = GrassCutCemetaryPref.Instantiate(*slot);
      }
    }
  }
  // Reached whether or not the cell was decorated; this call checks the id again.
  MoveCamsToCell(id, delay);
}

YEWFIELD_REGISTER_COMPONENT(GraveyardController) {
  using G = GraveyardController;
  // Zero is allowed and gives an empty grid: the loops of CreateGrid do not run, and CellAt then
  // refuses every id.
  type.Field("Rows", &G::Rows, Platform::FieldBounds::AtLeast(0));
  type.Field("StartCellPosition", &G::StartCellPosition);
  type.Field("CellPositionOffset", &G::CellPositionOffset);
  type.Field("CamMaxOffsetZ", &G::CamMaxOffsetZ);
  type.Field("CamMaxOffsetX", &G::CamMaxOffsetX);
  type.Field("Columns", &G::Columns, Platform::FieldBounds::AtLeast(0));
  type.Field("DefaultCell", &G::DefaultCell);
  type.Field("ObjectForMove", &G::ObjectForMove);
  type.Field("SpeedTouch", &G::SpeedTouch);
  type.Field("SpeedJoystick", &G::SpeedJoystick);
  type.Field("DynamicJoystick", &G::DynamicJoystick);
  type.Field("TombPositionInSlot", &G::TombPositionInSlot);
  type.Field("Proxy", &G::Proxy);
  type.Field("NeedSpawn", &G::NeedSpawn);
  type.Field("SlotPref", &G::SlotPref);
  type.Field("TombShadowPref", &G::TombShadowPref);
  type.Field("TombShadowPositionInSlot", &G::TombShadowPositionInSlot);
  type.Field("DevTombSlotPref", &G::DevTombSlotPref);
  type.Field("SetupTombCam", &G::SetupTombCam);
  type.Field("GrassCutCemetaryPref", &G::GrassCutCemetaryPref);
  type.Field("LeafsCemetaryPref", &G::LeafsCemetaryPref);
  type.Method("CreateGrid", &G::CreateGrid);
  type.Method("ResetGrid", &G::ResetGrid);
  type.Method("InitializeGrid", &G::InitializeGrid);
  type.Method("InitializeGrid_New", &G::InitializeGrid_New);
  type.Method("ActivateSpecificCam", &G::ActivateSpecificCam);
}

}  // namespace Brightwick::Casual::Yewfield

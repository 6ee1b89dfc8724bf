/*
 * Switches the game between the level, the grid and the tomb set-up, and passes grid requests on
 * to the GraveyardController. A faded switch sets GameMode to Lock, adds a one-shot listener to
 * the full-screen fade and shows it; once the fade is shown, EnterGrid, EnterSetupTomb or
 * NextLevel swaps the objects, hides the fade and sets the new mode. ActivateCommonLevelCamMode
 * makes its switch without the fade. SetupTomb leaves the cell id in _currentCellId for
 * EnterSetupTomb, which runs later. The delayed calls are tasks that look their objects up again
 * after the wait.
 */
#include "graveyard/graveyard_manager.h"

#include <string>

#include "core/game_manager.h"
#include "effects/full_screen_controller.h"
#include "effects/particle_controller.h"
#include "platform/camera/camera_brain.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "tools/graveyard_tool_set_controller.h"
#include "ui/gui_controller.h"

namespace Brightwick::Casual::Yewfield {

using Platform::Log;
using Platform::SceneObject;
using SDK::GameManager;

namespace {
// The enumerator's value is the index, so the list must follow the order of its enum. A value
// outside it gives an empty reference and a logged error.
Platform::TemplateRef Lookup(const std::vector<Platform::TemplateRef>& list, int index, const char* operation) {
  if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)];
  Log::Error(std::string("GraveyardManager.") + operation + ": " + std::to_string(index) + " is outside the list of " +
             std::to_string(list.size()));
  return {};
}

// Accepts null, so a view can be switched when one of its parts is absent.
void SetActive(SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

SceneObject* ToolSetObject() {
  GraveyardToolSetController* tools = GraveyardToolSetController::Instance().Get();
  return tools ? &tools->gameObject() : nullptr;
}

SceneObject* LevelRoot() {
  GameManager* manager = GameManager::Instance().Get();
  return manager ? manager->LevelProxy.Get() : nullptr;
}

// Null stands both for no game manager and for a manager without a brain. Like the two helpers
// above, it looks the object up on each call instead of keeping it.
Platform::CameraBrain* Brain() {
  GameManager* manager = GameManager::Instance().Get();
  return manager ? manager->CameraBrain.Get() : nullptr;
}
}  // namespace

// The brain notices the new live camera in this frame's late update; cutting to it there and
// taking the style back a frame later keeps the switch behind the black screen instead of a
// flight across the world as the screen clears.
void GraveyardManager::CutToTheNewView(Platform::BlendStyle styleAfter) {
  Platform::CameraBrain* brain = Brain();
  if (!brain) return;
  // This overwrites the style, so a caller that wants the old one back must read it before the
  // call, as EnterSetupTomb does.
  brain->DefaultBlend.Style = Platform::BlendStyle::Cut;
  StartTask(RestoreBlendStyle(styleAfter));
}

Platform::Task GraveyardManager::RestoreBlendStyle(Platform::BlendStyle style) {
  co_await Platform::NextFrame();
  // Fetched again, since the brain may be gone after the wait.
  if (Platform::CameraBrain* brain = Brain()) brain->DefaultBlend.Style = style;
}

Platform::TemplateRef GraveyardManager::GetFaceMask(FaceMask faceMask) const {
  return Lookup(FaceMasks, static_cast<int>(faceMask), "GetFaceMask");
}
Platform::TemplateRef GraveyardManager::GetFace(FaceMask face) const {
  return Lookup(Faces, static_cast<int>(face), "GetFace");
}
Platform::TemplateRef GraveyardManager::GetPatternMask(PatternMask patternMask) const {
  return Lookup(PatternMasks, static_cast<int>(patternMask), "GetPatternMask");
}

// Counts the cells built so far, not the levels, so it is 0 until the grid has been created.
int GraveyardManager::CellCount() const {
  Yewfield::GraveyardController* grid = GraveyardController.Get();
  return grid ? static_cast<int>(grid->Cells.size()) : 0;
}

void GraveyardManager::InitializeGrid() {
  if (Yewfield::GraveyardController* grid = GraveyardController.Get()) grid->InitializeGrid();
}

Platform::Transform* GraveyardManager::MoveGridCamsToCell(int cellId) {
  Yewfield::GraveyardController* grid = GraveyardController.Get();
  if (!grid) return nullptr;
  grid->MoveCamsToCell(cellId);
  // An id outside the grid is logged by the move and again here under this method's name, and the
  // caller gets null.
  SceneObject* cell = grid->CellAt(cellId, "MoveGridCamsToCell");
  return cell ? &cell->transform() : nullptr;
}

Platform::Transform* GraveyardManager::MoveGridCamsToNextLevelCell(const LevelSettingsProfileEntity& nextSettings,
                                                                   float delay) {
  Yewfield::GraveyardController* grid = GraveyardController.Get();
  if (!grid) return nullptr;
  // The pan has only begun when this method returns. The result is the cell's transform, not the
  // camera's.
  grid->MoveCamsToNextLevelCell(nextSettings, delay);
  SceneObject* cell = grid->CellAt(nextSettings.CellId, "MoveGridCamsToNextLevelCell");
  return cell ? &cell->transform() : nullptr;
}

Platform::Transform* GraveyardManager::SetupTomb(const LevelSettingsProfileEntity& nextSettings) {
  // Stored because EnterSetupTomb needs it only once the fade is shown, after this method has
  // returned.
  _currentCellId = nextSettings.CellId;
  Yewfield::GraveyardController* grid = GraveyardController.Get();
  if (!grid) {
    Log::Error("GraveyardManager.SetupTomb: there is no GraveyardController");
    return nullptr;
  }
  // The ground is placed now, while clearing the old tombstone and moving the cameras wait for the
  // fade.
  grid->PlaceGround(_currentCellId, nextSettings);
  ActivateGridView(Yewfield::GameMode::SetupTomb, nullptr, nullptr);
  SceneObject* cell = grid->CellAt(_currentCellId, "SetupTomb");
  return cell ? &cell->transform() : nullptr;
}

void GraveyardManager::ActivateGridView(Yewfield::GameMode gameMode, std::function<void()> preCallback,
                                        std::function<void()> postCallback, float delay) {
  StartTask(ActivateGridViewLater(gameMode, std::move(preCallback), std::move(postCallback), delay));
}

// The callbacks are taken by value because the task outlives the call; references would dangle
// after the wait.
Platform::Task GraveyardManager::ActivateGridViewLater(Yewfield::GameMode gameMode, std::function<void()> preCallback,
                                                       std::function<void()> postCallback, float delay) {
  // GameMode keeps its value during the wait; Lock is set only when the switch itself begins.
  co_await Platform::WaitSeconds(delay);
  ActivateGridView(gameMode, std::move(preCallback), std::move(postCallback));
}

void GraveyardManager::ActivateGridView(Yewfield::GameMode gameMode, std::function<void()> preCallback,
                                        std::function<void()> postCallback) {
  GameMode = Yewfield::GameMode::Lock;
  SDK::FullScreenController* fade = SDK::FullScreenController::Instance().Get();
  if (!fade) {
    Log::Error("GraveyardManager.ActivateGridView: there is no full-screen fade; the view cannot change");
    return;
  }
  // The listener is added before Show, so the event cannot be missed, and it is one-shot, so a
  // later fade does not repeat this switch. The callbacks are captured by value because this
  // method returns before they run.
  if (gameMode == Yewfield::GameMode::Grid)
    fade->FullScreenOnShown.AddOneShotListener(*this, [this, preCallback, postCallback] { EnterGrid(preCallback, postCallback); });
  else if (gameMode == Yewfield::GameMode::SetupTomb)
    fade->FullScreenOnShown.AddOneShotListener(*this,
                                               [this, preCallback, postCallback] { EnterSetupTomb(preCallback, postCallback); });
  fade->Show();
}

// The level's root and the tools go one way and Proxy the other, so true shows the level and false
// the grid.
void GraveyardManager::ShowLevelView(bool level) {
  SetActive(ToolSetObject(), level);
  SetActive(LevelRoot(), level);
  if (Yewfield::GraveyardController* grid = GraveyardController.Get()) SetActive(grid->Proxy.Get(), !level);
}

void GraveyardManager::EnterGrid(const std::function<void()>& preCallback, const std::function<void()>& postCallback) {
  // Runs before anything is switched, while postCallback runs last and finds the mode already set
  // to Grid.
  if (preCallback) preCallback();
  std::shared_ptr<const Yewfield::LevelSettingsProfile> levels = LevelSettingsProfile.Get();
  Yewfield::GraveyardController* grid = GraveyardController.Get();
  // A full grid is replaced here, before the fade is hidden, so the player does not see the old
  // field go. The new one is derived with the next level's index.
  if (grid && levels && levels->GridIsFull()) grid->ResetGrid();
  ShowLevelView(false);
  if (grid) {
    // The set-up camera goes off and the rig on, which hands the view to the grid camera.
    SetActive(grid->SetupTombCam.Get(), false);
    if (Platform::Transform* rig = grid->ObjectForMove.Get()) rig->gameObject().SetActive(true);
    if (Platform::UI::DynamicJoystick* joystick = grid->DynamicJoystick.Get()) joystick->gameObject().SetActive(true);
    grid->_isEnabled = true;
  }
  if (SDK::FullScreenController* fade = SDK::FullScreenController::Instance().Get()) fade->Hide();
  GameMode = Yewfield::GameMode::Grid;
  if (postCallback) postCallback();
}

void GraveyardManager::EnterSetupTomb(const std::function<void()>& preCallback,
                                      const std::function<void()>& postCallback) {
  if (preCallback) preCallback();
  // The argument is read before the call changes the style to Cut, so the style in use now is the
  // one restored a frame later.
  if (Platform::CameraBrain* brain = Brain()) CutToTheNewView(brain->DefaultBlend.Style);
  SetActive(ToolSetObject(), false);
  SetActive(LevelRoot(), false);
  // This shows Proxy and the set-up camera itself, so ShowLevelView(false) is not needed here.
  if (Yewfield::GraveyardController* grid = GraveyardController.Get()) grid->SetupTomb(_currentCellId);
  if (SDK::FullScreenController* fade = SDK::FullScreenController::Instance().Get()) fade->Hide();
  GameMode = Yewfield::GameMode::SetupTomb;
  if (postCallback) postCallback();
}

void GraveyardManager::GoToNextLevel(bool coinsMultiplied) {
  GameMode = Yewfield::GameMode::Lock;
  SDK::FullScreenController* fade = SDK::FullScreenController::Instance().Get();
  if (!fade) {
    Log::Error("GraveyardManager.GoToNextLevel: there is no full-screen fade; the next level starts without it");
    // The switch runs at once, so the Lock set above is lifted inside NextLevel.
    return NextLevel(coinsMultiplied);
  }
  fade->FullScreenOnShown.AddOneShotListener(*this, [this, coinsMultiplied] { NextLevel(coinsMultiplied); });
  fade->Show();
}

void GraveyardManager::NextLevel(bool coinsMultiplied) {
  // The style afterwards is fixed at EaseInOut, whatever the brain used before; EnterSetupTomb
  // keeps the current one instead.
  CutToTheNewView(Platform::BlendStyle::EaseInOut);
  if (Yewfield::GraveyardController* grid = GraveyardController.Get()) {
    grid->_isEnabled = false;
    if (Platform::UI::DynamicJoystick* joystick = grid->DynamicJoystick.Get()) joystick->gameObject().SetActive(false);
    if (Platform::Transform* rig = grid->ObjectForMove.Get()) rig->gameObject().SetActive(false);
    // The joystick, the rig and the set-up camera are all off before the level is shown, so no
    // grid camera competes with the level's.
    SetActive(grid->SetupTombCam.Get(), false);
  }
  ShowLevelView(true);
  if (SDK::FullScreenController* fade = SDK::FullScreenController::Instance().Get()) fade->Hide();
  GameMode = Yewfield::GameMode::Level;
  // The interface banks the level's reward and starts the next level.
  GameManager* manager = GameManager::Instance().Get();
  // Called last, with the view and the mode already switched, so code that starts the next level
  // finds GameMode at Level.
  if (SDK::GuiController* gui = manager ? manager->Gui.Get() : nullptr)
    gui->NextLevelChecking(coinsMultiplied);
  else
    Log::Error("GraveyardManager.NextLevel: there is no interface controller to go on to the next level");
}

// Goes to the level view at once, with no fade, no cut of the camera blend and no call to the
// interface, so no reward is banked and no level is started from here.
void GraveyardManager::ActivateCommonLevelCamMode() {
  if (GameManager* manager = GameManager::Instance().Get()) manager->DeactivateCams(0);
  if (Yewfield::GraveyardController* grid = GraveyardController.Get()) {
    grid->_isEnabled = false;
    if (Platform::UI::DynamicJoystick* joystick = grid->DynamicJoystick.Get()) joystick->gameObject().SetActive(false);
  }
  ShowLevelView(true);
  GameMode = Yewfield::GameMode::Level;
}

void GraveyardManager::SpawnBuyCellDelayed(const LevelSettingsProfileEntity& nextSettings) {
  // Only the id goes into the task, because the settings are held by reference and might not last
  // through the delay.
  StartTask(SpawnBuyCellLater(nextSettings.CellId));
}

Platform::Task GraveyardManager::SpawnBuyCellLater(int cellId) {
  co_await Platform::WaitSeconds(BUY_CELL_DELAY);
  // Looked up after the wait, so the marker goes to the cell as it stands then, even if the grid
  // was rebuilt meanwhile.
  Yewfield::GraveyardController* grid = GraveyardController.Get();
  SceneObject* cell = grid ? grid->CellAt(cellId, "SpawnBuyCellDelayed") : nullptr;
  SDK::ParticleController* particles = SDK::ParticleController::Instance().Get();
  if (!cell || !particles) {
    // Cleared so that the field does not go on naming an earlier marker when none was spawned.
    _previousBuyCellObject = nullptr;
    co_return;
  }
  _previousBuyCellObject = particles->SpawnBuyCell(&gameObject(), cell->transform().position()).Get();
}

// Ends the level and does nothing else: no coins are taken and no cell is changed here. Without a
// game manager the call has no effect.
void GraveyardManager::BuyCell() {
  if (GameManager* manager = GameManager::Instance().Get()) manager->LevelCompleted(false, false);
}

struct GraveyardManagerRegistration {
  static void Fields(Platform::TypeBuilder<GraveyardManager>& type) {
    using G = GraveyardManager;
    type.Field("GraveyardController", &G::GraveyardController);
    type.Field("GameMode", &G::GameMode);
    type.Field("LevelSettingsProfile", &G::LevelSettingsProfile);
    type.Field("TombSettingsProfile", &G::TombSettingsProfile);
    type.Field("FaceMasks", &G::FaceMasks);
    type.Field("Faces", &G::Faces);
    type.Field("PatternMasks", &G::PatternMasks);
    type.Field("GroundCemetaryPref", &G::GroundCemetaryPref);
    type.Field("NonGrassCemetaryPref", &G::NonGrassCemetaryPref);
    // The methods offered by name take no arguments; switches that need a level entry or callbacks
    // are called directly.
    type.Method("InitializeGrid", &G::InitializeGrid);
    type.Method("ActivateCommonLevelCamMode", &G::ActivateCommonLevelCamMode);
    type.Method("BuyCell", &G::BuyCell);
  }
};

YEWFIELD_REGISTER_COMPONENT(GraveyardManager) { GraveyardManagerRegistration::Fields(type); }

}  // namespace Brightwick::Casual::Yewfield

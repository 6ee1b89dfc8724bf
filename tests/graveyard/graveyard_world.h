#pragma once
// A graveyard to test in: the game manager of game_world.h over a level list the test writes
// (one entry per level, tools by name), six tomb types whose looks are small named objects, the
// real full-screen fade, buy-cell marker and coin hands of the shipped data, a main camera, and
// the graveyard manager with its grid component, the grid root (Proxy), the two grid cameras
// (virtual cameras above the level's) and a joystick. The ground, slot, shadow, leaves, grass, flowers and coin-burst templates are
// tiny named objects, so a test reads what a cell holds by name. Start() runs the first frame of the manager and the grid.

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_world.h"
#include "effects/full_screen_controller.h"
#include "effects/particle_controller.h"
#include "graveyard/graveyard_controller.h"
#include "graveyard/graveyard_manager.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/log.h"
#include "platform/ui/dynamic_joystick.h"

namespace graveyard_test {

using Brightwick::Casual::Yewfield::GameMode;
using Brightwick::Casual::Yewfield::GraveyardController;
using Brightwick::Casual::Yewfield::GraveyardManager;
using Brightwick::Casual::Yewfield::LevelSettingsProfileEntity;
using Platform::SceneObject;

struct Grave {
  std::vector<std::string> tools;  // ToolsOnLevel by name
  std::string tomb = "Tomb1";
};

class GraveyardWorld {
 public:
  // `graves`: the level list, entry n in cell n. With `spawn` every cell gets its green slot.
  explicit GraveyardWorld(const std::vector<Grave>& graves, bool spawn = true, int columns = 4, int rows = 5);

  // Boots the game manager at the counter (the level on screen is index counter - 1) and runs
  // the grid's first frame.
  void Start(int counter = 1);
  void RunSeconds(double seconds) { world.RunSeconds(seconds); }
  void Tick() { world.engine.Tick(game_test::kFrame); }

  LevelSettingsProfileEntity Entry(int index) const;
  // The names of the direct children of an object ("" entries never appear).
  static std::vector<std::string> ChildNames(const SceneObject* object);
  // What stands in cell i's slot, by name; "(no slot)" when the cell has none.
  std::string SlotContents(int cell) const;
  std::string FadeState() const;

  game_test::GameWorld world;
  Platform::LogCapture log;
  GraveyardManager* graveyard = nullptr;
  GraveyardController* grid = nullptr;
  SceneObject* proxy = nullptr;       // the grid view's root
  SceneObject* rig = nullptr;         // ObjectForMove
  SceneObject* setupCam = nullptr;    // SetupTombCam
  SceneObject* joystick = nullptr;
  SceneObject* toolSet = nullptr;
  SceneObject* levelCam = nullptr;    // the level's virtual camera (priority 10; the grid's are 20)
  Brightwick::Casual::SDK::FullScreenController* fade = nullptr;
  Platform::Camera* camera = nullptr;
};

}  // namespace graveyard_test

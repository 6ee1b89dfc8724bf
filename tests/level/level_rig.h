#pragma once
// A grave to play in tests: the game scene of game_world.h with level cameras, the real
// full-screen fade, in-level hints and next-tool window (linked in from the shipped data), a
// vibration controller whose haptics are recorded, a tool set with one tool per ToolsType, a
// real tomb plate
// look, and one level template holding all ten stages: the real grinder (one crust piece to
// clear), the real grass fill on the shipped lawn, the real simple stages, and the real drag
// stages (the shipped coffin) scripted so that a unit of progress completes them once they
// have opened. Every scripted stage records its activations (StageScript). The level list is
// written by the test (tool lists per level).

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_world.h"
#include "effects/full_screen_controller.h"
#include "graveyard/graveyard_manager.h"
#include "level/level_controller.h"
#include "level/stages/drag_drop_stages.h"
#include "platform/camera/virtual_camera.h"
#include "platform/resources/instantiate.h"
#include "tools/graveyard_tool_set_controller.h"
#include "tools/next_tool_window.h"
#include "platform/null/null_services.h"
#include "ui/game_gui.h"

namespace level_test {

using Brightwick::Casual::Yewfield::ABaseStageData;
using Brightwick::Casual::Yewfield::LevelController;
using Brightwick::Casual::Yewfield::ToolsType;

// What the flow tests read and do of a scripted stage.
struct StageScript {
  virtual ~StageScript() = default;
  std::vector<ToolsType> activations;  // the previous tool of each ActivateStage
  bool active = false;                 // its activation steps have run
  // Completes the stage once it is active; true when it did.
  virtual bool IncrementProgress() = 0;
};

class ScriptedStage : public ABaseStageData, public StageScript {
 public:
  ToolsType Tool = ToolsType::TombChanging;

  void ActivateStage(ToolsType previousTool) override;
  void OnSpecialReaction() override {}
  bool IncrementProgress() override;
  ToolsType StageTool() const override { return Tool; }
};

// A real drag stage whose unit of progress completes it (ForceComplete) once it has opened.
template <class Base>
class ScriptedDragStage : public Base, public StageScript {
 public:
  void ActivateStage(ToolsType previousTool) override {
    activations.push_back(previousTool);
    this->OnActivateStage.AddOneShotListener(*this, [this] { active = true; });
    Base::ActivateStage(previousTool);
  }
  bool IncrementProgress() override {
    if (!active) return false;
    active = false;
    this->ForceComplete();
    return true;
  }
};
class ScriptedOldTomb : public ScriptedDragStage<Brightwick::Casual::Yewfield::DragDropOldTombStageData> {};
class ScriptedCoffin : public ScriptedDragStage<Brightwick::Casual::Yewfield::DragDropCoffinStageData> {};

struct LevelEntry {
  std::vector<std::string> tools;  // ToolsOnLevel by name; the first of TombChanging/Grinder opens
  std::string nextTool = "None";
  int nextToolPercent = 0;
  std::string faceMask = "Mask1";     // FaceMask: which face the engraver lays out
  std::string patternMask = "Mask1";  // PatternMask: which stencil the painter lays out
};

// A level that opens with the old tomb (its stone changed, then ground) and one that ends in
// the coffin's drag and drop.
inline const std::vector<LevelEntry> kOldTombLevel = {{{"TombChanging", "Grinder"}}};
inline const std::vector<LevelEntry> kCoffinLevel = {{{"Grinder", "Cleaner", "Engraver", "Painter", "CoffinDragDrop"}}};

// Gives a graveyard manager the shipped faces, face masks and patterns, in mask order, as the
// main scene's manager holds them.
void AddShippedFaces(Brightwick::Casual::Yewfield::GraveyardManager& graveyard);

class LevelRig {
 public:
  explicit LevelRig(const std::vector<LevelEntry>& levels);

  // Starts the manager (it instantiates the level of the counter), gives it a player and runs
  // the level's first frame.
  Brightwick::Casual::SDK::GameManager& Boot(int counter = 1);
  LevelController& Level() const { return *world.manager->CurrentLevelController.Get(); }
  template <class T>
  T& Stage(const std::string& name) const {
    return *Level().gameObject().Find(name)->GetComponent<T>();
  }
  StageScript& Scripted(const std::string& name) const { return dynamic_cast<StageScript&>(Stage<ABaseStageData>(name)); }
  std::string FadeState() const;
  int ActiveCamera() const;  // the one active level camera, -1 when not exactly one
  void RunSeconds(double seconds) { world.RunSeconds(seconds); }
  void Tap();  // a press on the full-screen tap area
  // How many times the haptic pattern of that name ("LightImpact") was played.
  int Haptics(const std::string& name) const;
  // Puts the primary pointer down (held from the next frame on) or lifts it.
  void Hold(bool down);
  // The errors logged, less the engraver's and painter's report that there is no graveyard
  // manager to take their faces and patterns from: the rig's scene has none on purpose.
  int Errors() const;

  game_test::GameWorld world;
  Platform::LogCapture log;
  Brightwick::Casual::SDK::FullScreenController* fade = nullptr;
  Brightwick::Casual::Yewfield::GameGUI* gui = nullptr;
  std::vector<Platform::SceneObject*> cameras;
  Brightwick::Casual::SDK::PlayerController* player = nullptr;
  Brightwick::Casual::Yewfield::NextToolWindow* nextToolWindow = nullptr;
  std::shared_ptr<Platform::NullHapticDevice> haptics = std::make_shared<Platform::NullHapticDevice>();
  // The scene's tool set, standing away from the origin, with one tool per ToolsType.
  Brightwick::Casual::Yewfield::GraveyardToolSetController* toolSet = nullptr;
};

}  // namespace level_test

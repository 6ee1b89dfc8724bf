/*
 * Builds a playable level for tests out of generated JSON and shipped assets. The constructor
 * links shipped folders into a temporary data root, writes the level list, tomb list and grave
 * template beside them, then creates the interface, tools and cameras. Boot must come after it,
 * because the game manager it adds loads those files and takes those cameras. The remaining
 * helpers send input or read state back, and the scripted stages let a test finish a step on
 * command.
 */
#include "level/level_rig.h"

#include "core/player_controller.h"
#include "core/scene_helpers.h"
#include "effects/black_screen_data.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_system.h"
#include "platform/input.h"
#include "platform/resources/image_resources.h"
#include "effects/vibration_controller.h"
#include "platform/device/haptics.h"
#include "platform/type_registry.h"

namespace level_test {

using Brightwick::Casual::SDK::GameManager;

// Records the previous tool at once, but the stage becomes active only in the callback handed to
// the fade. Until that has run, IncrementProgress refuses, so a test has to let the opening finish
// first.
void ScriptedStage::ActivateStage(ToolsType previousTool) {
  activations.push_back(previousTool);
  ActivateCam();
  ActivateBehindOpeningFade(previousTool, [this] {
    RaiseActivation();
    active = true;
  });
}

bool ScriptedStage::IncrementProgress() {
  if (!active) return false;
  // Cleared before Complete, so a call made from inside the completion, or a second one after it,
  // returns false instead of completing the stage twice.
  active = false;
  Complete();
  return true;
}

// Registration lets a JSON template create the component by its type name and set Tool on it.
YEWFIELD_REGISTER_COMPONENT_BASED(ScriptedStage, ABaseStageData) { type.Field("Tool", &ScriptedStage::Tool); }
// Adds no fields of its own. The grave template still sets _dragAndDropLayerName on this type,
// which comes from the registered base.
YEWFIELD_REGISTER_COMPONENT_BASED(ScriptedOldTomb, Brightwick::Casual::Yewfield::DragDropOldTombStageData) {}
YEWFIELD_REGISTER_COMPONENT_BASED(ScriptedCoffin, Brightwick::Casual::Yewfield::DragDropCoffinStageData) {}

namespace {
// Builds a JSON array: Grinder and Cleaner give ["Grinder", "Cleaner"], and an empty list gives
// []. Names are inserted unescaped, so they must not contain quotes or backslashes.
std::string Quoted(const std::vector<std::string>& names) {
  std::string out = "[";
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", \"" : "\"") + names[i] + "\"";
  return out + "]";
}

// The component text must arrive without its closing brace, as in {"type": "VacuumStageData",
// because CameraIndex is appended as its last field and the object is closed here.
std::string StageChild(const std::string& name, const std::string& component, int camera) {
  return R"({"name": ")" + name + R"(", "components": [)" + component + R"(, "CameraIndex": )" + std::to_string(camera) +
         "}]}";
}
}  // namespace

LevelRig::LevelRig(const std::vector<LevelEntry>& levels) {
  // The fade, the hints and the plates of the shipped data, beside the test's own files.
  const std::filesystem::path shipped = std::filesystem::path(YEWFIELD_ASSETS_DIR) / "resources";
  // Folders are linked one by one instead of linking the whole resources folder. "config" and
  // "levels" are left out because the rig writes its own files there, which must not land in the
  // shipped data.
  for (const char* dir : {"animators", "feedback", "ui", "tombs", "texts", "grass", "effects", "coffins", "faces",
                          "face_masks", "patterns"})
    std::filesystem::create_directory_symlink(shipped / dir, world.data.root() / "resources" / dir);

  // This config folder sits beside resources, not inside it, and has to exist before the link to
  // the layer list can be placed in it.
  std::filesystem::create_directories(world.data.root() / "config");
  std::filesystem::create_symlink(shipped.parent_path() / "config" / "layers.json", world.data.root() / "config" / "layers.json");
  world.engine.System<Platform::AnimatorSystem>().SetResourceRoot(shipped);
  Platform::InstallResourceImageLoader();  // the pictures of the faces, stencils and plates

  std::string list = R"({"$type": "LevelSettingsProfile", "TombSettings": "config/test_tombs", "Levels": [)";
  std::string names, years, texts;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelEntry& e = levels[i];
    std::string first = "None";
    // The first of the two possible opening tools in list order wins: Vacuum, TombChanging,
    // Grinder gives TombChanging. A list with neither keeps "None".
    for (const std::string& t : e.tools)
      if (t == "TombChanging" || t == "Grinder") {
        first = t;
        break;
      }
    list += std::string(i ? ", " : "") + R"({"CellId": )" + std::to_string(i) + R"(, "FirstTool": ")" + first +
            R"(", "ToolsOnLevel": )" + Quoted(e.tools) + R"(, "NextTool": ")" + e.nextTool +
            R"(", "NextToolPercent": )" + std::to_string(e.nextToolPercent) + R"(, "FaceMask": ")" + e.faceMask +
            R"(", "PatternMask": ")" + e.patternMask + R"(")" +
            R"(, "LeafsPrefabName": "", "GrassCutStagePrefabName": "", "GraveFillingPrefabName": "", "CoffinPrefabName": "coffins/coffin_01_pref"})";
    // Names, Years and Textes run parallel to Levels, so each level adds one entry to all three.
    names += std::string(i ? ", " : "") + "\"Ada Grey\"";
    years += std::string(i ? ", " : "") + "\"1901 - 1987\"";
    texts += std::string(i ? ", " : "") + "\"Rest well\"";
  }
  list += "], \"Names\": [" + names + "], \"Years\": [" + years + "], \"Textes\": [" + texts + "]}";
  world.data.Write("config/test_levels", list);
  // Tomb1 is the only profile written, so a level of another tomb type would find none.
  world.data.Write("config/test_tombs", R"({"$type": "TombSettingsProfile", "Tombs": [{"TombType": "Tomb1",
      "NewPrefabName": "tombs/tomb_new_01_pref", "ExplosionPrefabName": "effects/rocks_fx", "OldPrefabName": "tombs/tomb_old_01_pref",
      "NewForSavePrefabName": "tombs/tomb_restored_01_pref"}]})");

  // A value starting with @ refers to an object of this template by name, so each one must match a
  // child added below; renaming a child means changing its reference too.
  std::string grave = R"({"name": "Grave", "components": [{"type": "LevelController",
      "LevelSettingsProfile": "config/test_levels", "EnvironmentPrefab": "",
      "DragDropOldTombStageData": "@OldTomb", "VacuumStageData": "@Vacuum", "DragDropCoffinStageData": "@Coffin",
      "AlignerStageData": "@Aligner", "GrassFillStageData": "@GrassFill", "GrassCutStageData": "@GrassCut",
      "GrinderStageData": "@Grinder", "CleanerStageData": "@Cleaner", "EngraverStageData": "@Engraver",
      "PainterStageData": "@Painter", "SpecificCellStages": "@Cell", "GreenPlane": "@Green"}], "children": [)";
  grave += StageChild("OldTomb", R"({"type": "ScriptedOldTomb", "_dragAndDropLayerName": "OldTombstone")", 1) + ", ";
  grave += StageChild("Vacuum", R"({"type": "VacuumStageData")", 1) + ", ";
  grave += StageChild("GrassCut", R"({"type": "GrassCutStageData")", 1) + ", ";
  grave += StageChild("Grinder", R"({"type": "GrinderStageData", "NeedProgress": 1)", 2) + ", ";
  grave += StageChild("Cleaner", R"({"type": "CleanerStageData")", 2) + ", ";
  grave += StageChild("Engraver", R"({"type": "EngraverStageData")", 3) + ", ";
  grave += StageChild("Painter", R"({"type": "PainterStageData")", 3) + ", ";
  grave += StageChild("Coffin", R"({"type": "ScriptedCoffin")", 1) + ", ";
  grave += StageChild("Aligner", R"({"type": "AlignerStageData")", 1) + ", ";
  // Written out by hand because StageChild has no room for children, and this stage needs one: its
  // animator reference leads to the nested Grass object, whose template comes from the linked
  // grass folder.
  grave += R"({"name": "GrassFill", "components": [{"type": "GrassFillStageData", "CameraIndex": 1,
      "GrassAnimator": "@GrassFill/Grass", "ACTION_NAME": "Grass_Grow", "Multiplier": "GrowSpeed"}],
      "children": [{"name": "Grass", "template": "grass/grass_fill_01_pref"}]}, )";
  grave += R"({"name": "Cell"}, {"name": "Green", "active": false}]})";
  world.data.Write("levels/grave", grave);
  std::string templates;
  // Every level shares the one grave template; what differs between them is their entry in the
  // level list.
  for (size_t i = 0; i < levels.size(); ++i) templates += std::string(i ? ", " : "") + "\"levels/grave\"";
  world.data.Write("config/levels",
                   R"({"$type": "LevelsPreset", "UseResourcesLoading": true, "Levels": [)" + templates + "]}");

  Platform::SceneObject* fadeObject = Platform::Instantiate("feedback/full_screen_fade");
  // A template that fails to instantiate leaves the pointer null instead of stopping the rig.
  // FadeState and Tap check for that.
  fade = fadeObject ? fadeObject->GetComponent<Brightwick::Casual::SDK::FullScreenController>() : nullptr;
  Platform::SceneObject* guiObject = Platform::Instantiate("ui/game_gui");
  gui = guiObject ? guiObject->GetComponent<Brightwick::Casual::Yewfield::GameGUI>() : nullptr;
  Platform::SceneObject* windowObject = Platform::Instantiate("ui/next_tool_window");
  nextToolWindow = windowObject ? windowObject->GetComponent<Brightwick::Casual::Yewfield::NextToolWindow>() : nullptr;
  world.engine.System<Platform::HapticsSystem>().SetDevice(haptics);
  Platform::SceneObject::Create("VibrationController", world.engine.activeScene())
      .AddComponent<Brightwick::Casual::SDK::VibrationController>();
  Platform::SceneObject& tools = Platform::SceneObject::Create("GraveyardToolSet", world.engine.activeScene());
  tools.transform().SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));
  toolSet = &tools.AddComponent<Brightwick::Casual::Yewfield::GraveyardToolSetController>();
  // One controller for each ToolsType value from 1 to 10, parented to the tool set and also listed
  // in it.
  for (int t = 1; t <= 10; ++t) {
    Platform::SceneObject& tool = Platform::SceneObject::Create("Tool " + std::to_string(t), world.engine.activeScene());
    tool.SetParent(&tools);
    auto& controller = tool.AddComponent<Brightwick::Casual::Yewfield::ToolController>();
    controller.ToolsType = static_cast<ToolsType>(t);
    toolSet->Tools.push_back(&controller);
  }
  for (int i = 0; i < 5; ++i) {
    Platform::SceneObject& cam = Platform::SceneObject::Create("Level Camera " + std::to_string(i), world.engine.activeScene());
    cam.AddComponent<Platform::VirtualCamera>();
    // The position in this list is the number that ActiveCamera reports, and Boot hands the
    // cameras to the manager in the same order.
    cameras.push_back(&cam);
  }
}

// The order of steps is fixed. The first frame wakes the objects made by the constructor; the
// manager is then created and given its proxy, cameras and saved counter before the second frame,
// in which its start-up reads them. The player is added once the level exists, and the third frame
// is the level's first.
GameManager& LevelRig::Boot(int counter) {
  world.engine.Tick(game_test::kFrame);  // the fade and the hints wake
  Platform::SceneObject& o = Platform::SceneObject::Create("GameManager", world.engine.activeScene());
  GameManager& manager = o.AddComponent<GameManager>();
  world.manager = &manager;
  manager.LevelProxy = world.proxy;
  for (Platform::SceneObject* cam : cameras) manager.LevelCameras.push_back(cam->GetComponent<Platform::VirtualCamera>());
  // The counter goes in through the saved preference, as if earlier levels had been played. For 1
  // nothing is written, so the manager starts without a saved value.
  if (counter != 1) Platform::PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, counter);
  world.engine.Tick(game_test::kFrame);  // the manager's start-up instantiates the level
  player = &world.GivePlayer();
  world.engine.Tick(game_test::kFrame);  // the level's first frame
  return manager;
}

// Returns an empty string when any link from the fade to its animator is missing, so a test
// comparing state names fails instead of crashing.
std::string LevelRig::FadeState() const {
  auto* holder = fade ? fade->BlackScreenData.Get() : nullptr;
  Platform::Animator* animator = holder ? holder->Animator.Get() : nullptr;
  return animator ? animator->CurrentStateName() : "";
}

// Returns -1 both when no camera is active and when several are: with 1 and 3 active, the second
// hit ends the search. A valid index therefore also proves that the other cameras are off.
int LevelRig::ActiveCamera() const {
  int found = -1;
  for (size_t i = 0; i < cameras.size(); ++i)
    if (cameras[i]->activeSelf()) {
      if (found != -1) return -1;
      found = static_cast<int>(i);
    }
  return found;
}

int LevelRig::Haptics(const std::string& name) const {
  int count = 0;
  // The comparison adds 1 for a matching name and 0 otherwise.
  for (const Platform::HapticRecord& record : haptics->plays) count += record.name == name;
  return count;
}

void LevelRig::Hold(bool down) {
  // Press and release use the same point, so a pair of calls contains no movement.
  Platform::Input::Inject({0, down ? Platform::PointerEventKind::Down : Platform::PointerEventKind::Up, {270.0f, 480.0f}});
}

// Appends to the lists, so a second call would add the same five again. Starting from empty lists,
// index 2 is number 03 in all three.
void AddShippedFaces(Brightwick::Casual::Yewfield::GraveyardManager& graveyard) {
  for (const char* n : {"01", "02", "03", "04", "05"}) {
    graveyard.FaceMasks.emplace_back(std::string("face_masks/face_mask_") + n + "_pref");
    graveyard.Faces.emplace_back(std::string("faces/face_") + n + "_pref");
    graveyard.PatternMasks.emplace_back(std::string("patterns/pattern_mask_") + n + "_pref");
  }
}

// The rig's constructor adds no GraveyardManager, so the error about its absence is expected and
// subtracted: three errors, one of them that message, count as two.
int LevelRig::Errors() const {
  return log.Count(Platform::LogLevel::Error) - log.Count(Platform::LogLevel::Error, "there is no GraveyardManager in the scene");
}

void LevelRig::Tap() {
  // Raises the press event directly instead of injecting pointer input, so it does not depend on
  // screen position; without the interface it does nothing.
  if (gui && gui->FullScreenClickable.Get()) gui->FullScreenClickable->OnPressedEvent.Invoke();
}

}  // namespace level_test

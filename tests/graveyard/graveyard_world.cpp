/*
 * Sets up a graveyard scene for tests and reads it back as plain strings. The constructor first
 * fills the scratch data root with links to shipped folders and generated JSON, then builds the
 * cameras, effects, manager and grid, which refer to that data by path. It runs no frame itself:
 * Start saves the level counter, boots the game manager and ticks once. After that the readers
 * turn slots, child objects and the fade's animator into names that a test can compare.
 */
#include "graveyard/graveyard_world.h"

#include "effects/black_screen_data.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_system.h"
#include "platform/resources/instantiate.h"
#include "platform/transform.h"
#include "tools/graveyard_tool_set_controller.h"

namespace graveyard_test {

namespace {
// Builds a JSON array by putting the separator in front of each name but the first: a and b give
// ["a", "b"], and an empty list gives []. Names are not escaped, so they must hold no quotes or
// backslashes.
std::string Quoted(const std::vector<std::string>& names) {
  std::string out = "[";
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", \"" : "\"") + names[i] + "\"";
  return out + "]";
}
std::string Named(const std::string& name) { return R"({"name": ")" + name + R"("})"; }
}  // namespace

GraveyardWorld::GraveyardWorld(const std::vector<Grave>& graves, bool spawn, int columns, int rows) {
  const std::filesystem::path shipped = std::filesystem::path(YEWFIELD_ASSETS_DIR) / "resources";
  // Each link needs the resources folder to exist and the name to be free in it, otherwise the
  // filesystem call throws. The generated g, t, levels and config data use other folder names, so
  // writing them does not go through these links into the shipped data.
  for (const char* dir : {"animators", "feedback", "ui", "texts", "props"})
    std::filesystem::create_directory_symlink(shipped / dir, world.data.root() / "resources" / dir);
  // The folder has to be made first, because creating a symlink does not create its parents.
  std::filesystem::create_directories(world.data.root() / "config");
  std::filesystem::create_symlink(shipped.parent_path() / "config" / "layers.json", world.data.root() / "config" / "layers.json");
  world.engine.System<Platform::AnimatorSystem>().SetResourceRoot(shipped);

  std::string list = R"({"$type": "LevelSettingsProfile", "TombSettings": "config/test_tombs", "Levels": [)";
  std::string levels;
  // Fills two lists in step, so level settings and level presets have the same length and index n
  // means the same grave in both. The index is also the CellId: the second grave gets CellId 1.
  for (size_t i = 0; i < graves.size(); ++i) {
    list += std::string(i ? ", " : "") + R"({"CellId": )" + std::to_string(i) + R"(, "TombType": ")" + graves[i].tomb +
            R"(", "ToolsOnLevel": )" + Quoted(graves[i].tools) + "}";
    levels += std::string(i ? ", " : "") + "\"levels/plain\"";
  }
  world.data.Write("config/test_levels", list + "]}");
  std::string tombs = R"({"$type": "TombSettingsProfile", "Tombs": [)";
  // A Grave's tomb has to be one of Tomb1 to Tomb6 to match an entry written here.
  for (int t = 1; t <= 6; ++t) {
    const std::string n = std::to_string(t);
    tombs += std::string(t > 1 ? ", " : "") + R"({"TombType": "Tomb)" + n + R"(", "NewPrefabName": "t/new)" + n +
             R"(", "OldPrefabName": "t/old)" + n + R"(", "NewForSavePrefabName": "t/restored)" + n + R"("})";
    world.data.Write("t/old" + n, Named("Old Tomb " + n));
    world.data.Write("t/restored" + n, Named("Restored Tomb " + n));
  }
  world.data.Write("config/test_tombs", tombs + "]}");
  world.data.Write("levels/plain", Named("Plain Level"));
  world.data.Write("config/levels", R"({"$type": "LevelsPreset", "UseResourcesLoading": true, "Levels": [)" + levels + "]}");
  for (const char* name : {"slot", "shadow", "ground", "nongrass", "leaves", "grass", "flowers", "coins"})
    world.data.Write(std::string("g/") + name, Named(std::string("G ") + name));

  Platform::Scene& scene = world.engine.activeScene();
  // If the fade template can't be instantiated, fade stays null and FadeState reports an empty
  // string instead of crashing.
  SceneObject* fadeObject = Platform::Instantiate("feedback/full_screen_fade");
  fade = fadeObject ? fadeObject->GetComponent<Brightwick::Casual::SDK::FullScreenController>() : nullptr;

  SceneObject& cameraObject = SceneObject::Create("Main Camera", scene);
  cameraObject.SetTag("MainCamera");
  camera = &cameraObject.AddComponent<Platform::Camera>();
  cameraObject.AddComponent<Platform::CameraBrain>().DefaultBlend = {Platform::BlendStyle::EaseInOut, 1.0f};
  levelCam = &SceneObject::Create("Level Camera", scene);
  levelCam->transform().SetPosition({0.4f, 2.5f, -6.8f});
  levelCam->AddComponent<Platform::VirtualCamera>();

  SceneObject& effects = SceneObject::Create("Effects", scene);
  auto& particles = effects.AddComponent<Brightwick::Casual::SDK::ParticleController>();
  particles.BuyCell = Platform::TemplateRef("props/buy_cell");  // the shipped marker
  particles.Flowers = Platform::TemplateRef("g/flowers");
  particles.CoinIncrease = Platform::TemplateRef("g/coins");

  toolSet = &SceneObject::Create("ToolSet", scene);
  toolSet->AddComponent<Brightwick::Casual::Yewfield::GraveyardToolSetController>();

  SceneObject& root = SceneObject::Create("Graveyard", scene);
  graveyard = &root.AddComponent<GraveyardManager>();
  graveyard->LevelSettingsProfile = decltype(graveyard->LevelSettingsProfile)("config/test_levels");
  graveyard->TombSettingsProfile = decltype(graveyard->TombSettingsProfile)("config/test_tombs");
  graveyard->GroundCemetaryPref = Platform::TemplateRef("g/ground");
  graveyard->NonGrassCemetaryPref = Platform::TemplateRef("g/nongrass");
  proxy = &SceneObject::Create("GridProxy", root);
  proxy->transform().SetPosition({100, 0, 0});
  proxy->SetActive(false);
  rig = &SceneObject::Create("Grid Camera", root);
  rig->transform().SetPosition({0, 9, -8});
  // The higher priority lets this camera win over the level camera as soon as its object is
  // active, so it has to start inactive.
  rig->AddComponent<Platform::VirtualCamera>().Priority = 20;
  rig->SetActive(false);
  setupCam = &SceneObject::Create("Setup Tomb Camera", root);
  setupCam->transform().SetPosition({0, 3.5f, -4});
  setupCam->AddComponent<Platform::VirtualCamera>().Priority = 20;
  setupCam->SetActive(false);
  joystick = &SceneObject::Create("Joystick", root);
  auto& stick = joystick->AddComponent<Platform::UI::DynamicJoystick>();
  joystick->SetActive(false);

  SceneObject& gridObject = SceneObject::Create("GraveyardGrid", root);
  grid = &gridObject.AddComponent<GraveyardController>();
  grid->Columns = columns;
  grid->Rows = rows;
  grid->NeedSpawn = spawn;
  grid->Proxy = proxy;
  grid->ObjectForMove = &rig->transform();
  grid->SetupTombCam = setupCam;
  grid->DynamicJoystick = &stick;
  grid->SlotPref = Platform::TemplateRef("g/slot");
  grid->TombShadowPref = Platform::TemplateRef("g/shadow");
  grid->LeafsCemetaryPref = Platform::TemplateRef("g/leaves");
  grid->GrassCutCemetaryPref = Platform::TemplateRef("g/grass");
  // The manager gets the grid once the grid's fields are filled, and all of this happens before
  // the first tick in Start.
  graveyard->GraveyardController = grid;
}

// The counter is one-based: 3 shows the level at index 2. For 1 nothing is saved, so the stored or
// default value applies. Saving comes before Boot, which starts the game at that counter.
void GraveyardWorld::Start(int counter) {
  if (counter != 1) Platform::PlayerPrefs::SetInt(Brightwick::Casual::SDK::GameManager::CURRENT_LEVEL, counter);
  world.Boot();
  world.manager->CameraBrain = camera->gameObject().GetComponent<Platform::CameraBrain>();
  Tick();  // the grid's first frame
}

// An index outside the list throws std::out_of_range; a negative one does too, since the cast
// turns it into a huge number.
LevelSettingsProfileEntity GraveyardWorld::Entry(int index) const {
  return graveyard->LevelSettingsProfile.Get()->Levels.at(static_cast<size_t>(index));
}

// A null object gives an empty list. Children that are no longer alive but still attached are
// skipped, so a removed object doesn't show up in a comparison.
std::vector<std::string> GraveyardWorld::ChildNames(const SceneObject* object) {
  std::vector<std::string> names;
  if (!object) return names;
  for (int i = 0; i < object->childCount(); ++i)
    if (object->child(i).IsAlive()) names.push_back(object->child(i).name());
  return names;
}

// Children are joined in their order, as in "A, B". An empty result means that the slot is there
// but holds nothing, which differs from "(no slot)". The cell must not be negative, as just the
// upper bound is checked.
std::string GraveyardWorld::SlotContents(int cell) const {
  if (cell >= static_cast<int>(grid->GreenAreaCells.size())) return "(no slot)";
  std::string out;
  for (const std::string& name : ChildNames(grid->GreenAreaCells[static_cast<size_t>(cell)].Get()))
    out += (out.empty() ? "" : ", ") + name;
  return out;
}

// Follows fade, its data holder and the animator, and gives an empty string as soon as one of them
// is null.
std::string GraveyardWorld::FadeState() const {
  auto* holder = fade ? fade->BlackScreenData.Get() : nullptr;
  Platform::Animator* animator = holder ? holder->Animator.Get() : nullptr;
  return animator ? animator->CurrentStateName() : "";
}

}  // namespace graveyard_test

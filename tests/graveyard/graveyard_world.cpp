#include "graveyard/graveyard_world.h"

#include "effects/black_screen_data.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_system.h"
#include "platform/resources/instantiate.h"
#include "platform/transform.h"
#include "tools/graveyard_tool_set_controller.h"

namespace graveyard_test {

namespace {
std::string Quoted(const std::vector<std::string>& names) {
  std::string out = "[";
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", \"" : "\"") + names[i] + "\"";
  return out + "]";
}
std::string Named(const std::string& name) { return R"({"name": ")" + name + R"("})"; }

}  // namespace

GraveyardWorld::GraveyardWorld(const std::vector<Grave>& graves, bool spawn, int columns, int rows) {
  const std::filesystem::path shipped = std::filesystem::path(YEWFIELD_ASSETS_DIR) / "resources";
  for (const char* dir : {"animators", "feedback", "ui", "texts"})
    std::filesystem::create_directory_symlink(shipped / dir, world.data.root() / "resources" / dir);
  std::filesystem::create_directories(world.data.root() / "config");
  std::filesystem::create_symlink(shipped.parent_path() / "config" / "layers.json", world.data.root() / "config" / "layers.json");
  world.engine.System<Platform::AnimatorSystem>().SetResourceRoot(shipped);

  std::string list = R"({"$type": "LevelSettingsProfile", "TombSettings": "config/test_tombs", "Levels": [)";
  std::string levels;
  for (size_t i = 0; i < graves.size(); ++i) {
    list += std::string(i ? ", " : "") + R"({"CellId": )" + std::to_string(i) + R"(, "TombType": ")" + graves[i].tomb +
            R"(", "ToolsOnLevel": )" + Quoted(graves[i].tools) + "}";
    levels += std::string(i ? ", " : "") + "\"levels/plain\"";
  }
  world.data.Write("config/test_levels", list + "]}");
  std::string tombs = R"({"$type": "TombSettingsProfile", "Tombs": [)";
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

  Platform::Scene& scene = world.engine.activeScene();
  SceneObject* fadeObject = Platform::Instantiate("feedback/full_screen_fade");
  fade = fadeObject ? fadeObject->GetComponent<Brightwick::Casual::SDK::FullScreenController>() : nullptr;

  SceneObject& cameraObject = SceneObject::Create("Main Camera", scene);
  cameraObject.SetTag("MainCamera");
  camera = &cameraObject.AddComponent<Platform::Camera>();
  cameraObject.AddComponent<Platform::CameraBrain>().DefaultBlend = {Platform::BlendStyle::EaseInOut, 1.0f};
  levelCam = &SceneObject::Create("Level Camera", scene);
  levelCam->transform().SetPosition({0.4f, 2.5f, -6.8f});
  levelCam->AddComponent<Platform::VirtualCamera>();

  toolSet = &SceneObject::Create("ToolSet", scene);
  toolSet->AddComponent<Brightwick::Casual::Yewfield::GraveyardToolSetController>();

  GraveyardScene made = AddGraveyard(world.data, scene, "config/test_levels", "config/test_tombs", spawn, columns, rows);
  graveyard = made.graveyard;
  grid = made.grid;
  proxy = made.proxy;
  rig = made.rig;
  setupCam = made.setupCam;
  joystick = made.joystick;
}

void GraveyardWorld::Start(int counter) {
  if (counter != 1) Platform::PlayerPrefs::SetInt(Brightwick::Casual::SDK::GameManager::CURRENT_LEVEL, counter);
  world.Boot();
  world.manager->CameraBrain = camera->gameObject().GetComponent<Platform::CameraBrain>();
  Tick();  // the grid's first frame
}

LevelSettingsProfileEntity GraveyardWorld::Entry(int index) const {
  return graveyard->LevelSettingsProfile.Get()->Levels.at(static_cast<size_t>(index));
}

std::vector<std::string> GraveyardWorld::ChildNames(const SceneObject* object) {
  std::vector<std::string> names;
  if (!object) return names;
  for (int i = 0; i < object->childCount(); ++i)
    if (object->child(i).IsAlive()) names.push_back(object->child(i).name());
  return names;
}

std::string GraveyardWorld::SlotContents(int cell) const {
  if (cell >= static_cast<int>(grid->GreenAreaCells.size())) return "(no slot)";
  std::string out;
  for (const std::string& name : ChildNames(grid->GreenAreaCells[static_cast<size_t>(cell)].Get()))
    out += (out.empty() ? "" : ", ") + name;
  return out;
}

std::string GraveyardWorld::FadeState() const {
  auto* holder = fade ? fade->BlackScreenData.Get() : nullptr;
  Platform::Animator* animator = holder ? holder->Animator.Get() : nullptr;
  return animator ? animator->CurrentStateName() : "";
}

}  // namespace graveyard_test

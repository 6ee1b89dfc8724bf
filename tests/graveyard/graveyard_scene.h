#pragma once
// The graveyard objects of a test scene, as the main scene holds them: the graveyard manager
// over the given level and tomb lists, its grid component (grid root, the two grid cameras as
// virtual cameras above the level's, a joystick), and a particle controller with the shipped
// buy-cell marker and coin hands. The ground, slot, shadow, leaves, grass, flowers and
// coin-burst templates are tiny named objects written into the data root, so a test reads what a
// cell holds by name. Header-only, so the level tests can add a graveyard to their own rig.

#include <filesystem>
#include <string>

#include "effects/particle_controller.h"
#include "graveyard/graveyard_controller.h"
#include "graveyard/graveyard_manager.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/ui/dynamic_joystick.h"
#include "services/services_test_support.h"

namespace graveyard_test {

struct GraveyardScene {
  Brightwick::Casual::Yewfield::GraveyardManager* graveyard = nullptr;
  Brightwick::Casual::Yewfield::GraveyardController* grid = nullptr;
  Platform::SceneObject* proxy = nullptr;     // the grid view's root, at (100, 0, 0)
  Platform::SceneObject* rig = nullptr;       // ObjectForMove, offset (0, 9, -8)
  Platform::SceneObject* setupCam = nullptr;  // SetupTombCam, offset (0, 3.5, -4)
  Platform::SceneObject* joystick = nullptr;
};

inline GraveyardScene AddGraveyard(services_test::ScratchDataRoot& data, Platform::Scene& scene, const std::string& levels,
                                   const std::string& tombs, bool spawn, int columns, int rows) {
  using Platform::SceneObject;
  const std::filesystem::path props = data.root() / "resources" / "props";
  if (!std::filesystem::exists(props))
    std::filesystem::create_directory_symlink(std::filesystem::path(YEWFIELD_ASSETS_DIR) / "resources" / "props", props);
  for (const char* name : {"slot", "shadow", "ground", "nongrass", "leaves", "grass", "flowers", "coins"})
    data.Write(std::string("g/") + name, std::string(R"({"name": "G )") + name + R"("})");

  SceneObject& effects = SceneObject::Create("Effects", scene);
  auto& particles = effects.AddComponent<Brightwick::Casual::SDK::ParticleController>();
  particles.BuyCell = Platform::TemplateRef("props/buy_cell");
  particles.CoinHand = Platform::TemplateRef("props/coin_hand");
  particles.CoinHand2 = Platform::TemplateRef("props/coin_hand_grave");
  particles.CoinHands = {particles.CoinHand};
  particles.CoinHandsGrave = {particles.CoinHand2};
  particles.Flowers = Platform::TemplateRef("g/flowers");
  particles.CoinIncrease = Platform::TemplateRef("g/coins");

  GraveyardScene g;
  SceneObject& root = SceneObject::Create("Graveyard", scene);
  g.graveyard = &root.AddComponent<Brightwick::Casual::Yewfield::GraveyardManager>();
  g.graveyard->LevelSettingsProfile = decltype(g.graveyard->LevelSettingsProfile)(levels);
  g.graveyard->TombSettingsProfile = decltype(g.graveyard->TombSettingsProfile)(tombs);
  g.graveyard->GroundCemetaryPref = Platform::TemplateRef("g/ground");
  g.graveyard->NonGrassCemetaryPref = Platform::TemplateRef("g/nongrass");
  g.proxy = &SceneObject::Create("GridProxy", root);
  g.proxy->transform().SetPosition({100, 0, 0});
  g.proxy->SetActive(false);
  auto camera = [&](const char* name, glm::vec3 offset) {
    SceneObject& o = SceneObject::Create(name, root);
    o.transform().SetPosition(offset);
    o.AddComponent<Platform::VirtualCamera>().Priority = 20;
    o.SetActive(false);
    return &o;
  };
  g.rig = camera("Grid Camera", {0, 9, -8});
  g.setupCam = camera("Setup Tomb Camera", {0, 3.5f, -4});
  g.joystick = &SceneObject::Create("Joystick", root);
  auto& stick = g.joystick->AddComponent<Platform::UI::DynamicJoystick>();
  g.joystick->SetActive(false);

  SceneObject& gridObject = SceneObject::Create("GraveyardGrid", root);
  g.grid = &gridObject.AddComponent<Brightwick::Casual::Yewfield::GraveyardController>();
  g.grid->Columns = columns;
  g.grid->Rows = rows;
  g.grid->NeedSpawn = spawn;
  g.grid->Proxy = g.proxy;
  g.grid->ObjectForMove = &g.rig->transform();
  g.grid->SetupTombCam = g.setupCam;
  g.grid->DynamicJoystick = &stick;
  g.grid->SlotPref = Platform::TemplateRef("g/slot");
  g.grid->TombShadowPref = Platform::TemplateRef("g/shadow");
  g.grid->LeafsCemetaryPref = Platform::TemplateRef("g/leaves");
  g.grid->GrassCutCemetaryPref = Platform::TemplateRef("g/grass");
  g.graveyard->GraveyardController = g.grid;
  return g;
}

}  // namespace graveyard_test

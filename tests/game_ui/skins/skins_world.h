#pragma once
// A small game world for the skins tests: the shipped catalogue and skins window, a game
// manager on an in-memory store, the player root and the preview stage, wired as the main
// scene wires them. The first frame has run when the fixture is built (the manager has loaded
// its defaults and equipped skin 10), so tests set the profile afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/animation/animator_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/resources.h"
#include "platform/resources/template_ref.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "ui/skins/customize_window_controller.h"
#include "ui/skins/skin_button.h"
#include "ui/skins/skins_controller.h"

namespace Brightwick::Casual::SDK::testing {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr const char* kCatalogue = "config/skins/skins_configuration_preset";

class SkinsWorld {
 public:
  Platform::Engine engine;
  Platform::Scene& scene = engine.activeScene();
  Platform::SceneObject* managerObject = nullptr;
  Platform::SceneObject* playerRoot = nullptr;
  Platform::SceneObject* stage = nullptr;
  Platform::SceneObject* previewRoot = nullptr;
  Platform::SceneObject* previewCamera = nullptr;
  Platform::SceneObject* window = nullptr;
  GameManager* manager = nullptr;
  SkinsController* skins = nullptr;
  CustomizeWindowController* customize = nullptr;

  explicit SkinsWorld(std::string catalogue = kCatalogue) {
    // Setting the root again would clear the cache, and with it a catalogue a test put there.
    if (Platform::Resources::Root() != std::filesystem::path(YEWFIELD_ASSETS_DIR))
      Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
    engine.SetScreenSize({1080, 1920});
    engine.System<Platform::AnimatorSystem>().SetResourceRoot(std::string(YEWFIELD_ASSETS_DIR) + "/resources");
    managerObject = &Platform::SceneObject::Create("GameManager", scene);
    manager = &managerObject->AddComponent<GameManager>();
    playerRoot = &Platform::SceneObject::Create("PlayerRoot", scene);
    stage = &Platform::SceneObject::Create("SkinsPreviewStage", scene);
    previewRoot = &Platform::SceneObject::Create("PreviewRoot", *stage);
    previewCamera = &Platform::SceneObject::Create("PreviewCamera", *stage);
    previewCamera->SetActive(false);
    Platform::SceneObject& canvas = Platform::SceneObject::Create("Canvas", scene);
    canvas.AddComponent<Platform::UI::Canvas>();
    window = Platform::TemplateRef("ui/skins_window").Instantiate(canvas);
    customize = window ? window->GetComponent<CustomizeWindowController>() : nullptr;
    Platform::SceneObject& skinsObject = Platform::SceneObject::Create("SkinsController", scene);
    skinsObject.SetActive(false);
    skins = &skinsObject.AddComponent<SkinsController>();
    skins->PlayerRootObj = &playerRoot->transform();
    skins->PreviewRootObj = &previewRoot->transform();
    skins->PreviewCameraObj = previewCamera;
    skins->SkinsPreset = Platform::AssetRef<SkinsConfigurationPreset>(std::move(catalogue));
    skinsObject.SetActive(true);
    Frames(1);
  }
  ~SkinsWorld() { Platform::Resources::SetRoot("assets"); }

  void Frames(int n) { engine.Run(n, kFrame); }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame) + 1); }

  // The profile owns exactly these skins (10 first when listed) and has these coins.
  void Own(std::vector<int> owned, int coins = 0) {
    manager->UnlockedSkins = std::move(owned);
    manager->SkinsStates.clear();
    for (int id : manager->UnlockedSkins) manager->SkinsStates.emplace(id, SkinState{});
    manager->CoinsCount = coins;
  }
  // Every catalogue skin of the class.
  std::vector<int> Ids(SkinUniqueness uniqueness) const {
    std::vector<int> ids;
    for (const Skin* skin : skins->GetSkins(uniqueness)) ids.push_back(skin->Index);
    return ids;
  }
  SkinButton* Button(int skinIndex) const {
    for (const auto& ref : customize->SkinButtons)
      if (ref.Alive() && ref->SkinIndex == skinIndex) return ref.Get();
    return nullptr;
  }
  int Position(int skinIndex) const {
    for (size_t i = 0; i < customize->SkinButtons.size(); ++i)
      if (customize->SkinButtons[i].Alive() && customize->SkinButtons[i]->SkinIndex == skinIndex)
        return static_cast<int>(i);
    return -1;
  }
  // The live children of the object (not yet destroyed at the end of a frame).
  static std::vector<Platform::SceneObject*> Children(Platform::SceneObject& o) {
    std::vector<Platform::SceneObject*> out;
    for (int i = 0; i < o.childCount(); ++i) out.push_back(&o.child(i));
    return out;
  }
  static bool Shown(const Platform::Ref<Platform::SceneObject>& o) { return o.Alive() && o->activeSelf(); }
};

}  // namespace Brightwick::Casual::SDK::testing

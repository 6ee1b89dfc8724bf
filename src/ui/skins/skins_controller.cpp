/*
 * Turns a skin id into scene objects: the id is looked up in the catalogue, the entry's template
 * is instantiated under a root transform, and the game manager and skins window are told.
 * Catalogue reads go through preset(), which holds the loaded asset so that Skin pointers stay
 * usable between calls. The window is set up from the same catalogue, tried on waking, on starting
 * and again in ChangeSkin if the window is gone.
 */
#include "ui/skins/skins_controller.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/player_controller.h"
#include "core/sdk_logger.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/type_registry.h"
#include "ui/skins/customize_window_controller.h"
#include "ui/skins/skin_button.h"

namespace Brightwick::Casual::SDK {

using Platform::SceneObject;

// Fetches the asset on first use and again when SkinsPreset names another path. A failed load
// leaves _catalogue null, so the next call asks again. Switching paths releases the old catalogue,
// so Skin pointers taken before must not be used after it.
std::shared_ptr<const SkinsConfigurationPreset> SkinsController::preset() const {
  if (!_catalogue || _cataloguePath != SkinsPreset.path()) {
    _catalogue = SkinsPreset.Get();
    _cataloguePath = SkinsPreset.path();
  }
  return _catalogue;
}

void SkinsController::OnAwake() {
  // A duplicate is on its way out: it leaves the window to the instance.
  if (Instance().Get() == this) FindCustomizeWindow();
}

void SkinsController::Start() { FindCustomizeWindow(); }

void SkinsController::FindCustomizeWindow() {
  if (!CustomizeUiController.Alive()) {
    CustomizeUiController = engine().FindObjectOfType<CustomizeWindowController>(true);
    // The flag belongs to one window; a newly found one has not had its buttons set up.
    _windowSetUp = false;
  }
  CustomizeWindowController* window = CustomizeUiController.Get();
  if (!window || _windowSetUp) return;
  // With no catalogue the flag stays false, so a later call can still do the set-up: what fails in
  // OnAwake is tried again in Start.
  if (auto catalogue = preset()) {
    window->InitializeFromPreset(*catalogue);
    _windowSetUp = true;
  }
}

const Skin* SkinsController::GetSkinById(int id) const {
  auto catalogue = preset();
  return catalogue ? catalogue->GetSkinById(id) : nullptr;
}

std::vector<const Skin*> SkinsController::GetSkins(SkinUniqueness uniqueness) const {
  std::vector<const Skin*> out;
  if (auto catalogue = preset())
    for (const Skin& skin : catalogue->Skins)
      if (skin.Uniqueness == uniqueness) out.push_back(&skin);
  return out;
}

// Without a game manager ownership is unknown and each Accumulation skin is a candidate. Callers
// have to test for -1 before using the result as an id.
int SkinsController::GetRandomSkinForAccumulation() const {
  GameManager* manager = GameManager::Instance().Get();
  std::vector<int> candidates;
  for (const Skin* skin : GetSkins(SkinUniqueness::Accumulation))
    if (!manager || !manager->IsSkinUnlocked(skin->Index)) candidates.push_back(skin->Index);
  if (candidates.empty()) return -1;
  return candidates[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(candidates.size())))];
}

// The window makes the draw and this only turns its button into an id. No window and no button
// left give the same empty result.
std::optional<int> SkinsController::RequestRandomSkinIndexForChest() {
  SkinButton* button = CustomizeUiController.Alive() ? CustomizeUiController->GenerateRandomSkinIndexForChest() : nullptr;
  if (!button) {
    SdkLogger::Info("Skin for reward non available");
    return std::nullopt;
  }
  int id = button->GetIndex();
  SdkLogger::Info(fmt::format("Skin for reward is available. Use id {0}", id));
  return id;
}

// The id and the root are checked before anything is removed, so a failure there leaves the old
// skin in place. The new copy must exist before the manager is told, as the manager is given the
// PlayerController found on it.
void SkinsController::ChangeSkin(int skinIndex, bool needShowPreview) {
  const Skin* skin = GetSkinById(skinIndex);
  if (!skin) {
    SdkLogger::Info(fmt::format("Skin {0} does not exist", skinIndex));
    return;
  }
  Platform::Transform* root = PlayerRootObj.Get();
  if (!root) {
    Platform::Log::Error("SkinsController on " + gameObject().Path() + ": no PlayerRootObj set; skin " +
                         std::to_string(skinIndex) + " is not equipped");
    return;
  }
  {
    SceneObject& rootObject = root->gameObject();
    for (int i = 0; i < rootObject.childCount(); ++i) {
      SceneObject& old = rootObject.child(i);
      // A child "Axe" becomes "Axe_DELETE", so a lookup by the old name does not match an object
      // that is being removed.
      old.SetName(old.name() + "_DELETE");
      engine().Destroy(old);
    }
  }
  if (skin->SkinPrefab.empty()) {
    SdkLogger::Info(fmt::format("SkinPrefab for {0} skin does not exist. Instantiation failed", skinIndex));
    return;
  }
  SceneObject* copy = skin->SkinPrefab.Instantiate(root->gameObject());
  if (!copy) {
    SdkLogger::Info(fmt::format("SkinPrefab for {0} skin does not exist. Instantiation failed", skinIndex));
    return;
  }
  // The preview is prepared before the buttons are refreshed, so the window already has its new
  // CurrentSelectedSkin by then.
  if (needShowPreview) PreparePreview(skinIndex);
  if (GameManager* manager = GameManager::Instance().Get())
    manager->SwitchCurrentSkin(skinIndex, copy->GetComponent<PlayerController>());
  if (!CustomizeUiController.Alive()) {
    SdkLogger::Warning("CustomizeUiController is null. Reinitialize");
    // The search can come back empty, for instance in a scene without the window, hence the second
    // Alive test below.
    FindCustomizeWindow();
  }
  // This has to follow SwitchCurrentSkin, because the buttons compare their id with the manager's
  // CurrentSkin.
  if (CustomizeUiController.Alive()) CustomizeUiController->UpdateAllButtons();
}

Platform::TemplateRef SkinsController::GetPlayerSkinPrefab(bool getSecondarySkin) const {
  GameManager* manager = GameManager::Instance().Get();
  // Without a manager the default skin is used and getSecondarySkin has no effect.
  int id = !manager ? GameManager::DEFAULT_SKIN : getSecondarySkin ? manager->SecondarySkin : manager->CurrentSkin;
  const Skin* skin = GetSkinById(id);
  if (!skin) {
    SdkLogger::Info(fmt::format("Skin {0} does not exist", id));
    return {};
  }
  return skin->SkinPrefab;
}

void SkinsController::PreparePreview(int skinIndex) {
  const Skin* skin = GetSkinById(skinIndex);
  if (!skin) {
    SdkLogger::Info(fmt::format("Skin {0} does not exist", skinIndex));
    return;
  }
  // An unknown id has returned by now, so it keeps the old preview. A skin without a preview
  // template leaves the stage empty but is still selected in the window.
  RemovePreviewObj();
  if (Platform::Transform* root = PreviewRootObj.Get())
    if (!skin->SkinPreviewPrefab.empty()) skin->SkinPreviewPrefab.Instantiate(root->gameObject());
  if (CustomizeUiController.Alive()) CustomizeUiController->CurrentSelectedSkin = skinIndex;
}

void SkinsController::RemovePreviewObj() {
  Platform::Transform* root = PreviewRootObj.Get();
  if (!root) return;
  SceneObject& rootObject = root->gameObject();
  for (int i = 0; i < rootObject.childCount(); ++i) engine().Destroy(rootObject.child(i));
}

void SkinsController::ShowHidePreviewCamera(bool show) {
  if (SceneObject* camera = PreviewCameraObj.Get()) camera->SetActive(show);
}

// Null when PreviewRootObj is unset, so callers must test the result.
SceneObject* SkinsController::GetGarageRoot() const {
  Platform::Transform* root = PreviewRootObj.Get();
  return root ? root->gameObject().parent() : nullptr;
}

std::string SkinsController::GetIconForSkin(int skinIndex) const {
  const Skin* skin = GetSkinById(skinIndex);
  return skin ? skin->IconUnlocked : std::string();
}

void SkinsController::ChangeColor(int skinIndex, int color, bool needChangePreview) {
  (void)skinIndex;
  (void)color;
  (void)needChangePreview;
}

// A friend of the controller, since taking the address of its private wrappers needs access. The
// wrappers fix the preview flag so that each method takes just an id.
struct SkinsControllerMethods {
  using S = SkinsController;
  static void Register(Platform::TypeBuilder<S>& type) {
    // The name "ChangeSkin" is bound to the variant without a preview, not to the two-argument
    // method of that name.
    type.Method("ChangeSkin", &S::ChangeSkinNoPreview);
    type.Method("ChangeSkinWithPreview", &S::ChangeSkinWithPreview);
  }
};

YEWFIELD_REGISTER_COMPONENT(SkinsController) {
  using S = SkinsController;
  type.Field("PlayerRootObj", &S::PlayerRootObj);
  type.Field("PreviewRootObj", &S::PreviewRootObj);
  type.Field("PreviewCameraObj", &S::PreviewCameraObj);
  type.Field("SkinsPreset", &S::SkinsPreset);
  type.Field("CustomizeUiController", &S::CustomizeUiController);
  type.Method("PreparePreview", &S::PreparePreview);
  type.Method("RemovePreviewObj", &S::RemovePreviewObj);
  type.Method("ShowHidePreviewCamera", &S::ShowHidePreviewCamera);
  SkinsControllerMethods::Register(type);
}

}  // namespace Brightwick::Casual::SDK

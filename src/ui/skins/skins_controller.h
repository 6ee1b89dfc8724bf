#pragma once
// SkinsController: puts the chosen tool skin into the scene under PlayerRootObj, shows a
// preview model under PreviewRootObj for the skins window, and draws random skins for the
// accumulation bar and the prize machine. A scene singleton ("SkinsController" in the main
// scene). Its log lines go through SdkLogger.
//
// When it wakes (or, failing that, when it starts) it finds the CustomizeWindowController in
// the scene (unless one is set), keeps it and sets the window's buttons up from the
// catalogue. Waking is early enough for the game manager's start-up, which equips the stored
// skin; ChangeSkin still finds the window itself when it is missing then.
//
// Template fields: "PlayerRootObj", "PreviewRootObj" (transforms), "PreviewCameraObj" (object),
// "SkinsPreset" (asset path), "CustomizeUiController" (reference).
// Methods by name: "ChangeSkin" / "ChangeSkinWithPreview" (an id), "PreparePreview" (an id),
// "RemovePreviewObj", "ShowHidePreviewCamera" (a bool).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/generic_mb_singletone.h"
#include "platform/object.h"
#include "platform/resources/assets.h"
#include "platform/resources/template_ref.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "ui/skins/skin.h"
#include "ui/skins/skins_configuration_preset.h"

namespace Brightwick::Casual::SDK {

class CustomizeWindowController;

class SkinsController : public GenericMBSingletone<SkinsController> {
 public:
  Platform::Ref<Platform::Transform> PlayerRootObj;   // parent of the playing skin
  Platform::Ref<Platform::Transform> PreviewRootObj;  // parent of the preview model; its parent is the stage
  Platform::Ref<Platform::SceneObject> PreviewCameraObj;  // the preview camera
  Platform::AssetRef<SkinsConfigurationPreset> SkinsPreset;  // the catalogue
  Platform::Ref<CustomizeWindowController> CustomizeUiController;

  // Catalogue skins of that class, in catalogue order.
  std::vector<const Skin*> GetSkins(SkinUniqueness uniqueness) const;
  // The catalogue entry, or null.
  const Skin* GetSkinById(int id) const;
  // One Accumulation skin the player does not own, drawn uniformly; -1 when there is none.
  int GetRandomSkinForAccumulation() const;
  // A not-owned PrizeMachine skin of the window's buttons; none (logged) without one.
  std::optional<int> RequestRandomSkinIndexForChest();
  // Replaces the skin under PlayerRootObj and tells the game manager (see the .cpp for the
  // steps); an unknown id is logged and changes nothing.
  void ChangeSkin(int skinIndex, bool needShowPreview);
  // The playable template of the secondary (flag set) or current skin; empty, logged, when
  // the catalogue has no such skin.
  Platform::TemplateRef GetPlayerSkinPrefab(bool getSecondarySkin) const;
  // A fresh preview model of the skin under PreviewRootObj; the window selects it.
  void PreparePreview(int skinIndex);
  // Destroys every child of PreviewRootObj.
  void RemovePreviewObj();
  void ShowHidePreviewCamera(bool show);
  // The preview stage: the parent object of PreviewRootObj (the unlock effect plays there).
  Platform::SceneObject* GetGarageRoot() const;
  // The skin's owned icon; "" for an unknown id.
  std::string GetIconForSkin(int skinIndex) const;
  // Colours change nothing on the model yet.
  void ChangeColor(int skinIndex, int color, bool needChangePreview);

  // The loaded catalogue (null when the asset is missing or unreadable, logged once). The
  // controller keeps it, so the entries GetSkins and GetSkinById hand out stay valid as long
  // as the controller lives and SkinsPreset names the same asset.
  std::shared_ptr<const SkinsConfigurationPreset> preset() const;

  void Start() override;

 protected:
  void OnAwake() override;

 private:
  friend struct SkinsControllerMethods;
  void ChangeSkinNoPreview(int skinIndex) { ChangeSkin(skinIndex, false); }
  void ChangeSkinWithPreview(int skinIndex) { ChangeSkin(skinIndex, true); }
  // Finds the window in the scene (also inactive) unless one is kept, and sets it up from the
  // catalogue once.
  void FindCustomizeWindow();
  bool _windowSetUp = false;
  mutable std::shared_ptr<const SkinsConfigurationPreset> _catalogue;
  mutable std::string _cataloguePath;
};

}  // namespace Brightwick::Casual::SDK

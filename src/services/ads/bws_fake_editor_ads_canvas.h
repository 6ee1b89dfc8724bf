#pragma once
// Two simple stand-in ad overlays of the services layer, each made by instantiating its
// resource template once and kept across scene loads. Nothing in the ads flow shows them (the
// local ad network plays real ads); they exist for scenes and tools that want a placeholder,
// under the settings flag FakeEditorAdsEnabled.
//
// BWSFakeBannerEditorAdsCanvas: ShowBanner enables its canvas, HideBanner disables it.
// BWSFakeFSEditorAdsCanvas: ShowInterstitial / ShowRewarded enable its canvas, show the matching
// one of its Interstitial and Rewarded panels, put the provider's name into ProviderName and keep
// the action; Close_GUIAction (its button) disables the canvas and invokes the kept action.
//
// Instance() finds the live one or instantiates the template; null (the template's problem
// logged) when the template cannot be loaded.

#include <functional>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "services/ads/ads_provider.h"

namespace Brightwick::AppSDK::Services::Ads {

class BWSFakeBannerEditorAdsCanvas : public Platform::Component {
 public:
  static constexpr const char* TEMPLATE_NAME = "BWSFakeBannerEditorAdsCanvas";

  Platform::Ref<Platform::UI::Canvas> Canvas;  // editor-set

  static BWSFakeBannerEditorAdsCanvas* Instance();
  void ShowBanner();
  void HideBanner();
};

class BWSFakeFSEditorAdsCanvas : public Platform::Component {
 public:
  static constexpr const char* TEMPLATE_NAME = "BWSFakeFSEditorAdsCanvas";

  Platform::Ref<Platform::UI::Canvas> Canvas;       // editor-set
  Platform::Ref<Platform::SceneObject> Interstitial;
  Platform::Ref<Platform::SceneObject> Rewarded;
  Platform::Ref<Platform::UI::Text> ProviderName;

  static BWSFakeFSEditorAdsCanvas* Instance();
  void ShowInterstitial(AdsProvider provider, std::function<void()> OnShown);
  void ShowRewarded(AdsProvider provider, std::function<void()> OnShown);
  void Close_GUIAction();

 private:
  void Show(bool rewarded, AdsProvider provider, std::function<void()> OnShown);
  std::function<void()> _onShown;
};

}  // namespace Brightwick::AppSDK::Services::Ads

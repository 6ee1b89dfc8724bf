/*
 * Finds or creates two placeholder ad overlays and switches them on and off by enabling their
 * canvases. For the full-screen one, both public show methods go through Show, which picks the
 * panel and stores the caller's action; the action waits there until Close_GUIAction takes it out
 * and runs it. Each referenced object is checked before use, so a field left unset is skipped
 * rather than dereferenced.
 */
#include "services/ads/bws_fake_editor_ads_canvas.h"

#include "platform/engine.h"
#include "platform/resources/instantiate.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Brightwick::AppSDK::Services::Ads {
namespace {

// Looking for a live one first keeps repeated calls on the same object. A new one is marked to
// survive scene loads, and its component may sit on the root or on a child; the result is also
// null when neither has it.
template <class T>
T* FindOrInstantiate(const char* templateName) {
  Platform::Engine& engine = Platform::Engine::Current();
  if (T* found = engine.FindObjectOfType<T>(true)) return found;
  Platform::SceneObject* made = Platform::Instantiate(templateName);
  if (!made) return nullptr;  // the template's problem is logged
  engine.DontDestroyOnLoad(*made);
  T* component = made->GetComponent<T>();
  if (!component) component = made->GetComponentInChildren<T>(true);
  return component;
}

}  // namespace

BWSFakeBannerEditorAdsCanvas* BWSFakeBannerEditorAdsCanvas::Instance() {
  return FindOrInstantiate<BWSFakeBannerEditorAdsCanvas>(TEMPLATE_NAME);
}

void BWSFakeBannerEditorAdsCanvas::ShowBanner() {
  if (Canvas) Canvas->SetEnabled(true);
}

void BWSFakeBannerEditorAdsCanvas::HideBanner() {
  if (Canvas) Canvas->SetEnabled(false);
}

BWSFakeFSEditorAdsCanvas* BWSFakeFSEditorAdsCanvas::Instance() {
  return FindOrInstantiate<BWSFakeFSEditorAdsCanvas>(TEMPLATE_NAME);
}

void BWSFakeFSEditorAdsCanvas::Show(bool rewarded, AdsProvider provider, std::function<void()> OnShown) {
  if (Canvas) Canvas->SetEnabled(true);
  if (Interstitial) Interstitial->SetActive(!rewarded);
  if (Rewarded) Rewarded->SetActive(rewarded);
  // EnumName can give null for a value, which is shown as empty text.
  if (ProviderName) ProviderName->text = Platform::EnumName(provider) ? Platform::EnumName(provider) : "";
  // Replaces an action still waiting from an earlier show, which then never runs.
  _onShown = std::move(OnShown);
}

void BWSFakeFSEditorAdsCanvas::ShowInterstitial(AdsProvider provider, std::function<void()> OnShown) {
  Show(false, provider, std::move(OnShown));
}

void BWSFakeFSEditorAdsCanvas::ShowRewarded(AdsProvider provider, std::function<void()> OnShown) {
  Show(true, provider, std::move(OnShown));
}

void BWSFakeFSEditorAdsCanvas::Close_GUIAction() {
  if (Canvas) Canvas->SetEnabled(false);
  // Taken first, so a second press (or an action that shows again) never runs it twice.
  std::function<void()> action = std::move(_onShown);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  _onShown = {};
  if (action) action();
}

YEWFIELD_REGISTER_COMPONENT(BWSFakeBannerEditorAdsCanvas) {
  type.Field("Canvas", &BWSFakeBannerEditorAdsCanvas::Canvas);
  type.Method("ShowBanner", &BWSFakeBannerEditorAdsCanvas::ShowBanner);
  type.Method("HideBanner", &BWSFakeBannerEditorAdsCanvas::HideBanner);
}

YEWFIELD_REGISTER_COMPONENT(BWSFakeFSEditorAdsCanvas) {
  type.Field("Canvas", &BWSFakeFSEditorAdsCanvas::Canvas);
  type.Field("Interstitial", &BWSFakeFSEditorAdsCanvas::Interstitial);
  type.Field("Rewarded", &BWSFakeFSEditorAdsCanvas::Rewarded);
  type.Field("ProviderName", &BWSFakeFSEditorAdsCanvas::ProviderName);
  type.Method("Close_GUIAction", &BWSFakeFSEditorAdsCanvas::Close_GUIAction);
}

}  // namespace Brightwick::AppSDK::Services::Ads

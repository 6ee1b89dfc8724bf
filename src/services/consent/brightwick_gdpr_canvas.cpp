/*
 * Drives the consent window from its buttons and animator. ShowHide(true) resets the box to
 * unticked, fills in the labels and plays the opening; each tick goes through Accept, which keeps
 * the images and the OK button in step. Pressing OK starts the hiding, records consent and then
 * tells the services initializer, if there is one.
 */
#include "services/consent/brightwick_gdpr_canvas.h"

#include "platform/type_registry.h"
#include "services/consent/brightwick_gdpr.h"
#include "services/localization/brightwick_localization.h"
#include "services/localization/localization_keys.h"
#include "services/services_initializer.h"

namespace Brightwick::AppSDK::Services {

void BrightwickGDPRCanvas::Awake() {
  // Kept before ShowHide overwrites the labels, so the {0} is still in the text each time it
  // serves as the fallback.
  if (_gdprTitleText.Alive()) _titleDesigned = _gdprTitleText->text;
  if (_gdprUpperText.Alive()) _upperDesigned = _gdprUpperText->text;
}

void BrightwickGDPRCanvas::ShowHide(bool show) {
  if (show) {
    gameObject().SetActive(true);
    _isAccepted = false;
    SetShown(_acceptInactiveImg, false);
    SetShown(_okInactiveImg, true);
    SetShown(_acceptedState, false);
    if (_acceptBtn.Alive()) _acceptBtn->interactable = true;
    if (_okBtn.Alive()) _okBtn->interactable = false;
    auto title = BrightwickLocalization::GetLocalizationText(LocalizationKeys::GDPR_TITLE_FORMAT);
    auto upper = BrightwickLocalization::GetLocalizationText(LocalizationKeys::GDPR_UPPER_TEXT_FORMAT);
    if (_gdprTitleText.Alive())
      _gdprTitleText->text = FormatOne(title && !title->empty() ? *title : _titleDesigned, BrightwickGDPR::ProjectName);
    if (_gdprUpperText.Alive())
      _gdprUpperText->text = FormatOne(upper && !upper->empty() ? *upper : _upperDesigned, BrightwickGDPR::CompanyName);
    // Plays only from the hidden or idle state, so a repeated call on an open window refreshes its
    // contents without restarting the animation.
    if (_animator.Alive() && (_animator->IsInState(HIDE_WINDOW_STATE) || _animator->IsInState(IDLE_WINDOW_STATE)))
      _animator->Play(SHOW_WINDOW_STATE);
    return;
  }
  // With an animator, only a window in its show state starts hiding, and OnHideComplete switches
  // the object off later; without one it goes inactive at once.
  if (_animator.Alive() && _animator->IsInState(SHOW_WINDOW_STATE)) _animator->Play(HIDE_WINDOW_STATE);
  else if (!_animator.Alive()) gameObject().SetActive(false);
}

void BrightwickGDPRCanvas::AcceptClick_GUIAction() {
  _isAccepted = !_isAccepted;
  Accept(_isAccepted);
}

void BrightwickGDPRCanvas::Accept(bool accept) {
  SetShown(_acceptInactiveImg, accept);
  SetShown(_okInactiveImg, !accept);
  SetShown(_acceptedState, accept);
  if (_okBtn.Alive()) _okBtn->interactable = accept;
}

void BrightwickGDPRCanvas::OKClick_GUIAction() {
  if (_okBtn.Alive()) _okBtn->interactable = false;
  ShowHide(false);
  // Consent is stored before the initializer hears of it, so GetGDPRStatus already answers true
  // when GDPRAccepted runs.
  BrightwickGDPR::AcceptConsent();
  if (ServicesInitializer::InstanceExist()) ServicesInitializer::Instance()->GDPRAccepted();
}

void BrightwickGDPRCanvas::OpenUrl_GUIAction() { BrightwickGDPR::OpenPrivacyUrl(); }

// The state is checked again because the window may have been reopened meanwhile; one back in its
// show state stays active.
void BrightwickGDPRCanvas::OnHideComplete() {
  // Hidden windows must not take the game's touches.
  if (!_animator.Alive() || _animator->IsInState(HIDE_WINDOW_STATE)) gameObject().SetActive(false);
}

// A window playing its hide animation already counts as not shown, although its object is still
// active.
bool BrightwickGDPRCanvas::IsShown() const {
  return gameObject().activeInHierarchy() && (!_animator.Alive() || !_animator->IsInState(HIDE_WINDOW_STATE));
}

YEWFIELD_REGISTER_COMPONENT(BrightwickGDPRCanvas) {
  type.Field("_animator", &BrightwickGDPRCanvas::_animator);
  type.Field("_acceptedState", &BrightwickGDPRCanvas::_acceptedState);
  type.Field("_acceptBtn", &BrightwickGDPRCanvas::_acceptBtn);
  type.Field("_acceptInactiveImg", &BrightwickGDPRCanvas::_acceptInactiveImg);
  type.Field("_okBtn", &BrightwickGDPRCanvas::_okBtn);
  type.Field("_okInactiveImg", &BrightwickGDPRCanvas::_okInactiveImg);
  type.Field("_gdprTitleText", &BrightwickGDPRCanvas::_gdprTitleText);
  type.Field("_gdprUpperText", &BrightwickGDPRCanvas::_gdprUpperText);
  type.Method("AcceptClick_GUIAction", &BrightwickGDPRCanvas::AcceptClick_GUIAction);
  type.Method("OKClick_GUIAction", &BrightwickGDPRCanvas::OKClick_GUIAction);
  type.Method("OpenUrl_GUIAction", &BrightwickGDPRCanvas::OpenUrl_GUIAction);
  type.Method("OnHideComplete", &BrightwickGDPRCanvas::OnHideComplete);
}

}  // namespace Brightwick::AppSDK::Services

#pragma once
// The consent window. The player ticks the accept box (which enables OK) and presses OK, which
// accepts consent and, in the loader scene, starts the services. It follows the window
// convention ("ShowWindow", "HideWindow", "IdleWindow" on its animator); when hidden it takes
// itself out of the way (its object inactive), so it never swallows touches meant for the game.
//
// Texts: the title is the localized "gdpr_title_text" with {0} the project name, the upper text
// "gdpr_upper_text" with {0} the company name. When a text is missing from the localization
// the label keeps its designed text, with {0} filled in the same way.

#include <string>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Brightwick::AppSDK::Services {

class BrightwickGDPRCanvas : public Platform::Component {
 public:
  static constexpr const char* SHOW_WINDOW_STATE = "ShowWindow";
  static constexpr const char* HIDE_WINDOW_STATE = "HideWindow";
  static constexpr const char* IDLE_WINDOW_STATE = "IdleWindow";

  Platform::Ref<Platform::Animator> _animator;
  Platform::Ref<Platform::SceneObject> _acceptedState;
  Platform::Ref<Platform::UI::Button> _acceptBtn;
  Platform::Ref<Platform::SceneObject> _acceptInactiveImg;
  Platform::Ref<Platform::UI::Button> _okBtn;
  Platform::Ref<Platform::SceneObject> _okInactiveImg;
  Platform::Ref<Platform::UI::Text> _gdprTitleText;
  Platform::Ref<Platform::UI::Text> _gdprUpperText;
  bool _isAccepted = false;

  void ShowHide(bool show);
  void AcceptClick_GUIAction();
  void Accept(bool accept);
  void OKClick_GUIAction();
  void OpenUrl_GUIAction();
  // The animator's HideWindow end: the window leaves the screen.
  void OnHideComplete();

  void Awake() override;

  // Whether the window is on screen (shown or being shown).
  bool IsShown() const;

 private:
  std::string _titleDesigned, _upperDesigned;  // the labels' template texts
};

}  // namespace Brightwick::AppSDK::Services

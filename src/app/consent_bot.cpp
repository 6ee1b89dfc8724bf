/*
 * Steps through the consent window one touch at a time: press accept, release, wait for OK to
 * become interactable, press OK, release. BeforeFrame handles one step per call and keeps its
 * place in _step, while the window is looked up afresh whenever a press is due. Losing the window
 * while waiting for OK sends the bot back to the start.
 */
#include "app/consent_bot.h"

#include "platform/input.h"
#include "platform/ui/rect_transform.h"
#include "services/consent/brightwick_gdpr_canvas.h"

namespace Yewfield::App {

namespace {

using Brightwick::AppSDK::Services::BrightwickGDPRCanvas;

// The window when it is on screen and done showing itself.
BrightwickGDPRCanvas* ShownWindow(Platform::Engine& engine) {
  auto* window = engine.FindObjectOfType<BrightwickGDPRCanvas>();
  if (!window || !window->IsShown()) return nullptr;
  // A window without a live animator or a controller has no show animation to wait for and counts
  // as ready at once.
  if (window->_animator.Alive() && window->_animator->controller()) {
    Platform::AnimatorStateInfo state = window->_animator->GetCurrentAnimatorStateInfo();
    // A normalized time of 1 is one full play of the state, so 0.6 means the window is still on
    // its way in.
    if (!state.IsName(BrightwickGDPRCanvas::SHOW_WINDOW_STATE) || state.normalizedTime < 1.0f) return nullptr;
  }
  return window;
}

std::optional<glm::vec2> CentreOf(const Platform::Component* element) {
  if (!element) return std::nullopt;
  auto* rect = element->gameObject().GetComponent<Platform::UI::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().center();
}

void Touch(Platform::Engine& engine, Platform::PointerEventKind kind, glm::vec2 at) {
  engine.input().Inject({0, kind, at});
}

}  // namespace

void ConsentBot::BeforeFrame(Platform::Engine& engine) {
  switch (_step) {
    case Step::WaitForWindow:
      if (BrightwickGDPRCanvas* window = ShownWindow(engine)) {
        if (auto at = CentreOf(window->_acceptBtn.Get())) {
          Touch(engine, Platform::PointerEventKind::Down, *at);
          _pressedAt = *at;
          _step = Step::ReleaseAccept;
        }
      }
      break;
    case Step::ReleaseAccept:
      // The release goes to the remembered point without looking for the window again, so a finger
      // that went down always comes up, even if the window has gone meanwhile.
      Touch(engine, Platform::PointerEventKind::Up, _pressedAt);
      _step = Step::WaitForOk;
      break;
    case Step::WaitForOk: {
      BrightwickGDPRCanvas* window = ShownWindow(engine);
      if (!window) {
        _step = Step::WaitForWindow;
        break;
      }
      // The player sees OK light up once the box is ticked.
      if (!window->_okBtn.Alive() || !window->_okBtn->IsInteractable()) {
        // If the accepted mark is off, the tap on the box did not take, so the bot goes back and
        // presses it again. If it is on, the bot keeps waiting for OK.
        if (window->_acceptedState.Alive() && !window->_acceptedState->activeSelf()) _step = Step::WaitForWindow;
        break;
      }
      if (auto at = CentreOf(window->_okBtn.Get())) {
        Touch(engine, Platform::PointerEventKind::Down, *at);
        _pressedAt = *at;
        _step = Step::ReleaseOk;
      }
      break;
    }
    case Step::ReleaseOk:
      Touch(engine, Platform::PointerEventKind::Up, _pressedAt);
      // Counts completed taps sent at OK, not whether the window acted on them.
      ++_okPresses;
      _step = Step::WaitForWindow;
      break;
  }
}

}  // namespace Yewfield::App

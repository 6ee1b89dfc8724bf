#pragma once
// GameGUI: the short hints and controls of a running level, a scene singleton. The stages and
// tool controllers decide when; this component only shows, hides and wires:
//   move hint       MoveTutorObject with its one-line MoveTutorText (how to use the tool)
//   hold hint       HoldToTutorObject with HoldToTutorText (the grass-filling stage)
//   next button     NextBtn, animated by NextBtnTween ("Show", "Hide", rest state "Idle"):
//                   finishes a stage early
//   tap area        FullScreenClickableGO, a full-screen GameStartHelper that waits for the
//                   tap at the end of a level, with an optional text over it
//
// Each control holds at most one run-time listener: a show replaces the previous one, so a
// stage never inherits the previous stage's action. Nothing is reset between levels; the
// stages hide what they showed.
//
// Timing (game time):
//   MoveTutorShow           the text at once; ShowMoveTutor by name after `delay`. A hide in
//                           between hides at once and does not cancel the pending show.
//   HoldTutorShow           at once. The two hints share one strip on screen: the hold hint
//                           hides the move hint, and a move hint due while the hold hint is up
//                           does not show (an earlier stage's late hint never writes over it).
//   NextBtnGOShowDelayed    the listener at once; "Show" played by a task after `delay`.
//   FullScreenClickableShow the listener and the text's visibility at once; the area shown by
//                           a task after SHOW_FULL_SCREEN_CLICKABLE_DELAY (0.5 s), also when a
//                           hide came in between.
// A caller that may be destroyed while its action is wired (a stage of a level that is replaced)
// passes itself as the owner: an owner's action is dropped when the owner is destroyed, so a
// late tap never reaches a dead stage, and the button goes with it (checked every frame). A
// hide also drops a show still waiting for its delay, so a button hidden early never comes up.
// NextHide(owner) hides only a button its owner wired: a tool that goes away after the next
// stage has shown its own button leaves that button alone.
// The hint texts go through the player's language (ui/hint_texts.h); a text that is not one of
// the game's hints is shown as given.
//
// Template fields (all references): "NextBtnGO", "NextBtn", "NextBtnTween",
// "FullScreenClickable", "FullScreenClickableTextGO", "FullScreenClickableGO",
// "MoveTutorObject", "MoveTutorText", "HoldToTutorObject", "HoldToTutorText".
// Methods by name: "ShowMoveTutor", "MoveTutorHide", "HoldTutorHide", "NextHide",
// "FullScreenClickableHide".

#include <functional>
#include <memory>
#include <string>

#include "core/generic_mb_singletone.h"
#include "core/scene_helpers.h"
#include "platform/animation/animator.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/task.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::Yewfield {

class GameGUI : public SDK::GenericMBSingletone<GameGUI> {
 public:
  static constexpr const char* SHOW_STATE = "Show";  // the next button's animator states
  static constexpr const char* HIDE_STATE = "Hide";
  static constexpr const char* IDLE_STATE = "Idle";
  static constexpr const char* SHOW_MOVE_TUTOR_METHOD = "ShowMoveTutor";
  static constexpr double SHOW_FULL_SCREEN_CLICKABLE_DELAY = 0.5;

  using Action = std::function<void()>;

  Platform::Ref<Platform::SceneObject> NextBtnGO;              // the next button's object; unused
  Platform::Ref<Platform::UI::Button> NextBtn;                 // its click listener is replaced on every show
  Platform::Ref<Platform::Animator> NextBtnTween;              // "Show", "Hide", "Idle"
  Platform::Ref<SDK::GameStartHelper> FullScreenClickable;     // raises OnPressedEvent on a press
  Platform::Ref<Platform::SceneObject> FullScreenClickableTextGO;  // the text over the tap area
  Platform::Ref<Platform::SceneObject> FullScreenClickableGO;  // the tap area, shown or hidden whole
  Platform::Ref<Platform::SceneObject> MoveTutorObject;        // the move hint
  Platform::Ref<Platform::UI::Text> MoveTutorText;
  Platform::Ref<Platform::SceneObject> HoldToTutorObject;      // the hold hint
  Platform::Ref<Platform::UI::Text> HoldToTutorText;

  // Sets the move hint's text and shows the hint once, `delay` seconds from now.
  void MoveTutorShow(const std::string& text, float delay);
  void ShowMoveTutor();
  // Hides the move hint if it is shown (a pending delayed show still comes).
  void MoveTutorHide();
  // Sets the hold hint's text and shows it at once.
  void HoldTutorShow(const std::string& text);
  void HoldTutorHide();
  // Replaces the next button's click listener with onClick and plays "Show", whatever the state.
  void NextBtnGOShow(Action onClick);
  void NextBtnGOShow(const Platform::Object& owner, Action onClick);
  // Replaces the listener at once; plays "Show" after `delay` seconds.
  void NextBtnGOShowDelayed(Action onClick, float delay);
  void NextBtnGOShowDelayed(const Platform::Object& owner, Action onClick, float delay);
  // Removes the next button's listener and drops a delayed show still to come; plays "Hide"
  // unless it is in "Hide" or "Idle".
  void NextHide();
  // NextHide, only when the button's listener was wired by `owner`.
  void NextHide(const Platform::Object& owner);
  // Whether the button's listener was wired by `owner` (and not replaced or hidden since).
  bool NextWiredBy(const Platform::Object& owner) const;
  // Replaces the tap area's listener with onClick, shows its text exactly when showText, and
  // shows the area half a second later.
  void FullScreenClickableShow(Action onClick, bool showText);
  void FullScreenClickableShow(const Platform::Object& owner, Action onClick, bool showText);
  // Hides the tap area; its listener stays until the next show replaces it.
  void FullScreenClickableHide();

  void Update() override;

 private:
  void ReplaceNextListener(const Platform::Object* owner, Action onClick, const char* operation);
  void PlayNextShow(const Platform::Object* owner, Action onClick);
  void PlayNextShowDelayed(const Platform::Object* owner, Action onClick, float delay);
  void ShowFullScreenClickable(const Platform::Object* owner, Action onClick, bool showText);
  Platform::Task PlayNextShowLater(float delay);
  Platform::Task ShowFullScreenClickableLater();
  // The reference's target, or null with one error naming the field (scene wiring is broken).
  template <class T>
  T* Wired(const Platform::Ref<T>& ref, const char* field, const char* operation) const;

  std::shared_ptr<Platform::detail::Liveness> _nextOwner;  // who wired the next button; null: nobody
  Platform::TaskHandle _nextShowLater;                     // a delayed "Show" still to come
};

}  // namespace Brightwick::Casual::Yewfield

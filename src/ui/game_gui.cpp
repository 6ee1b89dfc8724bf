/*
 * Turns requests of stages and tools into listeners, active flags and animator states. The public
 * overloads with and without an owner meet in one private method that takes an owner pointer, null
 * for none. For the next button, ReplaceNextListener stops a waiting show, records the owner and
 * swaps the listener before anything is played; NextHide takes all of that back, and Update calls
 * it once the recorded owner is dead. A missing reference is logged through Wired and only the
 * step that needs it is skipped.
 */
#include "ui/game_gui.h"

#include <utility>

#include "platform/log.h"
#include "platform/type_registry.h"
#include "ui/hint_texts.h"

namespace Brightwick::Casual::Yewfield {

// Logs on every failed call, not once, with the operation and the object's path, so the broken
// field can be found in the scene.
template <class T>
T* GameGUI::Wired(const Platform::Ref<T>& ref, const char* field, const char* operation) const {
  if (T* target = ref.Get()) return target;
  Platform::Log::Error(std::string("GameGUI.") + operation + ": " + field + " is not set on " + gameObject().Path());
  return nullptr;
}

void GameGUI::MoveTutorShow(const std::string& text, float delay) {
  if (auto* label = Wired(MoveTutorText, "MoveTutorText", "MoveTutorShow")) label->text = HintTexts::Localized(text);
  // Invoke finds the method by its registered name, so the constant must stay the one passed to
  // type.Method below.
  Invoke(SHOW_MOVE_TUTOR_METHOD, delay);
}

// Tests the hold hint with Alive rather than Wired: a scene without one logs nothing here and the
// move hint still shows.
void GameGUI::ShowMoveTutor() {
  // The two hints share one strip: while the hold hint is up it keeps it.
  if (HoldToTutorObject.Alive() && HoldToTutorObject->activeSelf()) return;
  if (auto* hint = Wired(MoveTutorObject, "MoveTutorObject", "ShowMoveTutor")) hint->SetActive(true);
}

void GameGUI::MoveTutorHide() {
  if (auto* hint = Wired(MoveTutorObject, "MoveTutorObject", "MoveTutorHide"); hint && hint->activeSelf())
    hint->SetActive(false);
}

void GameGUI::HoldTutorShow(const std::string& text) {
  MoveTutorHide();  // one hint on the strip: the hold hint takes it
  if (auto* label = Wired(HoldToTutorText, "HoldToTutorText", "HoldTutorShow")) label->text = HintTexts::Localized(text);
  if (auto* hint = Wired(HoldToTutorObject, "HoldToTutorObject", "HoldTutorShow")) hint->SetActive(true);
}

void GameGUI::HoldTutorHide() {
  if (auto* hint = Wired(HoldToTutorObject, "HoldToTutorObject", "HoldTutorHide"); hint && hint->activeSelf())
    hint->SetActive(false);
}

namespace {
// The old listeners go first, even for an empty onClick, which therefore leaves the control with
// no action at all. With an owner the listener is tied to that object's lifetime.
template <class E>
void ReplaceListener(E& event, const Platform::Object* owner, GameGUI::Action onClick) {
  event.RemoveAllListeners();
  if (!onClick) return;
  if (owner)
    event.AddListener(*owner, std::move(onClick));
  else
    event.AddListener(std::move(onClick));
}
}  // namespace

// Common first step of both kinds of show. A delayed show still waiting belongs to the previous
// action, so it is stopped before the listener changes.
void GameGUI::ReplaceNextListener(const Platform::Object* owner, Action onClick, const char* operation) {
  StopTask(_nextShowLater);
  // Must be read before onClick is moved from on the next line. Without an action nobody owns the
  // button, so Update has nothing to watch.
  _nextOwner = owner && onClick ? owner->liveness() : nullptr;
  if (auto* button = Wired(NextBtn, "NextBtn", operation)) ReplaceListener(button->onClick, owner, std::move(onClick));
}

void GameGUI::NextBtnGOShow(Action onClick) { PlayNextShow(nullptr, std::move(onClick)); }
void GameGUI::NextBtnGOShow(const Platform::Object& owner, Action onClick) { PlayNextShow(&owner, std::move(onClick)); }

void GameGUI::PlayNextShow(const Platform::Object* owner, Action onClick) {
  ReplaceNextListener(owner, std::move(onClick), "NextBtnGOShow");
  if (auto* tween = Wired(NextBtnTween, "NextBtnTween", "NextBtnGOShow")) tween->Play(SHOW_STATE);
}

void GameGUI::NextBtnGOShowDelayed(Action onClick, float delay) { PlayNextShowDelayed(nullptr, std::move(onClick), delay); }
void GameGUI::NextBtnGOShowDelayed(const Platform::Object& owner, Action onClick, float delay) {
  PlayNextShowDelayed(&owner, std::move(onClick), delay);
}

void GameGUI::PlayNextShowDelayed(const Platform::Object* owner, Action onClick, float delay) {
  ReplaceNextListener(owner, std::move(onClick), "NextBtnGOShowDelayed");
  // Started after ReplaceNextListener, which stops whatever task _nextShowLater holds; the other
  // way round it would cancel this very show.
  _nextShowLater = StartTask(PlayNextShowLater(delay));
}

Platform::Task GameGUI::PlayNextShowLater(float delay) {
  co_await Platform::WaitSeconds(delay);
  // The reference is looked up after the wait, so an animator destroyed in the meantime is
  // reported instead of used.
  if (auto* tween = Wired(NextBtnTween, "NextBtnTween", "NextBtnGOShowDelayed")) tween->Play(SHOW_STATE);
}

void GameGUI::NextHide() {
  StopTask(_nextShowLater);
  // Clearing the owner also keeps Update from calling this again every frame after an owner has
  // died.
  _nextOwner = nullptr;
  if (auto* button = Wired(NextBtn, "NextBtn", "NextHide")) button->onClick.RemoveAllListeners();
  auto* tween = Wired(NextBtnTween, "NextBtnTween", "NextHide");
  // A button already hiding or at rest has nothing to animate; playing "Hide" again would restart
  // it.
  if (!tween || tween->IsInState(HIDE_STATE) || tween->IsInState(IDLE_STATE)) return;
  tween->Play(HIDE_STATE);
}

void GameGUI::NextHide(const Platform::Object& owner) {
  if (NextWiredBy(owner)) NextHide();
}

// Compares the owners' liveness records, not object addresses, so the answer does not depend on
// the recorded owner still existing.
bool GameGUI::NextWiredBy(const Platform::Object& owner) const { return _nextOwner && _nextOwner == owner.liveness(); }

// The stage or tool that wired the button is gone (its level was replaced): the button goes too.
void GameGUI::Update() {
  if (_nextOwner && !_nextOwner->target) NextHide();
}

void GameGUI::FullScreenClickableShow(Action onClick, bool showText) {
  ShowFullScreenClickable(nullptr, std::move(onClick), showText);
}
void GameGUI::FullScreenClickableShow(const Platform::Object& owner, Action onClick, bool showText) {
  ShowFullScreenClickable(&owner, std::move(onClick), showText);
}

// The listener and text are ready before the area appears, so the first press that reaches it runs
// the new action.
void GameGUI::ShowFullScreenClickable(const Platform::Object* owner, Action onClick, bool showText) {
  if (auto* area = Wired(FullScreenClickable, "FullScreenClickable", "FullScreenClickableShow"))
    ReplaceListener(area->OnPressedEvent, owner, std::move(onClick));
  if (auto* text = Wired(FullScreenClickableTextGO, "FullScreenClickableTextGO", "FullScreenClickableShow"))
    text->SetActive(showText);
  StartTask(ShowFullScreenClickableLater());
}

Platform::Task GameGUI::ShowFullScreenClickableLater() {
  co_await Platform::WaitSeconds(SHOW_FULL_SCREEN_CLICKABLE_DELAY);
  if (auto* area = Wired(FullScreenClickableGO, "FullScreenClickableGO", "FullScreenClickableShow"))
    area->SetActive(true);
}

void GameGUI::FullScreenClickableHide() {
  if (auto* area = Wired(FullScreenClickableGO, "FullScreenClickableGO", "FullScreenClickableHide"))
    area->SetActive(false);
}

// The strings are the names under which fields and methods are found at run time; renaming a
// member leaves them as they are, but changing a string breaks whatever refers to it.
YEWFIELD_REGISTER_COMPONENT(GameGUI) {
  using G = GameGUI;
  type.Field("NextBtnGO", &G::NextBtnGO);
  type.Field("NextBtn", &G::NextBtn);
  type.Field("NextBtnTween", &G::NextBtnTween);
  type.Field("FullScreenClickable", &G::FullScreenClickable);
  type.Field("FullScreenClickableTextGO", &G::FullScreenClickableTextGO);
  type.Field("FullScreenClickableGO", &G::FullScreenClickableGO);
  type.Field("MoveTutorObject", &G::MoveTutorObject);
  type.Field("MoveTutorText", &G::MoveTutorText);
  type.Field("HoldToTutorObject", &G::HoldToTutorObject);
  type.Field("HoldToTutorText", &G::HoldToTutorText);
  type.Method(G::SHOW_MOVE_TUTOR_METHOD, &G::ShowMoveTutor);
  type.Method("MoveTutorHide", &G::MoveTutorHide);
  type.Method("HoldTutorHide", &G::HoldTutorHide);
  type.Method("NextHide", &G::NextHide);
  type.Method("FullScreenClickableHide", &G::FullScreenClickableHide);
}

}  // namespace Brightwick::Casual::Yewfield

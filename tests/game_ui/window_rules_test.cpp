// The window convention's three show/hide rules and the switch convention, each as a table of
// (rule, request, current state) -> the state played, or nothing.
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "ui/animator_extension.h"
#include "ui/gui_controller.h"

namespace gui_test {
namespace {

using namespace Brightwick::Casual::SDK;
using Platform::Animator;

// The window states plus a state of another kind (a group's "ShowProgress"), to tell the rules
// apart where they differ.
std::shared_ptr<const Platform::AnimatorController> WindowWithAnotherState() {
  // Every state lasts 1 s, so the 0.1 s step in Played leaves the normalized time at 0.1, far from
  // the end of the state.
  return Platform::ParseAnimatorController(nlohmann::json::parse(R"({
    "default": "IdleWindow",
    "states": [
      {"name": "IdleWindow", "length": 1, "loop": true},
      {"name": "ShowWindow", "length": 1},
      {"name": "HideWindow", "length": 1},
      {"name": "ShowProgress", "length": 1}
    ]})"),
                                          "test window");
}

// Puts the animator a little way into `state`, applies the rule, and names what was played:
// a state entered anew (time back to 0), or "" when the rule left the animator alone.
std::string Played(Animator& animator, const std::string& state, const std::function<void(Animator&)>& rule) {
  // Play starts the state at time 0 and the step moves it on; without the step, a rule that
  // restarts the same state would look like one that does nothing.
  animator.Play(state);
  animator.Step(0.1);
  rule(animator);
  // The name alone is not enough, because a restart keeps it. An untouched state stands at 0.1,
  // above the 0.05 limit, while a restarted one is back at 0 and counts as played.
  bool untouched = animator.IsInState(state) && animator.NormalizedTime() > 0.05f;
  return untouched ? "" : animator.CurrentStateName();
}

// The rule must be a key of the map in the test below, and played is compared with a std::string,
// so by its text.
struct RuleRow {
  const char* rule;
  bool show;
  const char* current;
  const char* played;  // "" = nothing
};

TEST(WindowConvention, EachRulePlaysAtMostOneStateFromTheCurrentOne) {
  // The lambdas bring the three functions to one signature, so that a row can pick its rule by
  // key.
  const std::map<std::string, std::function<void(Animator&, bool)>> rules = {
      {"shared", [](Animator& a, bool show) { AnimatorExtension::ShowHide(&a, show); }},
      {"pop-up", [](Animator& a, bool show) { GuiController::ShowHidePopUp(&a, show); }},
      {"panel", [](Animator& a, bool show) { GuiController::ShowHidePanel(&a, show); }},
  };
  // Three rules, two requests and four current states make these 24 rows, so each combination
  // appears once. The rules agree from HideWindow and ShowWindow and part only at IdleWindow and
  // ShowProgress.
  const RuleRow rows[] = {
      {"shared", true, "HideWindow", "ShowWindow"},  {"shared", true, "IdleWindow", "ShowWindow"},
      {"shared", true, "ShowWindow", ""},            {"shared", true, "ShowProgress", ""},
      {"shared", false, "ShowWindow", "HideWindow"}, {"shared", false, "HideWindow", ""},
      {"shared", false, "IdleWindow", ""},           {"shared", false, "ShowProgress", ""},

      {"pop-up", true, "HideWindow", "ShowWindow"},  {"pop-up", true, "IdleWindow", "ShowWindow"},
      {"pop-up", true, "ShowWindow", ""},            {"pop-up", true, "ShowProgress", "ShowWindow"},
      {"pop-up", false, "ShowWindow", "HideWindow"}, {"pop-up", false, "HideWindow", ""},
      {"pop-up", false, "IdleWindow", ""},           {"pop-up", false, "ShowProgress", "HideWindow"},

      // A panel rests visible in IdleWindow: showing it there plays nothing, hiding it hides.
      {"panel", true, "HideWindow", "ShowWindow"},   {"panel", true, "IdleWindow", ""},
      {"panel", true, "ShowWindow", ""},             {"panel", true, "ShowProgress", "ShowWindow"},
      {"panel", false, "ShowWindow", "HideWindow"},  {"panel", false, "HideWindow", ""},
      {"panel", false, "IdleWindow", "HideWindow"},  {"panel", false, "ShowProgress", "HideWindow"},
  };
  Platform::Engine engine;
  // One animator serves all the rows, since Played begins each with Play and so drops what the row
  // before left behind.
  Animator& animator = Platform::SceneObject::Create("Window", engine.activeScene()).AddComponent<Animator>();
  animator.SetController(WindowWithAnotherState());
  for (const RuleRow& row : rows) {
    // A misspelt rule name makes at() throw, which fails the test instead of skipping the row.
    auto rule = rules.at(row.rule);
    EXPECT_EQ(Played(animator, row.current, [&](Animator& a) { rule(a, row.show); }), row.played)
        << row.rule << (row.show ? " show" : " hide") << " from " << row.current;
  }
}

TEST(WindowConvention, AMissingAnimatorPlaysNothingAndTheSharedRuleSaysSo) {
  Platform::LogCapture log;
  GuiController::ShowHidePopUp(nullptr, true);
  GuiController::ShowHidePanel(nullptr, false);
  AnimatorExtension::ShowHide(Platform::Ref<Animator>(), true);
  // The two GuiController calls have only to return from a null animator; the count looks for this
  // one text and says nothing about other messages.
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "AnimatorExtension.ShowHide: the window has no animator"), 1);
}

TEST(SwitchConvention, UpdatingPlaysTheTargetUnlessTheSwitchIsInItOrItsRest) {
  struct Row {
    bool on;
    const char* current;
    const char* played;
  };
  const Row rows[] = {
      {true, "SwitcherTurnOn", ""},
      {true, "SwitcherTurnOnIdle", ""},
      {true, "SwitcherTurnOff", "SwitcherTurnOn"},
      {true, "SwitcherTurnOffIdle", "SwitcherTurnOn"},
      {false, "SwitcherTurnOn", "SwitcherTurnOff"},
      {false, "SwitcherTurnOnIdle", "SwitcherTurnOff"},
      {false, "SwitcherTurnOff", ""},
      {false, "SwitcherTurnOffIdle", ""},
  };
  Platform::Engine engine;
  Platform::SceneObject& object = Platform::SceneObject::Create("Switch", engine.activeScene());
  // The object stays inactive until the controller's name is set, so that the name is there when
  // activation starts the animator.
  object.SetActive(false);
  Animator& animator = object.AddComponent<Animator>();
  animator.Controller = "switcher";  // the shipped switch
  object.SetActive(true);
  ASSERT_NE(animator.controller(), nullptr);
  for (const Row& row : rows) {
    // The turn states are short; stay inside them.
    animator.Play(row.current);
    // With a state of length L the normalized time becomes 0.02 / L, which is above the 0.01 limit
    // below for states shorter than 2 s.
    animator.Step(0.02);
    GuiController::UpdateSwitcher(&animator, row.on);
    bool untouched = animator.IsInState(row.current) && animator.NormalizedTime() > 0.01f;
    EXPECT_EQ(untouched ? std::string() : animator.CurrentStateName(), row.played)
        << (row.on ? "on" : "off") << " from " << row.current;
  }
}

TEST(SwitchConvention, TheShippedSwitchSlidesIntoItsRestAndShowsItsValue) {
  Platform::Engine engine;
  Platform::SceneObject& object = Platform::SceneObject::Create("Switch", engine.activeScene());
  object.SetActive(false);
  Animator& animator = object.AddComponent<Animator>();
  animator.Controller = "switcher";
  // The animator gets no reference to these children, so their names and their places under the
  // switch are what ties them to its clips.
  Platform::SceneObject& track = Platform::SceneObject::Create("Track", object);
  Platform::SceneObject& knob = Platform::SceneObject::Create("Knob", track);
  Platform::SceneObject& onLabel = Platform::SceneObject::Create("On", track);
  Platform::SceneObject& offLabel = Platform::SceneObject::Create("Off", track);
  object.SetActive(true);

  // The first pass starts from the controller's default state; the third checks the way back from
  // on to off.
  for (bool on : {false, true, false}) {
    GuiController::UpdateSwitcher(&animator, on);
    // Thirty frames make 0.5 s, which has to cover both the slide and the change to the rest
    // state.
    for (int i = 0; i < 30; ++i) animator.Step(1.0 / 60.0);
    EXPECT_TRUE(animator.IsInState(on ? "SwitcherTurnOnIdle" : "SwitcherTurnOffIdle")) << on;
    // The factor folds two limits into one: x must be above 40 when on and below -40 when off.
    EXPECT_GT(knob.transform().localPosition().x * (on ? 1 : -1), 40.0f) << "the knob sits on the value's side";
    EXPECT_EQ(onLabel.activeSelf(), on);
    EXPECT_EQ(offLabel.activeSelf(), !on);
  }
}

}  // namespace
}  // namespace gui_test

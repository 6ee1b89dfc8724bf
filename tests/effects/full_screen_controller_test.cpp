/*
 * Runs the shipped fade overlay frame by frame and checks its animator states, its alpha and the
 * moment its listeners are called. A fade goes from idle to the show state, stays black there
 * until Hide, then passes through the hide state back to idle. Shown and hide listeners are
 * one-shot, and each call is logged with the state it happened in, so the tests can compare order
 * and timing in one list. The blink and the black hole screen live in the same overlay but must
 * leave the fade's state alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/black_hole_screen_controller.h"
#include "effects/effects_frame.h"
#include "effects/full_screen_controller.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::Animator;
using Platform::SceneObject;


// The shipped fade overlay of the main scene, with a log of what its listeners saw.
class Fade : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
    SceneObject* made = Platform::Instantiate("feedback/full_screen_fade");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use these
    // pointers without checking them again.
    ASSERT_NE(made, nullptr);
    overlay = made;
    fade = made->GetComponent<FullScreenController>();
    ASSERT_NE(fade, nullptr);
    animator = made->Find("Fade")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The animator gets two frames to enter its first state before the tests rely on it being
    // idle.
    Frames(2);
    ASSERT_EQ(State(), "BlackScreen_Idle");
  }
  void TearDown() override { Platform::Resources::SetRoot("assets"); }

  void Frames(int n) { engine.Run(n, kFrame); }
  // Frames until the fade's state is `state` (at most two seconds).
  int FramesUntil(const std::string& state) {
    // Steps first and looks afterwards, so the answer is at least 1 even if the state already
    // holds. 120 frames of 1/60 s are the two seconds. On a timeout the failure is not fatal: the
    // caller gets -1 and goes on.
    for (int i = 1; i <= 120; ++i) {
      Frames(1);
      if (State() == state) return i;
    }
    ADD_FAILURE() << "never reached " << state << ", in " << State();
    return -1;
  }
  std::string State() const { return animator->CurrentStateName(); }
  float Alpha() const { return overlay->Find("Fade")->GetComponent<Platform::UI::CanvasGroup>()->alpha; }
  void OnShown(const std::string& tag) {
    // The tag is copied into the listener, which outlives this call. The state is read when the
    // listener runs, so "a@BlackScreen_Show" means it was called before the fade left that state.
    fade->FullScreenOnShown.AddListener([this, tag] { heard.push_back(tag + "@" + State()); });
  }
  void OnHide(const std::string& tag) {
    fade->FullScreenOnHide.AddListener([this, tag] { heard.push_back(tag + "@" + State()); });
  }
  void ShowToBlack() {
    fade->Show();
    // Alpha reaching 1 ends the loop, and the two frames after it carry the fade past its end. The
    // limit of 120 keeps a stuck fade from hanging the test.
    for (int i = 0; i < 120 && Alpha() < 1; ++i) Frames(1);
    Frames(2);
  }

  Platform::Engine engine;
  SceneObject* overlay = nullptr;
  FullScreenController* fade = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> heard;
};

TEST_F(Fade, ShownListenersRunOnceWhenBlackThenAreCleared) {
  OnShown("a");
  OnShown("b");
  fade->Show();
  // Ten frames are about 0.17 s, well short of the 0.35 s fade. The next 30 bring the total to
  // about 0.67 s, well past it.
  Frames(10);
  EXPECT_TRUE(heard.empty()) << "called before the screen was black";
  Frames(30);
  EXPECT_EQ(heard, (std::vector<std::string>{"a@BlackScreen_Show", "b@BlackScreen_Show"}));
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_EQ(fade->FullScreenOnShown.RuntimeListenerCount(), 0u) << "one-shot: cleared after the call";
  // Raising the event by hand shows that the listeners are really gone, not merely missing from
  // the count.
  fade->InvokeOnShown();
  EXPECT_EQ(heard.size(), 2u) << "a second raise calls nobody";
}

TEST_F(Fade, HideWhileBlackFadesBackThenRunsItsListenersOnce) {
  ShowToBlack();
  OnHide("continue");
  EXPECT_TRUE(fade->Hide());
  Frames(10);
  EXPECT_TRUE(heard.empty()) << "called before the screen was clear";
  FramesUntil("BlackScreen_Idle");
  EXPECT_EQ(heard, std::vector<std::string>{"continue@BlackScreen_Hide"});
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(overlay->Find("Fade/Black")->activeSelf()) << "the clear overlay lets the pointer through";
  EXPECT_EQ(fade->FullScreenOnHide.RuntimeListenerCount(), 0u);
  // One more second in idle shows that the hide event is not raised again.
  Frames(60);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Fade, HideWhileClearAnswersFalseAndDropsEveryHideListener) {
  OnHide("earlier caller");
  OnHide("this caller");
  EXPECT_FALSE(fade->Hide());
  EXPECT_EQ(fade->FullScreenOnHide.RuntimeListenerCount(), 0u);
  // A full fade after the refused Hide would call any listener left behind, which the count alone
  // does not prove.
  ShowToBlack();
  ASSERT_TRUE(fade->Hide());
  FramesUntil("BlackScreen_Idle");
  EXPECT_TRUE(heard.empty()) << "a dropped listener was called by a later fade";
}

TEST_F(Fade, ListenerAddedDuringTheFadeIsCalledAtItsEnd) {
  // Listeners are looked up when the fade ends, not when it starts, so one added five frames after
  // Show or Hide is still called.
  fade->Show();
  Frames(5);
  OnShown("late");
  Frames(40);
  EXPECT_EQ(heard, std::vector<std::string>{"late@BlackScreen_Show"});
  ASSERT_TRUE(fade->Hide());
  Frames(5);
  OnHide("late hide");
  FramesUntil("BlackScreen_Idle");
  EXPECT_EQ(heard.back(), "late hide@BlackScreen_Hide");
}

TEST_F(Fade, ShowAndHideAreIgnoredOutsideTheirStates) {
  ShowToBlack();
  fade->Show();
  EXPECT_EQ(State(), "BlackScreen_Show") << "Show while black starts nothing";
  ASSERT_TRUE(fade->Hide());
  Frames(5);
  // This listener stays registered, because the ignored Show neither calls nor clears it. It would
  // be heard only if the fade wrongly turned to black again.
  OnShown("never");
  fade->Show();
  EXPECT_EQ(State(), "BlackScreen_Hide") << "Show during the fade-back is ignored";
  OnHide("dropped");
  // The refused Hide clears the hide listeners although a fade-back is running, so that fade-back
  // ends without calling anyone.
  EXPECT_FALSE(fade->Hide()) << "Hide during the fade-back starts nothing";
  EXPECT_EQ(fade->FullScreenOnHide.RuntimeListenerCount(), 0u);
  FramesUntil("BlackScreen_Idle");
  EXPECT_TRUE(heard.empty());
}

TEST_F(Fade, FullScreenSpeedScalesTheFade) {
  // At 1/60 s a frame, 0.35 s is 21 frames; speed 2 halves that to 10.5 and speed 0.5 doubles it
  // to 42. The bounds leave room for the frame on which the event is raised.
  const struct {
    float speed;
    int minFrames, maxFrames;  // frames from Show to the shown call (0.35 s at speed 1)
  } rows[] = {{1, 20, 23}, {2, 10, 12}, {0.5f, 41, 44}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.speed);
    heard.clear();
    fade->FullScreenSpeed = row.speed;
    // Added again for each row, since the previous fade cleared its listeners. The Hide at the end
    // of the row returns the overlay to idle, where Show works again.
    OnShown("shown");
    fade->Show();
    EXPECT_FLOAT_EQ(animator->speed, row.speed);
    int frames = 0;
    while (heard.empty() && frames < 200) {
      Frames(1);
      ++frames;
    }
    EXPECT_GE(frames, row.minFrames);
    EXPECT_LE(frames, row.maxFrames);
    ASSERT_TRUE(fade->Hide());
    FramesUntil("BlackScreen_Idle");
  }
}

TEST_F(Fade, BlinkFlashesWhiteAtItsSpeedWithoutTouchingTheFade) {
  fade->BlinkSpeed = 2;
  fade->Blink();
  Animator* blink = overlay->Find("Blink")->GetComponent<Animator>();
  // No frame has run since Blink, so the state and the speed must change within the call itself.
  EXPECT_EQ(blink->CurrentStateName(), "WhiteBlink_Show");
  EXPECT_FLOAT_EQ(blink->speed, 2.0f);
  float peak = 0;
  // The flash rises and falls within these 30 frames, so its peak is recorded on the way; reading
  // alpha only at the end would miss it.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    peak = std::max(peak, overlay->Find("Blink")->GetComponent<Platform::UI::CanvasGroup>()->alpha);
  }
  EXPECT_GT(peak, 0.5f);
  EXPECT_EQ(blink->CurrentStateName(), "WhiteBlink_Idle");
  EXPECT_EQ(State(), "BlackScreen_Idle");
}

TEST_F(Fade, BlackHoleScreenPlaysItsOwnAnimation) {
  auto* hole = overlay->Find("BlackHole")->GetComponent<BlackHoleScreenController>();
  ASSERT_NE(hole, nullptr);
  hole->PlayBlackScreen();
  EXPECT_EQ(hole->ScreenAnimator->CurrentStateName(), "BlackScreenPlay");
  // 36 frames are 0.6 s, by which the screen must be fully black. After 60 more, 1.6 s in all, the
  // animation must have returned to idle by itself.
  Frames(36);
  EXPECT_FLOAT_EQ(overlay->Find("BlackHole")->GetComponent<Platform::UI::CanvasGroup>()->alpha, 1.0f);
  Frames(60);
  EXPECT_EQ(hole->ScreenAnimator->CurrentStateName(), "BlackScreen_Idle");
  EXPECT_EQ(State(), "BlackScreen_Idle");
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

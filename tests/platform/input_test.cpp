/*
 * Drives the engine's input with injected pointer, key and pause events and reads it back one
 * frame at a time. Pointer and key events show in the queries after the next Tick, so the tests
 * inject first, run a frame and then check; a pause report takes hold at once and is also listed
 * with the next frame. The last test needs no engine and pins down the random generator's bounds
 * and its repeatable sequence.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace Platform {
namespace {

class InputTest : public ::testing::Test {
 protected:
  Engine engine;
  void Frame() { engine.Tick(1.0 / 60.0); }
  void Send(int id, PointerEventKind kind, glm::vec2 p) { Input::Inject({id, kind, p}); }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithDeltas) {
  struct Step {
    std::optional<PointerEvent> event;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
    bool down, held, up;
  };
  // A row is one frame, and its delta is measured from the position in the row before: from
  // (10,20) to (15,18) is (5,-2), and the Up at (16,18) adds (1,0). Held already reads false in
  // the frame that reports the release.
  const Step steps[] = {
      {PointerEvent{0, PointerEventKind::Down, {10, 20}}, TouchPhase::Began, {10, 20}, {0, 0}, true, true, false},
      {std::nullopt, TouchPhase::Stationary, {10, 20}, {0, 0}, false, true, false},
      {PointerEvent{0, PointerEventKind::Move, {15, 18}}, TouchPhase::Moved, {15, 18}, {5, -2}, false, true, false},
      {PointerEvent{0, PointerEventKind::Up, {16, 18}}, TouchPhase::Ended, {16, 18}, {1, 0}, false, false, true},
  };
  for (const Step& s : steps) {
    if (s.event) Input::Inject(*s.event);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, s.phase);
    EXPECT_EQ(t.position, s.position);
    EXPECT_EQ(t.deltaPosition, s.delta);
    EXPECT_EQ(Input::GetMouseButtonDown(0), s.down);
    EXPECT_EQ(Input::GetMouseButton(0), s.held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), s.up);
  }
  Frame();
  EXPECT_EQ(Input::touchCount(), 0) << "an ended touch is gone the frame after";
}

TEST_F(InputTest, TapWithinOneFrameIsSeenAsBeganThenEnded) {
  // Both events come before the same frame, but the release is held over to the next one, so code
  // that polls once a frame still sees the press.
  Send(0, PointerEventKind::Down, {5, 5});
  Send(0, PointerEventKind::Up, {5, 5});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, SeveralFingersAreTrackedByIdAndOutOfRangeReadsAreHarmless) {
  Send(0, PointerEventKind::Down, {1, 1});
  Send(3, PointerEventKind::Down, {9, 9});
  Frame();
  EXPECT_EQ(Input::touchCount(), 2);
  Send(3, PointerEventKind::Cancel, {9, 9});
  Send(7, PointerEventKind::Move, {2, 2});  // a move for an unknown finger is ignored
  Frame();
  // A cancelled touch can still be looked up in the frame that reports it.
  EXPECT_EQ(engine.input().TouchById(3)->phase, TouchPhase::Canceled);
  EXPECT_FALSE(engine.input().TouchById(7));
  EXPECT_EQ(Input::GetTouch(42).phase, TouchPhase::Began) << "an empty touch, not a crash";
}

// The back key as the pointer: held, pressed this frame, released this frame, and a press
// released before the frame it went down in is still seen.
TEST_F(InputTest, BackKeyPressesAreSeenOnceEachEvenWithinOneFrame) {
  struct Step {
    std::vector<bool> events;  // true: down
    bool down, held, up;
  };
  // Surplus events carry over to later frames. The three in frame 6 (down, up, down) read as a
  // press in frame 6, a release in frame 7 and a new press in frame 8, though frames 7 and 8
  // inject nothing.
  const Step steps[] = {
      {{true}, true, true, false},
      {{}, false, true, false},
      {{true}, false, true, false},  // a repeat while held is no new press
      {{false}, false, false, true},
      {{true, false}, true, true, false},
      {{}, false, false, true},
      {{true, false, true}, true, true, false},
      {{}, false, false, true},
      {{}, true, true, false},
      {{false}, false, false, true},
  };
  int frame = 0;
  for (const Step& s : steps) {
    for (bool down : s.events) engine.input().InjectKey({Key::Back, down});
    Frame();
    EXPECT_EQ(Input::GetKeyDown(Key::Back), s.down) << "frame " << frame;
    EXPECT_EQ(Input::GetKey(Key::Back), s.held) << "frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(Key::Back), s.up) << "frame " << frame;
    ++frame;
  }
}

TEST_F(InputTest, PauseReportsApplyAtOnceAndAreListedWithTheNextFrame) {
  ReportApplicationPause(engine, true);
  EXPECT_TRUE(engine.applicationPaused()) << "applied before any frame";
  ReportApplicationPause(engine, true);  // minimised after losing focus: no second change
  ReportApplicationPause(engine, false);
  ReportApplicationPause(engine, true);
  Frame();
  // Four reports make three changes, because the repeated true is dropped. The list covers one
  // frame only, while the paused state lasts.
  EXPECT_EQ(engine.input().framePauseChanges(), (std::vector<bool>{true, false, true}));
  Frame();
  EXPECT_TRUE(engine.input().framePauseChanges().empty());
  EXPECT_TRUE(engine.applicationPaused());
}

TEST(RandomGenerator, SameSeedSameSequenceAndRangesHoldTheirBounds) {
  RandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    int x = a.Range(-3, 7);
    EXPECT_EQ(x, b.Range(-3, 7));
    differs |= x != c.Range(-3, 7);
    EXPECT_GE(x, -3);
    EXPECT_LT(x, 7);
    float f = a.Range(0.5f, 2.0f);
    EXPECT_EQ(f, b.Range(0.5f, 2.0f));
    // The result is dropped: the draw keeps c in step with a, so a differing integer comes from
    // the seed and not from the number of draws.
    c.Range(0.5f, 2.0f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
  // The sequence is ours, not the standard library's: these numbers must never change, or
  // recorded replays stop matching.
  RandomGenerator fixed(7);
  EXPECT_EQ(fixed.Range(0, 1000000), 700576);
}

}  // namespace
}  // namespace Platform

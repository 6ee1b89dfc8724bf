// What a recording keeps of a frame's input, fed back before the same frames, gives the same
// touches, pointer flags, keys, scroll and pause state as the input it was taken from, also
// for presses that go down and up within one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/replay/input_recording.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace {

using namespace Yewfield::App::Replay;
using Platform::Engine;
using Platform::PointerEventKind;

std::string Describe(const Engine& constEngine) {
  Engine& engine = const_cast<Engine&>(constEngine);
  const Platform::InputState& in = engine.input();
  std::string text = fmt::format("paused {} down {} held {} up {} at ({},{}) scroll ({},{}) back {}{}{} touches:",
                                 engine.applicationPaused(), in.PointerDown(), in.PointerHeld(), in.PointerUp(),
                                 in.pointerPosition().x, in.pointerPosition().y, in.scrollDelta().x, in.scrollDelta().y,
                                 in.GetKeyDown(Platform::Key::Back), in.GetKey(Platform::Key::Back),
                                 in.GetKeyUp(Platform::Key::Back));
  for (const Platform::Touch& t : in.touches())
    text += fmt::format(" [{} {} ({},{}) d({},{})]", t.fingerId, static_cast<int>(t.phase), t.position.x, t.position.y,
                        t.deltaPosition.x, t.deltaPosition.y);
  return text;
}

TEST(FrameInputReplay, FedBackEventsGiveTheSameInputEveryFrame) {
  Engine original(3), replayed(3);
  Platform::RandomGenerator random(11);
  // Few ids and few frames between events, so downs and ups of one finger often share a frame.
  const PointerEventKind kinds[] = {PointerEventKind::Down, PointerEventKind::Move, PointerEventKind::Up,
                                    PointerEventKind::Cancel};
  std::vector<RecordedEvent> recorded;
  for (int frame = 0; frame < 2000; ++frame) {
    int events = random.Range(0, 5);
    for (int i = 0; i < events; ++i) {
      int what = random.Range(0, 10);
      if (what < 7) {
        glm::vec2 at(random.Range(0.0f, 540.0f), random.Range(0.0f, 960.0f));
        original.input().Inject({random.Range(0, 3), kinds[random.Range(0, 4)], at});
      } else if (what == 7) {
        original.input().InjectScroll({0.0f, random.Range(-2.0f, 2.0f)});
      } else if (what == 8) {
        original.input().InjectKey({Platform::Key::Back, random.Range(0, 2) == 0});
      } else {
        Platform::ReportApplicationPause(original, random.Range(0, 2) == 0);
      }
    }
    original.input().BeginFrame(frame);
    std::vector<RecordedEvent> frameEvents = EventsOfFrame(original.input(), frame);
    recorded.insert(recorded.end(), frameEvents.begin(), frameEvents.end());

    for (const RecordedEvent& e : frameEvents) FeedEvent(replayed, e);
    replayed.input().BeginFrame(frame);
    ASSERT_EQ(Describe(replayed), Describe(original)) << "frame " << frame;
  }
  // The script did what it is for: presses inside one frame, several fingers, pauses.
  int downs = 0, pauses = 0;
  for (const RecordedEvent& e : recorded) {
    downs += e.kind == RecordedKind::Down;
    pauses += e.kind == RecordedKind::Pause;
  }
  EXPECT_GT(downs, 100);
  EXPECT_GT(pauses, 20);
}

}  // namespace

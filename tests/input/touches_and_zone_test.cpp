/*
 * Feeds injected pointer events through engine frames and checks what two readers make of them:
 * the touch lists and the touch zone's ready flag. An event counts only once a frame has run, so
 * the tests inject first, run Frame and then look. The touch list test uses the drag scene, while
 * the zone tests load the shipped zone into a UI fixture, show it and press inside or above it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "drag_scene.h"
#include "input/active_zone.h"
#include "input/touches_helper.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "ui/ui_fixture.h"

namespace drag_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::TouchPhase;

TEST_F(DragScene, TouchListsAreNewEachCallAndNeverChangeAfterwards) {
  Down({100, 200}, 0);
  Down({300, 400}, 1);
  Frame();
  const std::vector<Platform::Touch> first = TouchesHelper::GetTouches();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].fingerId, 0);
  EXPECT_EQ(first[1].fingerId, 1);
  EXPECT_EQ(first[1].position, glm::vec2(300, 400));
  EXPECT_EQ(TouchesHelper::touches().size(), 2u) << "the last list is kept";

  MoveTo({120, 220}, 0);
  Up({300, 400}, 1);
  Frame();
  const std::vector<Platform::Touch> second = TouchesHelper::GetTouches();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].phase, TouchPhase::Moved);
  EXPECT_EQ(second[1].phase, TouchPhase::Ended);
  Up({120, 220}, 0);
  // The first frame still lists finger 0 as Ended; the second drops it and leaves both lists
  // empty.
  Frame(2);
  EXPECT_TRUE(TouchesHelper::GetTouches().empty());
  EXPECT_TRUE(TouchesHelper::touches().empty());

  EXPECT_EQ(first[0].phase, TouchPhase::Began) << "a list once returned stays as it was";
  EXPECT_EQ(first[0].position, glm::vec2(100, 200));
  EXPECT_EQ(second[0].position, glm::vec2(120, 220));
}

// The shipped touch zone, shown as a stage shows it.
class TouchZone : public Platform::UI::testing::UIFixture {
 public:
  TouchZone() : _savedRoot(Platform::Resources::Root()) {
    // The root must point at the shipped assets before the instantiate; a missing prefab or
    // component ends as a null zone, which SetUp catches.
    Platform::Resources::SetRoot(std::filesystem::path(YEWFIELD_ASSETS_DIR));
    Platform::SceneObject* root = Platform::Instantiate("ui/active_touch_zone");
    controller = root ? root->GetComponent<ActiveZoneUIController>() : nullptr;
    zone = controller ? controller->_activeZone.Get() : nullptr;
    Frame();
  }
  ~TouchZone() override { Platform::Resources::SetRoot(_savedRoot); }
  void SetUp() override {
    // A fatal failure here keeps gtest from running the test body, so the bodies use controller
    // and zone unchecked.
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(zone->activeSelf()) << "hidden until a stage shows it";
    controller->ShowHide(true);
    inside = CentreOf(*zone);
  }

  ActiveZoneUIController* controller = nullptr;
  Platform::SceneObject* zone = nullptr;
  glm::vec2 inside{0.0f};
  glm::vec2 outside = {540, 1800};  // the top of the screen, above the zone

 private:
  std::filesystem::path _savedRoot;
};

TEST_F(TouchZone, ReadyOnlyWhileAFingerThatWentDownOnTheZoneIsHeld) {
  EXPECT_FALSE(controller->IsReadyForShooting);
  Down(outside);
  Frame();
  EXPECT_FALSE(controller->IsReadyForShooting) << "a press elsewhere";
  MoveTo(inside);
  Frame();
  EXPECT_FALSE(controller->IsReadyForShooting) << "sliding onto the zone is no press on it";
  // Lifted first, so that the next Down is a new press and not the slide going on.
  Up(inside);
  Frame();

  Down(inside);
  Frame();
  EXPECT_TRUE(controller->IsReadyForShooting);
  MoveTo(outside);
  Frame();
  EXPECT_TRUE(controller->IsReadyForShooting) << "still held, off the zone";
  Up(outside);
  Frame();
  EXPECT_FALSE(controller->IsReadyForShooting) << "the press's up comes wherever the finger is lifted";
}

TEST_F(TouchZone, HidingTheZoneLeavesReadyAsItIs) {
  Down(inside);
  Frame();
  controller->ShowHide(false);
  EXPECT_FALSE(zone->activeSelf());
  Frame();
  EXPECT_TRUE(controller->IsReadyForShooting);
  controller->ShowHide(true);
  EXPECT_TRUE(zone->activeSelf());
  // The press began before the zone was hidden, yet its up still clears the flag.
  Up(inside);
  Frame();
  EXPECT_FALSE(controller->IsReadyForShooting);
}

}  // namespace
}  // namespace drag_test

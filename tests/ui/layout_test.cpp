/*
 * Checks where elements end up in screen pixels, from the canvas scale down to nested, stretched
 * and scaled rects. Tests build elements through the shared fixture, set anchors, pivot and size,
 * and read the resulting rect or pivot straight back; the corner button test also runs frames, to
 * tap what was laid out. Screen y grows upward. Expected numbers are worked by hand from a 1080 ×
 * 1920 screen, where one canvas unit is one pixel.
 */
#include <cmath>

#include "ui_fixture.h"

namespace Platform::UI {
namespace {

using testing::UIFixture;

constexpr float kEps = 1e-3f;

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, kEps) << what;
  EXPECT_NEAR(r.min.y, min.y, kEps) << what;
  EXPECT_NEAR(r.max.x, max.x, kEps) << what;
  EXPECT_NEAR(r.max.y, max.y, kEps) << what;
}

TEST(CanvasScale, FactorBlendsWidthAndHeightRatiosByMatch) {
  struct Case {
    glm::vec2 screen;
    float match;
    float expected;
  };
  // The two ratios are averaged as logarithms, so twice the width and half the height cancel:
  // 2^(0.5 × 1 - 0.5 × 1) = 1, where a plain average would give 1.25.
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},
      {{540, 960}, 0.5f, 0.5f},
      {{1080, 2400}, 0.0f, 1.0f},               // width matched: 1080/1080
      {{1080, 2400}, 1.0f, 1.25f},              // height matched: 2400/1920
      {{1080, 2400}, 0.5f, std::sqrt(1.25f)},   // halfway in log space
      {{2160, 960}, 0.5f, 1.0f},                // twice as wide, half as tall
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1080, 1920}, c.match), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class LayoutAtScreen : public UIFixture, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  // The base fixture has already built the canvas at its default screen size, so this is a resize
  // that the scale has to follow.
  LayoutAtScreen() { engine.SetScreenSize(GetParam()); }
};

// A button anchored and pivoted at the bottom-right corner, 40 units in from the right and
// 60 up, 200 × 100 units: its rect is those numbers times the canvas scale from that corner.
TEST_P(LayoutAtScreen, BottomRightAnchoredButtonLandsInTheCorner) {
  glm::vec2 screen(GetParam());
  float s = canvas.ScaleFactor();
  EXPECT_NEAR(s, Canvas::ScaleFor(screen, {1080, 1920}, 0.5f), 1e-6f);

  SceneObject& o = Element("Next", {-40, 60}, {200, 100});
  RectTransform& rt = Rt(o);
  rt.anchorMin = rt.anchorMax = rt.pivot = {1, 0};
  // At 540 × 960 the scale is 0.5, which gives x from 420 to 520 and y from 30 to 80.
  ExpectRect(rt.ScreenRect(), {screen.x - 240 * s, 60 * s}, {screen.x - 40 * s, 160 * s}, "button rect");

  // And a tap there reaches it at this size.
  ClickCounter counter;
  MakeButton(o, counter);
  Tap(CentreOf(o));
  EXPECT_EQ(counter.clicks, 1);
  // The left edge is 240 units from the right, so this misses by 10 units, at the button's middle
  // height.
  Tap({screen.x - 250 * s, 110 * s});  // just left of it
  EXPECT_EQ(counter.clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutAtScreen, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2400)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

class Layout : public UIFixture {};

TEST_F(Layout, StretchedChildKeepsItsInsetInsideAMovedParent) {
  // At 1080×1920 one unit is one pixel.
  SceneObject& panel = Element("Panel", {100, -50}, {400, 300});
  Rt(panel).pivot = {0, 1};  // top-left pivot on the screen centre + (100, -50)
  SceneObject& inner = Element("Inner", panel);
  Rt(inner).Stretch();
  // With stretched anchors sizeDelta is added to the parent's size: 400 - 40 = 360 wide and 300 -
  // 40 = 260 high, centred in the panel.
  Rt(inner).sizeDelta = {-40, -40};

  ExpectRect(Rt(panel).ScreenRect(), {640, 610}, {1040, 910}, "panel");
  ExpectRect(Rt(inner).ScreenRect(), {660, 630}, {1020, 890}, "inner: 20 units in on each side");
}

TEST_F(Layout, LocalScaleScalesTheRectAboutItsPivotAndItsChildren) {
  SceneObject& window = Element("Window", {0, 0}, {400, 200});
  SceneObject& label = Element("Label", window, {100, 0}, {50, 50});
  window.transform().SetLocalScale({0.5f, 0.5f, 1});

  ExpectRect(Rt(window).ScreenRect(), {440, 910}, {640, 1010}, "window halves about its centre");
  // The label's offset of 100 becomes 50, so its centre is at (590, 960), and its 50-unit side
  // becomes 25 pixels.
  ExpectRect(Rt(label).ScreenRect(), {577.5f, 947.5f}, {602.5f, 972.5f}, "child offset and size halve too");
  EXPECT_FLOAT_EQ(Rt(label).Frame().unitScale.x, 0.5f);
}

TEST_F(Layout, LocalPositionAddsToAnchoredPosition) {
  SceneObject& o = Element("Moving", {10, 20}, {100, 100});
  o.transform().SetLocalPosition({5, -5, 0});
  EXPECT_NEAR(Rt(o).ScreenPivot().x, 540 + 15, kEps);
  EXPECT_NEAR(Rt(o).ScreenPivot().y, 960 + 15, kEps);
}

TEST_F(Layout, SetScreenPositionPutsThePivotOnThePointAtAnyScale) {
  engine.SetScreenSize({540, 960});
  SceneObject& parent = Element("Parent", {-100, 200}, {300, 300});
  parent.transform().SetLocalScale({2, 2, 1});
  SceneObject& o = Element("Dot", parent, {0, 0}, {10, 10});
  // The canvas scale 0.5 and the parent's 2 cancel, so the parent is 300 pixels wide around (220,
  // 580). The anchor is then its corner at (70, 430), and the pivot has to move (53, 26) from
  // there.
  Rt(o).anchorMin = Rt(o).anchorMax = {0, 0};
  Rt(o).SetScreenPosition({123, 456});
  glm::vec2 p = Rt(o).ScreenPivot();
  EXPECT_NEAR(p.x, 123, kEps);
  EXPECT_NEAR(p.y, 456, kEps);
  EXPECT_NEAR(Rt(o).ScreenRect().center().x, 123, kEps);
}

TEST_F(Layout, ObjectWithoutRectTransformTakesItsParentsRect) {
  SceneObject& panel = Element("Panel", {0, 0}, {300, 300});
  SceneObject& group = SceneObject::Create("Group", panel);
  SceneObject& child = Element("Child", group, {0, 0}, {100, 100});
  Rt(child).anchorMin = Rt(child).anchorMax = {0, 0};
  ExpectRect(Rt(child).ScreenRect(), {340, 760}, {440, 860}, "anchored to the panel's corner");
}

}  // namespace
}  // namespace Platform::UI

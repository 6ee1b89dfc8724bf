#include "platform/ui/dynamic_joystick.h"
#include "platform/ui/paged_scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace Platform::UI {
namespace {

using testing::UIFixture;

// ---- slider ----------------------------------------------------------------------------

class SliderTest : public UIFixture {
 protected:
  // A 1000-unit bar centred on the screen (one unit is one pixel at this size), with a fill
  // area and a handle area that cover it.
  SceneObject& bar = Element("Bar", {0, 0}, {1000, 60});
  Slider& slider = Make();
  std::vector<float> changes;

  Slider& Make() {
    AddImage(bar);
    SceneObject& fillArea = Element("FillArea", bar);
    Rt(fillArea).Stretch();
    SceneObject& fill = Element("Fill", fillArea);
    Rt(fill).Stretch();
    AddImage(fill).raycastTarget = false;
    SceneObject& handleArea = Element("HandleArea", bar);
    Rt(handleArea).Stretch();
    SceneObject& handle = Element("Handle", handleArea, {0, 0}, {40, 0});
    Rt(handle).anchorMin = {0, 0};
    Rt(handle).anchorMax = {0, 1};
    AddImage(handle);
    Slider& s = bar.AddComponent<Slider>();
    s.fillRect = Rt(fill);
    s.handleRect = Rt(handle);
    s.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    return s;
  }
  glm::vec2 At(float fraction) { return {40 + 1000 * fraction, 960}; }
};

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointerAlongTheBar) {
  Down(At(0.25f));
  Frame();
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  MoveTo(At(0.255f));  // 5 px, under the drag threshold: a slider follows at once
  Frame();
  EXPECT_NEAR(slider.value(), 0.255f, 1e-4f);
  MoveTo(At(0.75f));
  Frame();
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
  MoveTo(At(0.75f) + glm::vec2(600, 300));  // past the end and off the bar
  Frame();
  Up(At(2.0f));
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_FLOAT_EQ(changes.back(), 1.0f);

  // The fill reaches the handle.
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(slider.handleRect->anchorMin.x, 1.0f);
}

TEST_F(SliderTest, WholeNumbersRoundAndARangeSetLaterStillClamps) {
  slider.SetValueWithoutNotify(7.4f);  // before the range allows it
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  EXPECT_FLOAT_EQ(slider.value(), 7.0f);
  Down(At(0.33f));
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 3.0f);
  EXPECT_NEAR(slider.normalizedValue(), 0.3f, 1e-5f);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
  slider.interactable = false;
  Swipe(At(0.1f), At(0.9f));
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  EXPECT_TRUE(changes.empty());
}

// ---- toggle ----------------------------------------------------------------------------

class ToggleTest : public UIFixture {
 protected:
  SceneObject& box = Element("Box", {0, 0}, {100, 100});
  SceneObject& mark = Element("Mark", box, {0, 0}, {80, 80});
  Toggle& toggle = Make();
  std::vector<bool> changes;

  Toggle& Make() {
    AddImage(box);
    AddImage(mark).raycastTarget = false;
    Toggle& t = box.AddComponent<Toggle>();
    t.graphic = mark.GetComponent<Image>();
    t.onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    return t;
  }
};

TEST_F(ToggleTest, TapFlipsItAndTheMarkFollows) {
  ASSERT_TRUE(toggle.isOn());
  EXPECT_NE(Drawn("Mark"), nullptr);
  Tap(CentreOf(box));
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(Drawn("Mark"), nullptr) << "the mark fades out while off";
  Tap(CentreOf(box));
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));

  toggle.SetIsOnWithoutNotify(false);
  toggle.interactable = false;
  Tap(CentreOf(box));
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(changes.size(), 2u);
}

// ---- paged scroll view -----------------------------------------------------------------

class PagedTest : public UIFixture {
 protected:
  // A 600 × 400 viewport at the screen centre with three pages; page 1 has a button.
  SceneObject& view = Element("View", {0, 0}, {600, 400});
  SceneObject& strip = Element("Content", view);
  PagedScrollView& pages = Make();
  ClickCounter onPageButton;
  Button& pageButton = MakeButton(Element("PageButton", strip.child(1), {0, 0}, {200, 100}), onPageButton);
  std::vector<int> changes;

  PagedScrollView& Make() {
    AddImage(view);
    for (int i = 0; i < 3; ++i) AddImage(Element("Page" + std::to_string(i), strip));
    auto& p = view.AddComponent<PagedScrollView>();
    p.onPageChanged.AddListener([this](int page) { changes.push_back(page); });
    return p;
  }
  glm::vec2 centre = {540, 960};
  void Settle() { Frame(30); }
};

TEST_F(PagedTest, SwipePastTheThresholdSnapsToTheNextPage) {
  Frame();
  EXPECT_NEAR(Rt(strip.child(1)).ScreenRect().min.x, 840, 1e-3f) << "page 1 waits right of the view";
  Swipe(centre + glm::vec2(120, 0), centre - glm::vec2(120, 0));  // 240 px of 600: 0.4 page
  EXPECT_EQ(pages.currentPage(), 1);
  Settle();
  EXPECT_FLOAT_EQ(pages.position(), 1.0f);
  EXPECT_EQ(changes, (std::vector<int>{1}));
  EXPECT_NEAR(Rt(strip.child(1)).ScreenRect().min.x, 240, 1e-3f) << "page 1 fills the view";
}

TEST_F(PagedTest, SwipeResultTableFromEachStart) {
  struct Case {
    int from;
    float pagesDragged;  // positive: the finger moves left, toward later pages
    int expected;
  };
  const Case cases[] = {
      {0, 0.05f, 0},   // under the threshold: back where it was
      {0, 0.2f, 1},    // past the threshold: one page on
      {0, 0.8f, 1},    // most of a page: the nearest one
      {0, 1.4f, 1},    // beyond one page, nearest wins
      {1, -0.2f, 0},   // backwards
      {0, -0.5f, 0},   // before the first page: stays on it
      {2, 0.5f, 2},    // past the last page: stays on it
  };
  for (const Case& c : cases) {
    pages.SetPage(c.from);
    changes.clear();
    float px = c.pagesDragged * 600;
    Swipe(centre + glm::vec2(px / 2, 0), centre - glm::vec2(px / 2, 0), 8);
    Settle();
    EXPECT_EQ(pages.currentPage(), c.expected) << "from " << c.from << " dragged " << c.pagesDragged;
    EXPECT_FLOAT_EQ(pages.position(), static_cast<float>(c.expected));
    EXPECT_EQ(changes.size(), c.expected == c.from ? 0u : 1u);
  }
}

TEST_F(PagedTest, TapOnAPageButtonClicksButADragTakesThePressAway) {
  pages.SetPage(1);
  Frame();
  Tap(centre);
  EXPECT_EQ(onPageButton.clicks, 1);
  Swipe(centre, centre - glm::vec2(6, 0), 2);  // a shaky tap stays under the drag threshold
  EXPECT_EQ(onPageButton.clicks, 2);
  EXPECT_EQ(pages.currentPage(), 1);
  Swipe(centre, centre - glm::vec2(150, 0));
  EXPECT_EQ(onPageButton.clicks, 2) << "a swipe that starts on the button is not a click";
  EXPECT_EQ(onPageButton.ups, 3) << "the button still hears its pointer up";
  Settle();
  EXPECT_EQ(pages.currentPage(), 2);
}

TEST_F(PagedTest, GoToPageSnapsAndRaisesOnce) {
  pages.GoToPage(2);
  EXPECT_EQ(pages.currentPage(), 2);
  EXPECT_TRUE(pages.isSnapping());
  Settle();
  EXPECT_FLOAT_EQ(pages.position(), 2.0f);
  pages.GoToPage(7);  // clamped to the last page: no change
  EXPECT_EQ(changes, (std::vector<int>{2}));
}

// ---- joystick --------------------------------------------------------------------------

class JoystickTest : public UIFixture {
 protected:
  // The lower half of the screen is the touch area; the background is 200 units across.
  SceneObject& area = Element("JoystickArea");
  SceneObject& background = Element("Background", area, {0, 0}, {200, 200});
  SceneObject& handle = Element("Handle", background, {0, 0}, {80, 80});
  DynamicJoystick& stick = Make();

  DynamicJoystick& Make() {
    Rt(area).anchorMin = {0, 0};
    Rt(area).anchorMax = {1, 0.5f};
    Rt(area).sizeDelta = {0, 0};
    AddImage(area).color = {1, 1, 1, 0};  // invisible, still a raycast target
    AddImage(background);
    AddImage(handle);
    auto& j = area.AddComponent<DynamicJoystick>();
    j.background = Rt(background);
    j.handle = Rt(handle);
    Frame();
    return j;
  }
};

// Reads the axes the way a vehicle does, in the fixed step.
struct AxisReader : Component {
  DynamicJoystick* stick = nullptr;
  std::vector<glm::vec2> seen;
  void FixedUpdate() override { seen.push_back(stick->Direction()); }
};

TEST_F(JoystickTest, AppearsUnderTheFingerAndGivesAxesWithinOne) {
  EXPECT_FALSE(background.activeSelf()) << "hidden until touched";
  glm::vec2 press{300, 400};
  Down(press);
  Frame();
  ASSERT_TRUE(background.activeSelf());
  EXPECT_NEAR(Rt(background).ScreenPivot().x, 300, 1e-3f);
  EXPECT_NEAR(Rt(background).ScreenPivot().y, 400, 1e-3f);
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.0f);

  struct Step {
    glm::vec2 offset;  // from the press, pixels (the radius is 100)
    glm::vec2 axes;
  };
  const Step steps[] = {
      {{50, 0}, {0.5f, 0}},
      {{0, -30}, {0, -0.3f}},
      {{60, 80}, {0.6f, 0.8f}},
      {{-100, 0}, {-1, 0}},
  };
  for (const Step& s : steps) {
    MoveTo(press + s.offset);
    Frame();
    EXPECT_NEAR(stick.Horizontal(), s.axes.x, 1e-4f) << s.offset.x << "," << s.offset.y;
    EXPECT_NEAR(stick.Vertical(), s.axes.y, 1e-4f) << s.offset.x << "," << s.offset.y;
    glm::vec2 handleAt = Rt(handle).ScreenPivot() - Rt(background).ScreenPivot();
    EXPECT_NEAR(handleAt.x, s.axes.x * 100, 1e-2f);
    EXPECT_NEAR(handleAt.y, s.axes.y * 100, 1e-2f);
  }

  // Far past the rim: the vector stays unit length and the background follows the finger.
  MoveTo(press + glm::vec2(400, 300));
  Frame();
  EXPECT_NEAR(glm::length(stick.Direction()), 1.0f, 1e-4f);
  EXPECT_LE(std::abs(stick.Horizontal()), 1.0f);
  EXPECT_LE(std::abs(stick.Vertical()), 1.0f);
  EXPECT_NEAR(glm::distance(Rt(background).ScreenPivot(), press + glm::vec2(400, 300)), 100, 1e-2f);
}

TEST_F(JoystickTest, ReleaseZeroesTheAxesBeforeThatFramesFixedStep) {
  auto& reader = SceneObject::Create("Mower", scene).AddComponent<AxisReader>();
  reader.stick = &stick;
  Down({300, 400});
  Frame();
  MoveTo({380, 400});
  engine.Tick(0.02);
  ASSERT_FALSE(reader.seen.empty());
  EXPECT_NEAR(reader.seen.back().x, 0.8f, 1e-4f);
  Up({380, 400});
  engine.Tick(0.02);
  EXPECT_EQ(reader.seen.back(), glm::vec2(0.0f));
  EXPECT_FALSE(background.activeSelf());
  EXPECT_EQ(Rt(handle).anchoredPosition, glm::vec2(0.0f));
}

TEST_F(JoystickTest, IgnoresPressesOutsideItsAreaAndOtherFingers) {
  Down({300, 1500}, 0);  // upper half: not the joystick
  Frame();
  EXPECT_FALSE(background.activeSelf());
  Up({300, 1500}, 0);
  Down({300, 400}, 1);
  Frame();
  Down({700, 400}, 2);
  MoveTo({350, 400}, 1);
  Frame();
  MoveTo({900, 400}, 2);
  Frame();
  EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-4f) << "only the first finger steers";
  EXPECT_NEAR(Rt(background).ScreenPivot().x, 300, 1e-3f);
}

TEST_F(JoystickTest, DeactivatingWhileHeldZeroesTheAxes) {
  Down({300, 400});
  Frame();
  MoveTo({350, 400});
  Frame();
  ASSERT_GT(stick.Horizontal(), 0.0f);
  area.SetActive(false);
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  area.SetActive(true);
  MoveTo({380, 400});
  Frame();
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f)) << "the old press does not come back";
}

}  // namespace
}  // namespace Platform::UI

/*
 * Checks which button a touch reaches and which of down, up and click it then receives. The
 * fixture stacks a small button on a larger one, both centred on one point, so that point hits
 * both and a point 150 to the right hits just the lower. Tests feed touches in with `Tap`, or with
 * `Down`, `MoveTo` and `Up` followed by `Frame` to have them processed, and then read the counters
 * attached to the buttons.
 */
#include "platform/log.h"
#include "ui_fixture.h"

namespace Platform::UI {
namespace {

using testing::UIFixture;

// Declaration order matters: the counters and elements have to exist before the buttons made from
// them, and `lower` comes before `upper` because the later sibling lies on top.
class Dispatch : public UIFixture {
 public:
  ClickCounter below, above;
  SceneObject& lower = Element("Lower", {0, 0}, {400, 400});
  SceneObject& upper = Element("Upper", {0, 0}, {200, 200});
  Button& lowerButton = MakeButton(lower, below);
  Button& upperButton = MakeButton(upper, above);
  // The upper button reaches 100 from here and the lower one 200, so an offset of 150 falls
  // between the two edges.
  glm::vec2 centre = {540, 960};
};

TEST_F(Dispatch, TopmostElementTakesTheClick) {
  Tap(centre);
  EXPECT_EQ(above.clicks, 1);
  EXPECT_EQ(below.clicks, 0);
  Tap(centre + glm::vec2(150, 0));  // outside the upper one, inside the lower one
  EXPECT_EQ(above.clicks, 1);
  EXPECT_EQ(below.clicks, 1);
}

TEST_F(Dispatch, HigherSortOrderCanvasIsOnTopWhateverItsCreationOrder) {
  SceneObject& popup = MakeCanvas("Popup", 5);
  ClickCounter onPopup;
  MakeButton(Element("PopupButton", popup, {0, 0}, {100, 100}), onPopup);
  // The popup was made later and has order 5, so 10 beats it and 0 loses to it. Changing the order
  // between taps also shows that it takes effect on a canvas already in use.
  canvas.sortOrder = 10;  // the first canvas goes over the popup
  Tap(centre);
  EXPECT_EQ(above.clicks, 1);
  EXPECT_EQ(onPopup.clicks, 0);
  canvas.sortOrder = 0;
  Tap(centre);
  EXPECT_EQ(onPopup.clicks, 1);
  EXPECT_EQ(above.clicks, 1);
}

// How the upper button is put out of use, and whether the press then reaches the lower one.
// A button that still has a raycast-target image in an active object keeps the press even
// when it cannot act on it.
TEST_F(Dispatch, UnusableTopButtonEitherSwallowsThePressOrLetsItThrough) {
  struct Case {
    const char* how;
    std::function<void(Dispatch&)> apply;
    // True when the press should fall through to the lower button, false when the upper one
    // swallows it.
    bool lowerClicks;
  };
  const Case cases[] = {
      {"not interactable", [](Dispatch& t) { t.upperButton.interactable = false; }, false},
      {"button component disabled", [](Dispatch& t) { t.upperButton.SetEnabled(false); }, false},
      {"group not interactable",
       [](Dispatch& t) { t.upper.AddComponent<CanvasGroup>().interactable = false; }, false},
      {"image not a raycast target",
       [](Dispatch& t) { t.upper.GetComponent<Image>()->raycastTarget = false; }, true},
      {"object inactive", [](Dispatch& t) { t.upper.SetActive(false); }, true},
      {"group does not block raycasts",
       [](Dispatch& t) { t.upper.AddComponent<CanvasGroup>().blocksRaycasts = false; }, true},
  };
  for (const Case& c : cases) {
    // `TestBody` is pure virtual in googletest, so it needs a body before the fixture can be built
    // by hand. The framework does not run `SetUp` on such an object, so its whole state has to
    // come from construction. The cases take the fixture as a parameter in order to act on this
    // copy and not on the outer one.
    struct Local : Dispatch {  // each case on a fresh engine and UI
      void TestBody() override {}
    } t;
    c.apply(t);
    t.Tap(t.centre);
    EXPECT_EQ(t.above.clicks, 0) << c.how;
    EXPECT_EQ(t.above.downs, 0) << c.how;
    EXPECT_EQ(t.below.clicks, c.lowerClicks ? 1 : 0) << c.how;
  }
}

// A press belongs to the button that took the down: it also receives the up, and a click follows
// only if the finger lifts over it. The lower button, entered in mid-press, must see no event at
// all.
TEST_F(Dispatch, ClickNeedsDownAndUpOnTheSameElement) {
  glm::vec2 onUpper = centre, onLowerOnly = centre + glm::vec2(150, 0);
  Down(onUpper);
  Frame();
  EXPECT_EQ(above.downs, 1);
  MoveTo(onLowerOnly);
  Frame();
  Up(onLowerOnly);
  Frame();
  EXPECT_EQ(above.clicks, 0);
  EXPECT_EQ(below.clicks, 0);
  EXPECT_EQ(above.ups, 1) << "the pointer up goes to the pressed button wherever the finger lifts";
  EXPECT_EQ(below.downs + below.ups, 0);

  // Sliding off and back on before letting go is still a click.
  Down(onUpper);
  Frame();
  MoveTo(onLowerOnly);
  Frame();
  MoveTo(onUpper);
  Frame();
  Up(onUpper);
  Frame();
  EXPECT_EQ(above.clicks, 1);
}

TEST_F(Dispatch, PressOnAChildImageReachesTheButtonAbove) {
  // The icon has an image but no button, so it is hit first and the press has to climb to its
  // parent.
  SceneObject& icon = Element("Icon", upper, {0, 0}, {50, 50});
  AddImage(icon);
  Tap(centre);
  EXPECT_EQ(above.clicks, 1);
}

TEST_F(Dispatch, CancelledTouchReleasesWithoutAClick) {
  Down(centre);
  Frame();
  // The cancel ends the press at the very spot where it began, so position alone would allow a
  // click; the kind of event has to rule it out.
  engine.input().Inject({0, PointerEventKind::Cancel, centre});
  Frame();
  EXPECT_EQ(above.ups, 1);
  EXPECT_EQ(above.clicks, 0);
}

// Each finger keeps its own press. The second lifts first, and its click must neither end nor
// click the press still held by the first.
TEST_F(Dispatch, TwoFingersPressTwoButtonsIndependently) {
  glm::vec2 onLowerOnly = centre + glm::vec2(150, 0);
  Down(centre, 0);
  Down(onLowerOnly, 1);
  Frame();
  Up(onLowerOnly, 1);
  Frame();
  EXPECT_EQ(below.clicks, 1);
  EXPECT_EQ(above.clicks, 0);
  Up(centre, 0);
  Frame();
  EXPECT_EQ(above.clicks, 1);
}

TEST_F(Dispatch, PointerOverUiIsKnownForTheFrameIncludingTheRelease) {
  struct Probe : Component {
    std::vector<bool> seen;
    void Update() override {
      // Adds one entry for each frame with a touch. A tap covers two such frames, down and
      // release, so the four expected entries are two over the button and two off it.
      if (Input::touchCount() > 0) seen.push_back(IsPointerOverUI(0));
    }
  };
  Probe& probe = SceneObject::Create("Tool", scene).AddComponent<Probe>();
  Tap(centre);
  Tap({20, 20});  // no UI there
  EXPECT_EQ(probe.seen, (std::vector<bool>{true, true, false, false}));
  EXPECT_FALSE(IsPointerOverUI(0)) << "no touch, nothing over";
}

// The tint is read from the draw command, which is where it shows. Release brings red back to 1,
// while the disabled state is checked through alpha.
TEST_F(Dispatch, PressedButtonIsTintedWhileHeld) {
  Down(centre);
  Frame();
  const UIDrawCommand* drawn = Drawn("Upper");
  ASSERT_NE(drawn, nullptr);
  EXPECT_NEAR(drawn->color.x, upperButton.pressedColor.x, 1e-5f);
  Up(centre);
  Frame();
  EXPECT_NEAR(Drawn("Upper")->color.x, 1.0f, 1e-5f);
  upperButton.interactable = false;
  Frame();
  EXPECT_NEAR(Drawn("Upper")->color.w, upperButton.disabledColor.w, 1e-5f);
}

TEST_F(Dispatch, ThrowingListenerIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  // The exception has to be caught during dispatch; if it escaped, it would leave `Tap` and end
  // the test before the second press. The log capture is set up first so that it sees the message.
  upperButton.onClick.AddListener([] { throw std::runtime_error("broken listener"); });
  Tap(centre);
  Tap(centre + glm::vec2(150, 0));
  EXPECT_EQ(below.clicks, 1) << "later presses are still dispatched";
  EXPECT_TRUE(log.Contains("broken listener"));
}

}  // namespace
}  // namespace Platform::UI

/*
 * Checks the draw list that the UI hands to its renderer, and the collecting effect whose icons
 * fly to a target. The draw list tests build elements, run a `Frame` and read `drawList()`, or
 * call `BuildDrawList()` to see a change without another frame. The effect tests start a burst
 * with `Play`, step frames of 1/60 s, and compare arrivals, icon positions and callbacks with the
 * effect's timing; visible icons are counted from the draw list too.
 */
#include <cmath>

#include "platform/ui/collecting_effect.h"
#include "platform/ui/rect_mask.h"
#include "ui_fixture.h"

namespace Platform::UI {
namespace {

using testing::UIFixture;

class DrawListTest : public UIFixture {};

// Keeps the list's order, so comparing with a full vector checks the drawing order and also that
// nothing extra is drawn.
std::vector<std::string> Names(const UIDrawList& list) {
  std::vector<std::string> names;
  for (const UIDrawCommand& c : list.commands) names.push_back(c.objectName);
  return names;
}

TEST_F(DrawListTest, DrawOrderIsCanvasSortOrderThenParentsBeforeChildren) {
  // This canvas gets its image before the other elements exist, yet has to come last because of
  // its higher sort order.
  SceneObject& top = MakeCanvas("Top", 3);
  AddImage(Element("OnTop", top));
  SceneObject& a = Element("A");
  AddImage(a);
  AddImage(Element("A1", a));
  AddImage(Element("A2", a));
  AddImage(Element("B"));
  SceneObject& hidden = Element("Hidden");
  AddImage(hidden);
  hidden.SetActive(false);
  Frame();
  EXPECT_EQ(Names(ui().drawList()), (std::vector<std::string>{"A", "A1", "A2", "B", "OnTop"}));
  canvas.SetEnabled(false);
  // The list is built again directly, so disabling the canvas must show without a frame in
  // between.
  EXPECT_EQ(Names(ui().BuildDrawList()), (std::vector<std::string>{"OnTop"}));
}

// The alphas multiply along the path: the panel's image has 0.8 * 0.5 * 0.5 = 0.2 and the label
// 0.5 * 0.5 = 0.25. The badge sits under the same window but ignores its group and stays at 1,
// which is also why it survives when the window's alpha drops to 0.
TEST_F(DrawListTest, GroupAlphaMultipliesDownToChildrenUnlessAGroupIgnoresItsParents) {
  SceneObject& window = Element("Window");
  auto& outer = window.AddComponent<CanvasGroup>();
  outer.alpha = 0.5f;
  SceneObject& panel = Element("Panel", window);
  auto& inner = panel.AddComponent<CanvasGroup>();
  inner.alpha = 0.5f;
  AddImage(panel).color = {1, 0, 0, 0.8f};
  SceneObject& label = Element("Label", panel);
  label.AddComponent<Text>().text = "Hi";
  SceneObject& badge = Element("Badge", window);
  AddImage(badge);
  badge.AddComponent<CanvasGroup>().ignoreParentGroups = true;
  Frame();

  const UIDrawList& list = ui().drawList();
  ASSERT_NE(list.Find("Panel"), nullptr);
  EXPECT_FLOAT_EQ(list.Find("Panel")->color.w, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(list.Find("Panel")->color.x, 1.0f) << "alpha only";
  EXPECT_FLOAT_EQ(list.Find("Label")->color.w, 0.25f);
  EXPECT_FLOAT_EQ(list.Find("Badge")->color.w, 1.0f);

  // Fading the window out takes everything under it off the list (but the badge).
  outer.alpha = 0;
  Frame();
  EXPECT_EQ(Names(ui().drawList()), (std::vector<std::string>{"Badge"}));
}

TEST_F(DrawListTest, ImageAndTextCommandsCarryWhatTheRendererNeeds) {
  engine.SetScreenSize({540, 960});  // scale 0.5
  SceneObject& bar = Element("Bar", {0, 0}, {400, 40});
  Image& fill = AddImage(bar);
  fill.sprite = "ui/bar";
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Radial360;
  fill.fillAmount = 0.3f;
  fill.fillOrigin = 2;
  SceneObject& caption = Element("Caption", {0, 100}, {400, 100});
  Text& text = caption.AddComponent<Text>();
  text.text = "Tap";
  text.fontSize = 40;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = {0, 0, 1, 1};
  Frame();

  const UIDrawCommand* img = ui().drawList().Find("Bar");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->kind, UIDrawKind::Image);
  EXPECT_EQ(img->sprite, "ui/bar");
  EXPECT_EQ(img->fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.3f);
  EXPECT_EQ(img->fillOrigin, 2);
  // At scale 0.5 the 400 by 40 bar becomes 200 by 20 around the screen's middle (270, 480), giving
  // x from 170 to 370 and y from 470 to 490.
  EXPECT_EQ(img->rect, (Rect{{170, 470}, {370, 490}}));

  const UIDrawCommand* txt = ui().drawList().Find("Caption");
  ASSERT_NE(txt, nullptr);
  EXPECT_EQ(txt->kind, UIDrawKind::Text);
  EXPECT_FLOAT_EQ(txt->fontSize, 20.0f) << "font size scales with the canvas";
  ASSERT_EQ(txt->lines.size(), 1u);
  EXPECT_EQ(txt->lines[0].text, "Tap");
  // Three characters at the drawn size of 20, not the set size of 40. Centred text starts half
  // this width left of x 270.
  float width = 3 * MonospaceFontMetrics::kAdvance * 20;
  EXPECT_NEAR(txt->lines[0].origin.x, 270 - width / 2, 1e-3f);
  EXPECT_EQ(txt->color, glm::vec4(0, 0, 1, 1));

  // The image keeps its `fillAmount` of 0.3; the command has to report 1 for a type that does not
  // use it.
  fill.type = ImageType::Simple;
  EXPECT_FLOAT_EQ(ui().BuildDrawList().Find("Bar")->fillAmount, 1.0f) << "only Filled images fill";
}

// The button spans 300 to each side of the middle and the mask 100. A tap at 250 is therefore on
// the button but clipped away, and one at 50 is inside both.
TEST_F(DrawListTest, MaskClipsDrawingAndTheHitArea) {
  SceneObject& viewport = Element("Viewport", {0, 0}, {200, 200});
  viewport.AddComponent<RectMask>();
  SceneObject& wide = Element("Wide", viewport, {0, 0}, {600, 100});
  ClickCounter counter;
  MakeButton(wide, counter);
  Frame();
  const UIDrawCommand* drawn = ui().drawList().Find("Wide");
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->hasClip);
  EXPECT_EQ(drawn->clip, Rt(viewport).ScreenRect());
  Tap({540 + 250, 960});  // on the button, outside the mask
  EXPECT_EQ(counter.clicks, 0);
  Tap({540 + 50, 960});
  EXPECT_EQ(counter.clicks, 1);
}

// ---- collecting effect -----------------------------------------------------------------

class CollectingTest : public UIFixture {
 protected:
  // Must stay above `effect`, whose initialiser `Make` uses both this object and the next.
  SceneObject& counterIcon = Element("Counter", {400, 800}, {100, 100});
  SceneObject& effectObject = Element("Effect");
  CollectingEffect& effect = Make();

  // With these times the first icon arrives at 0.5 + 0.5 = 1.0 s, after spread and flight. The
  // last comes 0.8 s later, which fits a `flyDelay` of 1 s shared by five icons, 0.2 s apart.
  CollectingEffect& Make() {
    AddImage(counterIcon);
    Rt(effectObject).Stretch();
    auto& e = effectObject.AddComponent<CollectingEffect>();
    e.count = 5;
    e.spreadDelay = 0.5f;
    e.flyDelay = 1.0f;
    e.flyDuration = 0.5f;
    e.target = Rt(counterIcon);
    return e;
  }
  int IconsDrawn() {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix; each match adds 1. The counter's own image does not begin that way and is left out.
    for (const UIDrawCommand& c : ui().BuildDrawList().commands) n += c.objectName.rfind("Icon", 0) == 0;
    return n;
  }
};

TEST_F(CollectingTest, IconsArriveOnScheduleAndCompletionFollowsTheLast) {
  EXPECT_FLOAT_EQ(effect.FirstArrivalDelay(), 1.0f);
  EXPECT_FLOAT_EQ(effect.ArrivalSpan(), 0.8f);
  std::vector<std::pair<int, double>> arrivals;
  double completedAt = -1;
  int completions = 0;
  effect.onCompleted.AddListener([&] { ++completions; });
  // Arrival times are measured from the clock just before `Play`, the moment the effect's schedule
  // counts from.
  double start = engine.clock().time;
  effect.Play({200, 300}, [&](int i) { arrivals.push_back({i, engine.clock().time - start}); },
              [&] { completedAt = engine.clock().time - start; });
  Frame();
  EXPECT_EQ(IconsDrawn(), 5);
  Frame(150);  // 2.5 s

  // Asserted rather than expected, because the code below indexes five entries and reads the last
  // one.
  ASSERT_EQ(arrivals.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(arrivals[static_cast<size_t>(i)].first, i);
    // Each arrival lands in the first frame at or after its time.
    EXPECT_GE(arrivals[static_cast<size_t>(i)].second, effect.ArrivalTime(i) - 1e-6) << i;
    // An arrival may be late by less than one frame, as it can only be noticed when a frame runs.
    // The 1e-6 absorbs rounding in the summed clock time.
    EXPECT_LT(arrivals[static_cast<size_t>(i)].second, effect.ArrivalTime(i) + kFrame + 1e-6) << i;
  }
  EXPECT_NEAR(effect.ArrivalTime(4), 1.8, 1e-6);
  // Exact equality holds only if both callbacks ran in the same frame, since the clock stands
  // still within one.
  EXPECT_DOUBLE_EQ(completedAt, arrivals.back().second) << "completion comes with the last arrival";
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(IconsDrawn(), 0);
  EXPECT_EQ(effect.activeBurstCount(), 0);
}

// A single icon arrives at 1.0 s. At 0.95 s it has used 90% of its 0.5 s flight, and constant
// speed would leave 10% of the way. Asking for under 5% therefore also requires a flight that
// slows down towards the target.
TEST_F(CollectingTest, IconsSpreadThenHeadForTheTarget) {
  effect.count = 1;
  effect.Play({200, 300});
  Frame(30);  // 0.5 s: spread done, about to leave
  SceneObject* icon = effectObject.Find("Icon0");
  ASSERT_NE(icon, nullptr);
  glm::vec2 spread = Rt(*icon).ScreenPivot();
  EXPECT_LE(glm::distance(spread, glm::vec2(200, 300)), effect.spreadRadius + 1e-3f);
  Frame(27);  // 0.95 s: nearly there
  float left = glm::distance(Rt(*icon).ScreenPivot(), CentreOf(counterIcon));
  EXPECT_LT(left, 0.05f * glm::distance(spread, CentreOf(counterIcon)));
}

// Ten frames are far short of the first arrival at 1 s. The 200 frames while disabled cover the
// whole schedule, and the 200 afterwards show that the burst is not resumed. One counter serves
// both callbacks, so either of them would show.
TEST_F(CollectingTest, DisablingDropsTheBurstWithoutItsCallbacks) {
  int calls = 0;
  effect.Play({200, 300}, [&](int) { ++calls; }, [&] { ++calls; });
  Frame(10);
  effectObject.SetActive(false);
  Frame(200);
  effectObject.SetActive(true);
  Frame(200);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(IconsDrawn(), 0);
}

TEST_F(CollectingTest, CallbackMayStartAnotherBurst) {
  effect.count = 2;
  int completions = 0;
  effect.onCompleted.AddListener([&] {
    // Starts a burst while the first one is still reporting its completion. The test for 1 stops
    // the chain there; without it each completion would start another burst.
    if (++completions == 1) effect.CollectItem();
  });
  effect.Play({200, 300});
  // 240 frames are 4 s, enough for the two bursts to run one after the other.
  Frame(240);
  EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace Platform::UI

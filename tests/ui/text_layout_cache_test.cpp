// Text layouts kept between frames: a label is laid out again exactly when something that
// shapes its lines changed, and what is drawn is never a stale layout.

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/text_layout.h"
#include "ui_fixture.h"

namespace Platform::UI {
namespace {

// The starting point for the changes below. Its 17 characters take 187 px at 20 px, so they fit on
// one line of 200 but not of 150.
TextLayoutRequest Request() {
  TextLayoutRequest r;
  r.text = "Restore the grave";
  r.rect = {{0, 0}, {200, 100}};
  r.pixelSize = 20;
  return r;
}

// One edit to a request that has to make the kept layout out of date; the name labels failures.
struct ChangeCase {
  const char* name;
  std::function<void(TextLayoutRequest&)> change;
};

TEST(TextLayoutCache, LaysOutAgainOnlyWhenWhatShapesTheLinesChanged) {
  const MonospaceFontMetrics metrics;
  const ChangeCase changes[] = {
      {"text", [](TextLayoutRequest& r) { r.text = "Restore the tomb"; }},
      {"font", [](TextLayoutRequest& r) { r.font = "serif"; }},
      {"size", [](TextLayoutRequest& r) { r.pixelSize = 30; }},
      {"spacing", [](TextLayoutRequest& r) { r.lineSpacing = 1.5f; }},
      {"rect", [](TextLayoutRequest& r) { r.rect.max.x = 150; }},
      {"alignment", [](TextLayoutRequest& r) { r.alignment = TextAnchor::LowerRight; }},
      {"wrap", [](TextLayoutRequest& r) { r.wrap = false; }},
      {"truncate", [](TextLayoutRequest& r) { r.truncate = true; }},
      {"best fit", [](TextLayoutRequest& r) { r.bestFit = true, r.minSize = 10, r.maxSize = 40; }},
  };
  for (const ChangeCase& c : changes) {
    SCOPED_TRACE(c.name);
    // A new cache for each case, so the layout counts start from zero.
    TextLayoutCache cache;
    TextLayoutRequest request = Request();
    // The 7 stands for the owner of the layout. It stays the same through the case, so the changed
    // request is matched against what this owner had before.
    cache.Get(7, request, metrics);
    cache.Get(7, request, metrics);
    EXPECT_EQ(cache.layouts(), 1u) << "the same request is laid out once";
    c.change(request);
    const TextLayout& changed = cache.Get(7, request, metrics);
    EXPECT_EQ(cache.layouts(), 2u);
    // Laid out without the cache. The count alone would show that work was done; comparing lines
    // and origins shows that the result belongs to the changed request. Origins are compared
    // exactly because both come from the same calculation.
    TextLayout fresh = LayoutRequest(request, metrics);
    ASSERT_EQ(changed.lines.size(), fresh.lines.size());
    for (size_t i = 0; i < fresh.lines.size(); ++i) {
      EXPECT_EQ(changed.lines[i].text, fresh.lines[i].text);
      EXPECT_EQ(changed.lines[i].origin, fresh.lines[i].origin);
    }
  }
}

TEST(TextLayoutCache, KeepsItsOwnCopyOfTheTextAndDropsOwnersNotAskedFor) {
  const MonospaceFontMetrics metrics;
  TextLayoutCache cache;
  std::string text = "Coins";
  TextLayoutRequest request = Request();
  request.text = text;
  cache.Get(1, request, metrics);
  cache.Get(2, Request(), metrics);
  // Both words have five characters, so a cache that kept just a view would compare the new text
  // with itself and return the old lines.
  text = "Keys!";  // the label's string changes in place, under the kept view
  request.text = text;
  EXPECT_EQ(cache.Get(1, request, metrics).lines.at(0).text, "Keys!");
  // Owners 1 and 2 were both asked for before this call. Between here and the next EndFrame only
  // owner 1 is, so that second call drops owner 2.
  cache.EndFrame();
  cache.Get(1, request, metrics);
  cache.EndFrame();
  EXPECT_EQ(cache.size(), 1u) << "owner 2 was not asked for in the last frame";
}

TEST(TextLayoutCache, NewMetricsLayOutAgain) {
  const MonospaceFontMetrics metrics;
  TextLayoutCache cache;
  cache.Get(1, Request(), metrics);
  // The metrics passed to Get are the same object both times, so the cache has to notice the
  // installs themselves, not a different address.
  SetFontMetrics(std::make_shared<MonospaceFontMetrics>());
  SetFontMetrics(nullptr);
  cache.Get(1, Request(), metrics);
  EXPECT_EQ(cache.layouts(), 2u) << "metrics installed in between may measure differently";
}

class CachedDrawListTest : public testing::UIFixture {};

TEST_F(CachedDrawListTest, DrawListFollowsEveryChangeOfALabel) {
  SceneObject& label = Element("Score", {0, 0}, {600, 100});
  Text& text = label.AddComponent<Text>();
  text.text = "10";
  // Three ticks with nothing changed, so the second and third have to reuse the first one's
  // layout.
  Frame(3);
  UISystem& ui = engine.System<UISystem>();
  EXPECT_EQ(ui.textLayouts().layouts(), 1u) << "an unchanged label is laid out once";

  text.text = "20";
  Frame();
  EXPECT_EQ(ui.drawList().Find("Score")->lines.at(0).text, "20");
  // Width and text change before the same frame, and the next draw list has to reflect both.
  Rt(label).sizeDelta.x = 60;  // three characters no longer fit on one line
  text.text = "200 coins";
  Frame();
  EXPECT_GT(ui.drawList().Find("Score")->lines.size(), 1u);

  // An inactive label is not drawn, so nothing asks for its layout during the frame and the cache
  // lets it go without being told.
  label.SetActive(false);
  Frame();
  EXPECT_EQ(ui.textLayouts().size(), 0u) << "a label no longer drawn keeps no layout";
  EXPECT_EQ(ui.drawList().Find("Score"), nullptr);
}

}  // namespace
}  // namespace Platform::UI

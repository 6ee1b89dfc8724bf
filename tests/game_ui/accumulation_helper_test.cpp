// The accumulation bar of the win window's accumulation group (the shipped canvas): the label
// and the bar over time from the stored progress to the new one, when the group's continue
// button is let go, and when the goal call offers the prize.
#include "gui_world.h"

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/win_lose/accumulation_helper.h"

namespace gui_test {
namespace {

constexpr const char* kGroup = "WinWindow/Panel/Accumulation";
constexpr const char* kBar = "WinWindow/Panel/Accumulation/Offer/Bar";
constexpr const char* kContinue = "WinWindow/Panel/Accumulation/Offer/Continue";

TEST(AccumulationBar, FillTimingsAndGoalCall) {
  struct Check {
    double at;            // seconds since StartAccumulation
    const char* label;
    float fill;           // bar fill, 0..1
    bool unlocked;        // the group's continue button is usable
    bool prize;           // the goal call has offered the prize
  };
  struct Row {
    const char* name;
    int start, end;
    std::vector<Check> checks;
  };
  // Default speed 9 percent per second after a 0.8 s delay: 18 percent take 2 s.
  const Row rows[] = {
      {"40 to 58: counts up, buttons free at once, no goal",
       40, 58,
       {{0.75, "40%", 0.40f, false, false},
        {0.85, "40%", 0.40f, true, false},
        {1.8, "49%", 0.49f, true, false},
        {2.9, "58%", 0.58f, true, false},
        {4.0, "58%", 0.58f, true, false}}},
      {"90 to 100: buttons held, full bar, goal half a second after",
       90, 100,
       {{0.85, "90%", 0.90f, false, false},
        {1.95, "100%", 1.0f, false, false},
        {2.35, "100%", 1.0f, false, false},
        {2.5, "100%", 1.0f, false, true}}},
      {"100 to 100: ends on the first frame of filling, the goal still follows",
       100, 100,
       {{0.85, "100%", 1.0f, false, false},
        {1.25, "100%", 1.0f, false, false},
        {1.4, "100%", 1.0f, false, true}}},
      {"58 to 58: ends at once, the label keeps the stored value",
       58, 58,
       {{0.85, "58%", 0.58f, true, false},
        {3.0, "58%", 0.58f, true, false}}},
  };
  for (const Row& row : rows) {
    GuiWorld w;
    auto config = std::make_shared<CommonGameConfig>();
    config->CurrentAdsProvider = Brightwick::AppSDK::Services::Ads::AdsProvider::MoPub;
    config->WinAdsMechanic = WinAdsMechanicType::Accumulation;
    w.gui->InitializeGui(config, 1);
    w.manager->Gui = w.gui;
    w.manager->CurrentAccumulationProgress = row.start;
    auto* bar = w.Find(kBar).GetComponent<AccumulationHelper>();
    auto* percents = w.Find(std::string(kBar) + "/Percents").GetComponent<Platform::UI::Text>();
    auto* fill = w.Find(std::string(kBar) + "/Fill").GetComponent<Platform::UI::Image>();
    auto* button = w.Find(kContinue).GetComponent<Platform::UI::Button>();
    ASSERT_TRUE(bar && percents && fill && button) << row.name;
    bar->InitializePercent();
    bar->StartAccumulation(row.start, row.end, 40);
    double now = 0;
    for (const Check& c : row.checks) {
      int frames = static_cast<int>((c.at - now) * 60 + 0.5);
      w.Tick(frames);
      now += frames / 60.0;
      std::string when = std::string(row.name) + " at " + std::to_string(c.at) + " s";
      EXPECT_EQ(percents->text, c.label) << when;
      EXPECT_NEAR(fill->fillAmount, c.fill, 0.006f) << when;
      EXPECT_EQ(button->interactable, c.unlocked) << when;
      EXPECT_EQ(w.AnimatorAt(kGroup).IsInState("ShowPrize"), c.prize) << when;
    }
  }
}

TEST(AccumulationBar, StartingAgainDropsTheFillUnderWay) {
  GuiWorld w;
  w.manager->Gui = w.gui;
  auto* bar = w.Find(kBar).GetComponent<AccumulationHelper>();
  bar->StartAccumulation(90, 100, 40);
  w.Tick(30);
  bar->StartAccumulation(10, 20, 41);
  w.Tick(240);
  EXPECT_EQ(w.Find(std::string(kBar) + "/Percents").GetComponent<Platform::UI::Text>()->text, "20%");
  EXPECT_FALSE(bar->NeedUnlockSkin);
  EXPECT_EQ(bar->LocalSkinIndex, 41);
}

}  // namespace
}  // namespace gui_test

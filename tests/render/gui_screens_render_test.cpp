// The shipped game scene in a real window, played through the mouse as a player would: the
// main screen after start-up, the settings window opened by its gear, and a switch clicked,
// which stores the setting at once. YEWFIELD_KEEP_FRAMES=1 keeps the frames to look at.
#include "game_scene_render_fixture.h"

#include "core/game_manager.h"
#include "platform/store/player_prefs.h"
#include "platform/transform.h"
#include "ui/gui_controller.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::SDK::GuiController;

using GuiScreensRender = GameSceneRender;

TEST_F(GuiScreensRender, MainScreenThenSettingsOpenedAndASwitchFlippedByTheMouse) {
  auto* manager = GameManager::Instance().Get();
  ASSERT_NE(manager, nullptr);
  Picture main = Render();
  // The tap-to-start text is drawn: white pixels in the lower part of the screen.
  EXPECT_GT(main.Count({60, 180}, {480, 300}, {255, 255, 255}, 10), 500) << "TAP TO START shows";

  Click(CentreOf("MainScreen/SettingsButton"));
  Wait(30);
  Picture settings = Render();
  EXPECT_TRUE(gui->SettingsAnimator->IsInState("ShowWindow"));
  EXPECT_TRUE(manager->GameOver) << "the gear opens the settings; it does not start the level";
  // The window's paper-coloured panel covers the middle of the screen (sampled beside the rows).
  glm::vec2 panel = CentreOf("SettingsWindow/Panel");
  EXPECT_TRUE(Near(settings.At(panel.x - 212, panel.y), Bytes({0.96f, 0.94f, 0.89f, 1}), 6));

  bool before = manager->VibrationMuted;
  Click(CentreOf("SettingsWindow/Panel/Vibration/Switch"));
  EXPECT_EQ(manager->VibrationMuted, !before);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::VIBRATION_SAVE, -1), before ? 0 : 1) << "stored on the click";
  Wait(20);
  Picture flipped = Render();
  glm::vec2 knob = CentreOf("SettingsWindow/Panel/Vibration/Switch/Track/Knob");
  glm::vec2 track = CentreOf("SettingsWindow/Panel/Vibration/Switch/Track");
  EXPECT_LT(knob.x, track.x) << "the knob slid to the off side";
  (void)flipped;

  Click(CentreOf("SettingsWindow/Panel/Done"));
  Wait(30);
  Picture back = Render();
  EXPECT_TRUE(gui->MainScreenAnimator->IsInState("ShowWindow"));
  EXPECT_GT(back.Count({60, 180}, {480, 300}, {255, 255, 255}, 10), 500) << "the main screen is back";
}

TEST_F(GuiScreensRender, SkinsButtonOpensTheSkinsWindowWithTheCoinCounterOverIt) {
  Click(CentreOf("MainScreen/SkinsButton"));
  Wait(40);
  Render();
  EXPECT_TRUE(gui->SkinsAnimator->IsInState("ShowWindow"));
  EXPECT_TRUE(gui->MainScreenAnimator->IsInState("HideWindow"));
  EXPECT_TRUE(Find("CurrencyPanel/Coins").activeSelf()) << "the coins stay in view over the skins";
  EXPECT_FALSE(Find("CurrencyPanel/Keys").activeSelf()) << "the keys do not";
  Click(CentreOf("SkinsWindow/Header/Close"));
  Wait(40);
  Render();
  EXPECT_TRUE(gui->SkinsAnimator->IsInState("HideWindow"));
  EXPECT_TRUE(gui->MainScreenAnimator->IsInState("ShowWindow"));
  EXPECT_TRUE(Find("CurrencyPanel/Keys").activeSelf()) << "the configured display is back";
}

TEST_F(GuiScreensRender, RateAppAndErrorWindowsComeUpOverTheScene) {
  gui->ShowHideRateApp(true);
  Wait(30);
  Picture rate = Render();
  glm::vec2 panel = CentreOf("RateAppWindow/Panel");
  EXPECT_TRUE(Near(rate.At(panel.x - 212, panel.y), Bytes({0.96f, 0.94f, 0.89f, 1}), 6));
  EXPECT_TRUE(gui->MainScreenAnimator->IsInState("HideWindow"));
  Click(CentreOf("RateAppWindow/Panel/Later"));
  Wait(30);
  EXPECT_FALSE(gui->RateAppShowned);
  EXPECT_TRUE(gui->MainScreenAnimator->IsInState("ShowWindow"));

  gui->ShowHideError(true);
  Wait(30);
  Picture error = Render();
  panel = CentreOf("ErrorWindow/Panel");
  EXPECT_TRUE(Near(error.At(panel.x - 212, panel.y - 120), Bytes({0.96f, 0.94f, 0.89f, 1}), 6));
  Click(CentreOf("ErrorWindow/Panel/OK"));
  Wait(30);
  EXPECT_TRUE(gui->ErrorAnimator->IsInState("HideWindow"));
}

}  // namespace
}  // namespace Platform::testing

// The interface controller on the shipped canvas: start-up per configuration, the currency
// panel, the main screen's rules, the settings switches driven by clicks, the rate-app and
// error windows.
#include "gui_world.h"

#include <memory>

#include "platform/camera/camera.h"
#include "platform/device/device.h"
#include "platform/null/null_services.h"
#include "platform/store/player_prefs.h"
#include "services/ads/ads_provider.h"

namespace gui_test {
namespace {

using Brightwick::AppSDK::Services::BrightwickGDPR;
using Brightwick::AppSDK::Services::Ads::AdsProvider;
using Platform::PlayerPrefs;

// An empty edit tests false, so Config() and the rows with {} keep the asset's defaults. The edit
// runs before the function returns, so a lambda may capture loop variables by reference, and it is
// the last chance to change the configuration, which is handed out as const.
std::shared_ptr<const CommonGameConfig> Config(const std::function<void(CommonGameConfig&)>& edit = {}) {
  auto config = std::make_shared<CommonGameConfig>();
  if (edit) edit(*config);
  return config;
}

// googletest builds a new fixture object for each test, so each test gets its own engine and
// canvas. A failed ASSERT in SetUp skips the test body, which is why the tests can use root and
// gui without checking them again.
class GuiControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(world.root, nullptr) << "ui/gui_canvas did not instantiate";
    ASSERT_NE(world.gui, nullptr);
  }
  GuiWorld world;
  GuiController& gui() { return *world.gui; }
};

// One fresh canvas per row (the game manager is a scene singleton: one world at a time).
TEST(GuiControllerInitialize, ShowsWhatTheConfigurationAsksFor) {
  // The rows fill this by position, so a new field or a changed order must be carried through the
  // whole table. The edit and gdpr are inputs; the flags after them are the expected results.
  struct Row {
    const char* name;
    std::function<void(CommonGameConfig&)> edit;
    bool gdpr;
    bool coins, keys, skins, settings, vibrationRow, soundsRow, musicRow, vibrationGroup, banner, withdraw;
  };
  // The expected flags are each object's own active flag, whatever its parents do. That is why the
  // rows without a settings button still expect true for the Vibration, Sounds and Music rows
  // inside the window, although their edits never ask for sounds or music.
  const Row rows[] = {
      {"fresh asset", {}, false, false, false, false, true, true, false, false, false, false, false},
      {"coins and keys, skins, ads, consent rules",
       [](CommonGameConfig& c) {
         c.GameCurrency = CurrencyTypeEnum::CoinsAndKeys;
         c.GameHasSkins = true;
         c.SoundsSettings = c.MusicSettings = true;
         c.CurrentAdsProvider = AdsProvider::MoPub;
       },
       true, true, true, true, true, true, true, true, false, true, true},
      {"coins only", [](CommonGameConfig& c) { c.GameCurrency = CurrencyTypeEnum::Coins; }, false, true, false, false,
       true, true, false, false, false, false, false},
      {"keys only, no vibration row",
       [](CommonGameConfig& c) {
         c.GameCurrency = CurrencyTypeEnum::Keys;
         c.VibrationSettings = false;
       },
       false, false, true, false, true, false, false, false, false, false, false},
      {"no settings button: the stand-alone vibration switch",
       [](CommonGameConfig& c) { c.ShowSettingsButton = false; }, false, false, false, false, false, true, true, true,
       true, false, false},
      {"no settings button, no stand-alone switch",
       [](CommonGameConfig& c) {
         c.ShowSettingsButton = false;
         c.ShowVibrationSwitcher = false;
       },
       false, false, false, false, false, true, true, true, false, false, false},
  };
  for (const Row& row : rows) {
    // Declared inside the loop so that it is destroyed before the next row builds its own, which
    // keeps to one world at a time.
    GuiWorld w;
    ASSERT_NE(w.gui, nullptr);
    // Set after the world is built, because the GuiWorld constructor resets the consent service,
    // and before InitializeGui, which decides on the withdraw button.
    BrightwickGDPR::GDPREnabled = row.gdpr;
    // The panel shows saved and collected coins together, so 40 + 7 must read 47. One saved key
    // must fill slot 0 and leave slot 1 unfilled.
    w.manager->CoinsCount = 40;
    w.manager->CurrentCoinsCollected = 7;
    w.manager->KeysCount = 1;
    w.gui->InitializeGui(Config(row.edit), 3);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(w.Shown("CurrencyPanel/Coins"), row.coins);
    EXPECT_EQ(w.Shown("CurrencyPanel/Keys"), row.keys);
    EXPECT_EQ(w.Shown("MainScreen/SkinsButton"), row.skins);
    EXPECT_EQ(w.Shown("MainScreen/SettingsButton"), row.settings);
    EXPECT_EQ(w.Shown("SettingsWindow/Panel/Vibration"), row.vibrationRow);
    EXPECT_EQ(w.Shown("SettingsWindow/Panel/Sounds"), row.soundsRow);
    EXPECT_EQ(w.Shown("SettingsWindow/Panel/Music"), row.musicRow);
    EXPECT_EQ(w.Shown("MainScreen/VibrationSwitcherGroup"), row.vibrationGroup);
    EXPECT_EQ(w.Shown("BannersBG"), row.banner);
    EXPECT_EQ(w.Shown("MainScreen/WithdrawConsentButton"), row.withdraw);
    // The keys-only row is checked too: its coin panel is hidden, yet the count in it must still
    // be written. With no currency the text is not checked.
    if (row.coins || row.keys) EXPECT_EQ(w.Find("CurrencyPanel/Coins/Count").GetComponent<Platform::UI::Text>()->text, "47");
    if (row.keys) {
      EXPECT_TRUE(w.Shown("CurrencyPanel/Keys/Slot0/On"));
      EXPECT_FALSE(w.Shown("CurrencyPanel/Keys/Slot1/On"));
    }
  }
}

// The mute fields are set before InitializeGui because that call poses the switches from them. No
// frame is run afterwards, so the checks see the state each animator was put in directly.
TEST_F(GuiControllerTest, InitializeGuiPutsTheSwitchesInTheStoredStates) {
  world.manager->VibrationMuted = true;
  world.manager->MusicMuted = true;
  gui().InitializeGui(Config(), 1);
  EXPECT_TRUE(world.AnimatorAt("SettingsWindow/Panel/Vibration/Switch").IsInState("SwitcherTurnOff"));
  EXPECT_TRUE(world.AnimatorAt("SettingsWindow/Panel/Music/Switch").IsInState("SwitcherTurnOff"));
  // Sounds on, and the switch already rests on: nothing to play.
  EXPECT_TRUE(world.AnimatorAt("SettingsWindow/Panel/Sounds/Switch").IsInState("SwitcherTurnOnIdle"));
  // The default configuration keeps the whole group hidden, but Shown reads only the icon's own
  // flag, so the on/off pair can still be checked.
  EXPECT_TRUE(world.Shown("MainScreen/VibrationSwitcherGroup/VibrationOff"));
  EXPECT_FALSE(world.Shown("MainScreen/VibrationSwitcherGroup/VibrationOn"));
}

// The number of filled icons is saved plus collected, capped at the three slots: 2 + 1 fills all,
// 0 + 2 fills two, and 3 + 2 = 5 still fills only three.
TEST_F(GuiControllerTest, KeyIconsFillOnePerSavedOrCollectedKey) {
  struct Row {
    int saved, collected;
    const char* filled;  // F = filled icon shown, E = empty icon shown, per slot
  };
  // All rows run on one canvas, so their order matters: the full row comes before the empty one,
  // which makes UpdateKeys prove that it clears icons as well as filling them.
  const Row rows[] = {{2, 1, "FFF"}, {0, 0, "EEE"}, {1, 0, "FEE"}, {0, 2, "FFE"}, {3, 2, "FFF"}};
  for (const Row& row : rows) {
    world.manager->KeysCount = row.saved;
    world.manager->CurrentKeysCollected = row.collected;
    gui().UpdateKeys();
    std::string seen;
    for (int i = 0; i < 3; ++i) {
      std::string slot = "CurrencyPanel/Keys/Slot" + std::to_string(i);
      bool filled = world.Shown(slot + "/On"), empty = world.Shown(slot + "/Off");
      // Filled and empty icons are separate objects, so the update has to switch both. This
      // catches a slot with both showing or neither, which the F/E string alone would hide.
      EXPECT_NE(filled, empty) << "slot " << i << " shows exactly one icon";
      seen += filled ? 'F' : 'E';
    }
    EXPECT_EQ(seen, row.filled) << row.saved << " saved + " << row.collected << " collected";
  }
}

TEST_F(GuiControllerTest, FewerThanThreeKeySlotsAbandonTheUpdateAtTheFirstMissingOne) {
  // Drops the third filled icon from the controller's list while its object stays in the canvas,
  // so the test can still look at slot 2 afterwards.
  gui().KeysActive.resize(2);
  // Three keys would fill all the slots, so slot 2 staying empty can only come from the update
  // stopping there.
  world.manager->KeysCount = 3;
  Platform::LogCapture log;
  gui().UpdateKeys();
  EXPECT_TRUE(world.Shown("CurrencyPanel/Keys/Slot0/On"));
  EXPECT_TRUE(world.Shown("CurrencyPanel/Keys/Slot1/On"));
  EXPECT_FALSE(world.Shown("CurrencyPanel/Keys/Slot2/On")) << "the third slot is left as it was";
  EXPECT_TRUE(world.Shown("CurrencyPanel/Keys/Slot2/Off"));
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "key slot 2 has no KeysActive icon"), 1);
}

TEST_F(GuiControllerTest, ShowCoinsForcedPerCurrency) {
  struct Row {
    CurrencyTypeEnum currency;
    bool show, hideKeys;
    bool coins, keys;  // afterwards, starting from both hidden
  };
  // With show set, coins appear for any currency, and keys appear if the currency has them and
  // hideKeys is false. With show cleared, both panels go back to what the currency asks for: Keys
  // gives only the keys, CoinsAndKeys gives both.
  const Row rows[] = {
      {CurrencyTypeEnum::NoCurrency, true, false, true, false},    // keys left as they are
      {CurrencyTypeEnum::Coins, true, false, true, false},
      {CurrencyTypeEnum::Keys, true, false, true, true},
      {CurrencyTypeEnum::Keys, true, true, true, false},
      {CurrencyTypeEnum::CoinsAndKeys, true, false, true, true},
      {CurrencyTypeEnum::CoinsAndKeys, true, true, true, false},
      {CurrencyTypeEnum::NoCurrency, false, false, false, false},
      {CurrencyTypeEnum::Coins, false, true, true, false},
      {CurrencyTypeEnum::Keys, false, false, false, true},
      {CurrencyTypeEnum::CoinsAndKeys, false, true, true, true},  // hideKeys ignored
  };
  for (const Row& row : rows) {
    gui().InitializeGui(Config([&](CommonGameConfig& c) { c.GameCurrency = row.currency; }), 1);
    // Hidden after InitializeGui, since that call shows the panels the currency asks for. Done the
    // other way round, a panel could be showing without ShowCoinsForced having touched it.
    world.Find("CurrencyPanel/Coins").SetActive(false);
    world.Find("CurrencyPanel/Keys").SetActive(false);
    gui().ShowCoinsForced(row.show, row.hideKeys);
    EXPECT_EQ(world.Shown("CurrencyPanel/Coins"), row.coins) << static_cast<int>(row.currency) << row.show << row.hideKeys;
    EXPECT_EQ(world.Shown("CurrencyPanel/Keys"), row.keys) << static_cast<int>(row.currency) << row.show << row.hideKeys;
  }
}

TEST_F(GuiControllerTest, WhileTheRateAppWindowIsUpTheMainScreenStaysHidden) {
  gui().InitializeGui(Config(), 1);
  Animator& main = world.AnimatorAt("MainScreen");
  gui().ShowHideRateApp(true);
  EXPECT_TRUE(world.AnimatorAt("RateAppWindow").IsInState("ShowWindow"));
  EXPECT_TRUE(main.IsInState("HideWindow"));
  EXPECT_TRUE(world.AnimatorAt("ScorePanel").IsInState("HideWindow"));
  EXPECT_TRUE(world.AnimatorAt("CurrencyPanel").IsInState("HideWindow"));
  EXPECT_TRUE(world.Shown("MainScreen/GameStartHelper")) << "the start area is left as it was";
  world.Settle();
  // A point on the vertical centre line, 70 pixels from a screen edge. GameOver turns false when a
  // level starts, so it still being true shows that the tap was taken before the start area.
  world.Click({540, 1850});
  EXPECT_TRUE(world.manager->GameOver) << "the window's backdrop takes the tap, not the start area";

  // Switched off by hand so that both later checks mean something: the refused show request must
  // leave it off, and closing the window must bring it back.
  world.Find("MainScreen/GameStartHelper").SetActive(false);
  gui().ShowHideMainScreen(true);
  EXPECT_TRUE(main.IsInState("HideWindow")) << "a show request counts as a hide while the window is up";
  EXPECT_FALSE(world.Shown("MainScreen/GameStartHelper")) << "the start area is left alone";

  gui().ShowHideRateApp(false);
  EXPECT_FALSE(gui().RateAppShowned);
  EXPECT_TRUE(main.IsInState("ShowWindow"));
  EXPECT_TRUE(world.Shown("MainScreen/GameStartHelper"));
  EXPECT_TRUE(world.AnimatorAt("RateAppWindow").IsInState("HideWindow"));
}

TEST_F(GuiControllerTest, RateButtonOpensTheStorePageOfTheApplicationAndClosesTheWindow) {
  // Stands in for the real device and records each opened address. The test keeps its own pointer
  // so that it can read the record after the click.
  auto device = std::make_shared<Platform::NullDevicePlatform>(world.engine);
  world.engine.System<Platform::DeviceSystem>().SetPlatform(device);
  gui().InitializeGui(Config(), 1);
  gui().ShowHideRateApp(true);
  // CentreOf reads the rectangle as it is at that moment, so the opening animation is run to its
  // end before the button is located.
  world.Settle();
  world.Click(world.CentreOf("RateAppWindow/Panel/Rate"));
  // Fatal, because the next line indexes the first entry.
  ASSERT_EQ(device->openedUrls.size(), 1u);
  EXPECT_EQ(device->openedUrls[0].url, "https://play.google.com/store/apps/details?id=com.brightwick.yewfield");
  EXPECT_FALSE(gui().RateAppShowned);
  EXPECT_TRUE(world.AnimatorAt("RateAppWindow").IsInState("HideWindow"));
}

TEST_F(GuiControllerTest, StorePageWithoutAnApplicationIdentifierOpensNothingAndSaysWhy) {
  auto device = std::make_shared<Platform::NullDevicePlatform>(world.engine);
  world.engine.System<Platform::DeviceSystem>().SetPlatform(device);
  // An empty reference leaves the controller without settings to take the identifier from.
  // RateAppOpenStore is then called directly, as the click path is covered by the test before.
  gui().StorePage = Platform::AssetRef<StorePageSettings>();
  Platform::LogCapture log;
  gui().ShowHideRateApp(true);
  gui().RateAppOpenStore();
  EXPECT_TRUE(device->openedUrls.empty());
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "name no ApplicationIdentifier"), 1);
  EXPECT_FALSE(gui().RateAppShowned) << "the window still closes";
}

// Settings through the pointer, as a player's finger: the gear opens the window, each switch
// flips its setting in the store at once with a tap sound, and DONE brings the main screen back.
TEST_F(GuiControllerTest, SettingsSwitchesClickedChangeTheStoreAtOnce) {
  // Sounds and music have no row in the default configuration, so both are switched on here to
  // give the clicks below something to hit.
  gui().InitializeGui(Config([](CommonGameConfig& c) { c.SoundsSettings = c.MusicSettings = true; }), 1);
  world.Settle();
  world.Click(world.CentreOf("MainScreen/SettingsButton"));
  EXPECT_TRUE(world.AnimatorAt("SettingsWindow").IsInState("ShowWindow"));
  EXPECT_TRUE(world.AnimatorAt("MainScreen").IsInState("HideWindow"));
  // Passes when GameOver is still true: the inner comparison is then false, which is what
  // EXPECT_FALSE wants.
  EXPECT_FALSE(world.manager->GameOver == false) << "opening the settings does not start the level";
  world.Settle();

  struct Row {
    const char* row;
    const char* key;
    // A function rather than a value, so that the manager's field is read after the click and not
    // when the table is built.
    std::function<bool()> muted;
    bool tapWhenMuting;  // muting the sounds silences the very tap that mutes them
  };
  const Row rows[] = {
      {"Vibration", GameManager::VIBRATION_SAVE, [&] { return world.manager->VibrationMuted; }, true},
      {"Sounds", GameManager::SOUND_SAVE, [&] { return world.manager->SoundsMuted; }, false},
      {"Music", GameManager::MUSIC_SAVE, [&] { return world.manager->MusicMuted; }, true},
  };
  for (const Row& row : rows) {
    std::string path = std::string("SettingsWindow/Panel/") + row.row + "/Switch";
    // Each switch starts unmuted and is clicked twice: the first click stores 1 (muted), the
    // second 0. The second click also restores the setting for the rows after it; if Sounds stayed
    // muted, the Music row would hear no taps.
    for (int expected : {1, 0}) {
      // TapSounds counts the warnings since the world was built, so only the difference across the
      // click tells whether this one made a sound.
      int taps = world.TapSounds();
      world.Click(world.CentreOf(path));
      // The fallback of -1 is neither expected value, so a key that was never written fails the
      // check instead of passing as 0.
      EXPECT_EQ(PlayerPrefs::GetInt(row.key, -1), expected) << row.row << ": stored on the click";
      EXPECT_EQ(row.muted(), expected == 1) << row.row;
      // Only the click that mutes the sounds is silent: there expected is 1 and tapWhenMuting is
      // false. The click that turns them back on is heard, so the setting has to change before the
      // tap sound is asked for.
      bool tap = expected == 0 || row.tapWhenMuting;
      EXPECT_EQ(world.TapSounds(), taps + (tap ? 1 : 0)) << row.row << ": the tap sound";
      // Click runs a frame after the press and another after the release, so the switch may
      // already have moved on from its turning state to the idle one. Either is accepted, as long
      // as it is on the right side.
      EXPECT_TRUE(world.AnimatorAt(path).IsInState(expected ? "SwitcherTurnOff" : "SwitcherTurnOn") ||
                  world.AnimatorAt(path).IsInState(expected ? "SwitcherTurnOffIdle" : "SwitcherTurnOnIdle"))
          << row.row;
      world.Settle();
    }
  }

  world.Click(world.CentreOf("SettingsWindow/Panel/Done"));
  EXPECT_TRUE(world.AnimatorAt("SettingsWindow").IsInState("HideWindow"));
  EXPECT_TRUE(world.AnimatorAt("MainScreen").IsInState("ShowWindow"));
  EXPECT_TRUE(world.AnimatorAt("ScorePanel").IsInState("ShowWindow"));
  EXPECT_TRUE(world.AnimatorAt("CurrencyPanel").IsInState("ShowWindow"));
}

// Hidden pop-ups cover the middle of the screen at alpha 0; the tap there must still reach the
// start area under them, and start the level.
TEST_F(GuiControllerTest, ATapOnTheScreenStartsTheLevelThroughHiddenWindows) {
  gui().InitializeGui(Config(), 1);
  world.Settle();
  ASSERT_TRUE(world.manager->GameOver);
  // The centre of the hidden settings panel is a spot where a window could wrongly take the tap.
  world.Click(world.CentreOf("SettingsWindow/Panel"));
  EXPECT_FALSE(world.manager->GameOver) << "the game manager started the level";
  EXPECT_TRUE(world.AnimatorAt("MainScreen").IsInState("HideWindow"));
  EXPECT_FALSE(world.Shown("MainScreen/GameStartHelper"));
  // IdleWindow is the state before a show or hide is asked for, so the window was neither opened
  // nor closed by the tap.
  EXPECT_TRUE(world.AnimatorAt("SettingsWindow").IsInState("IdleWindow")) << "the hidden settings took nothing";
}

TEST_F(GuiControllerTest, ErrorWindowComesUpOverThePanelsAndItsOkBringsThemBack) {
  gui().InitializeGui(Config(), 1);
  // Both panels are hidden first, so that their ShowWindow state at the end can only come from the
  // OK button.
  gui().ShowHideMainScreen(false);
  gui().ShowHideScore(false);
  world.Settle();
  gui().ShowHideError(true);
  EXPECT_TRUE(world.AnimatorAt("ErrorWindow").IsInState("ShowWindow"));
  EXPECT_TRUE(world.AnimatorAt("MainScreen").IsInState("HideWindow")) << "showing leaves the panels as they are";
  world.Settle();
  world.Click(world.CentreOf("ErrorWindow/Panel/OK"));
  EXPECT_TRUE(world.AnimatorAt("ErrorWindow").IsInState("HideWindow"));
  EXPECT_TRUE(world.AnimatorAt("MainScreen").IsInState("ShowWindow"));
  EXPECT_TRUE(world.AnimatorAt("ScorePanel").IsInState("ShowWindow"));
}

TEST_F(GuiControllerTest, CoinEffectDelaysAreTheEffectsOwn) {
  auto& effect = *world.Find("CoinsEffect").GetComponent<Platform::UI::CollectingEffect>();
  EXPECT_FLOAT_EQ(gui().DelayBeforeIncreaseCoins(), effect.FirstArrivalDelay());
  EXPECT_FLOAT_EQ(gui().SummaryDelayForIncreaseCoins(), effect.ArrivalSpan());
  gui().PlayCoinsEffect();
  EXPECT_EQ(effect.activeBurstCount(), 1);
  // This overload starts the burst at the given object. The first burst is still running, so the
  // two must be counted side by side.
  gui().PlayCoinsEffect(world.Find("MainScreen/TapToStart").transform());
  EXPECT_EQ(effect.activeBurstCount(), 2);
  // The last coin lands at first delay plus span, turned into frames at 60 per second. A sum of
  // 1.5 s would give 90 + 10 = 100 frames; the extra ten cover the cast, which rounds down. Both
  // bursts began in the same frame, so one wait is enough for both.
  world.Tick(static_cast<int>((effect.FirstArrivalDelay() + effect.ArrivalSpan()) * 60) + 10);
  EXPECT_EQ(effect.activeBurstCount(), 0) << "every coin reached the counter";
}

TEST_F(GuiControllerTest, CoinsFromAWorldPointStartWhereTheCameraShowsIt) {
  SceneObject& cameraObject = SceneObject::Create("Main Camera", world.engine.activeScene());
  // The tag marks this object as the scene's main camera, which the test needs because the
  // controller is handed only the pickup and no camera.
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<Platform::Camera>();
  SceneObject& pickup = SceneObject::Create("Pickup", world.engine.activeScene());
  pickup.transform().SetPosition({2, -3, 0});
  // Taken from the camera itself, so the test does not repeat the projection. The conversion to
  // two components drops the depth.
  glm::vec2 expected = glm::vec2(camera.WorldToScreenPoint(pickup.transform().position()));

  auto& effect = *world.Find("CoinsEffect").GetComponent<Platform::UI::CollectingEffect>();
  gui().PlayCoinsEffect(pickup.transform());
  world.Tick();
  SceneObject& firstIcon = world.Find("CoinsEffect").transform().GetChild(1).gameObject();  // after "Start"
  glm::vec2 at = firstIcon.GetComponent<Platform::UI::RectTransform>()->ScreenPivot();
  // Icons start scattered within spreadRadius of the origin, so the distance may be anything up to
  // that, plus one pixel of tolerance.
  EXPECT_LT(glm::distance(at, expected), effect.spreadRadius + 1.0f) << "the burst opens around the pickup";
  glm::vec2 counter = world.CentreOf("CurrencyPanel/Coins/Icon");
  // Guards the check above: if pickup and counter were close together on screen, a burst opening
  // at the counter could pass as one opening at the pickup.
  EXPECT_GT(glm::distance(at, counter), 300.0f) << "not at the counter";
}

TEST_F(GuiControllerTest, WithdrawConsentButtonWithdrawsItAndAsksAgain) {
  // Has to come after the fixture has built its world, since that resets the consent service, and
  // before InitializeGui, which shows the button.
  BrightwickGDPR::GDPREnabled = true;
  PlayerPrefs::SetInt(BrightwickGDPR::GDPR_STATUS_KEY, 1);
  gui().InitializeGui(Config(), 1);
  world.Settle();
  ASSERT_TRUE(world.Shown("MainScreen/WithdrawConsentButton"));
  world.Click(world.CentreOf("MainScreen/WithdrawConsentButton"));
  // The stored status goes from 1 to 0 and the key stays in place; a removed key would read as -1.
  EXPECT_EQ(PlayerPrefs::GetInt(BrightwickGDPR::GDPR_STATUS_KEY, -1), 0);
  ASSERT_NE(BrightwickGDPR::Window(), nullptr) << "the consent window is up again";
  EXPECT_TRUE(world.manager->GameOver) << "the press did not reach the start area";
}

TEST_F(GuiControllerTest, DailiesWithoutTheirWindowLeaveTheMainScreenUp) {
  gui().InitializeGui(Config(), 1);
  gui().DailiesAnimator = nullptr;  // a canvas without the daily window
  Platform::LogCapture log;
  gui().ShowHideDailies(true);
  // The main screen must not even have been asked to hide. Without the daily window there would be
  // nothing on screen to bring it back.
  EXPECT_TRUE(world.AnimatorAt("MainScreen").IsInState("IdleWindow")) << "still up, still tappable";
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "no DailiesAnimator"), 1);
}

// Each object is switched on and then off, so the result does not depend on how the canvas starts.
// InitializeGui is not needed for these calls.
TEST_F(GuiControllerTest, LoaderAndBannerBackdropFollowTheirCalls) {
  gui().ShowHideLoader(true);
  gui().ShowHideBannersBg(true);
  EXPECT_TRUE(world.Shown("Loader"));
  EXPECT_TRUE(world.Shown("BannersBG"));
  gui().ShowHideLoader(false);
  gui().ShowHideBannersBg(false);
  EXPECT_FALSE(world.Shown("Loader"));
  EXPECT_FALSE(world.Shown("BannersBG"));
}

}  // namespace
}  // namespace gui_test

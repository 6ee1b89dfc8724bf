// The local ad network on its own: the full-screen overlay closing itself after its countdown
// (headless) or early by a touch on its close button, the overlay and banner sizes at two
// screen sizes, determinism, and damaged settings.

#include <filesystem>
#include <fstream>

#include "ads_fixture.h"
#include "platform/resources/resources.h"
#include "platform/ui/text.h"

namespace Brightwick::AppSDK::Services::Ads::testing {
namespace {

using Platform::Sdk::AdPosition;
using Platform::Sdk::BannerSize;
using Platform::Sdk::SdkConfiguration;
using Platform::UI::Rect;

// Free TESTs build this fixture by hand, one per case, so clock, network and counts start fresh.
// gtest leaves TestBody pure virtual, so the empty override is what makes the class constructible.
class Network : public AdsFixture {
 public:
  void TestBody() override {}

  // The SDK started, the plugins of one unit of each kind loaded, one ad of the kind loaded.
  void Ready(AdKind kind) {
    // The order matters: loading plugins before the SDK is initialized throws, and so does a
    // request for a unit whose plugins were not loaded. The tick gives the start, set to zero
    // latency, a frame to happen.
    network.InitializeSdk({"unit"});
    engine.Tick(kStep);
    network.LoadInterstitialPluginsForAdUnits({"unit"});
    network.LoadRewardedVideoPluginsForAdUnits({"unit"});
    network.LoadBannerPluginsForAdUnits({"unit"});
    // Each call of Ready adds another set of listeners, so calling it twice on one fixture would
    // double the entries in closes and rewards.
    network.OnInterstitialDismissedEvent.AddListener([this](const std::string&) { closes.push_back(Now()); });
    network.OnRewardedVideoClosedEvent.AddListener([this](const std::string&) { closes.push_back(Now()); });
    network.OnRewardedVideoReceivedRewardEvent.AddListener(
        [this](const std::string&, const std::string&, float) { ++rewards; });
    if (kind == AdKind::Interstitial) network.RequestInterstitialAd("unit");
    if (kind == AdKind::Rewarded) network.RequestRewardedVideo("unit");
    // Four steps of 0.25 s, past the 0.5 s load latency of FastSettings, so the requested ad is
    // loaded on return.
    Advance(1);
  }
  void Show(AdKind kind) {
    if (kind == AdKind::Interstitial) network.ShowInterstitialAd("unit");
    else network.ShowRewardedVideo("unit");
    // No frame runs between the show call and this reading, so shownAt is the exact time the
    // countdown is measured from.
    shownAt = Now();
  }
  // Empty when no overlay is up or it has no countdown object, so a comparison fails cleanly
  // instead of dereferencing null.
  std::string CountdownText() {
    Platform::SceneObject* c = Overlay() ? Overlay()->Find("Panel/Countdown") : nullptr;
    return c ? c->GetComponent<Platform::UI::Text>()->text : "";
  }

  // Unscaled time of each dismissal, of either ad kind, so its size is also the number of closes.
  std::vector<double> closes;
  int rewards = 0;
  double shownAt = 0;
};

struct OverlayCase {
  AdKind kind;
  double countdown;
  const char* firstText;
};

TEST(LocalAdOverlay, HeadlessOverlayClosesItselfWhenItsCountdownEnds) {
  const OverlayCase cases[] = {{AdKind::Interstitial, 2, "Ad ends in 2"}, {AdKind::Rewarded, 3, "Reward in 3"}};
  for (const OverlayCase& c : cases) {
    SCOPED_TRACE(Platform::EnumName(c.kind));
    Network t;
    t.Ready(c.kind);
    t.Show(c.kind);
    ASSERT_NE(t.Overlay(), nullptr);
    EXPECT_EQ(t.CountdownText(), c.firstText);
    // For the 2 s interstitial this stops 1.984375 s after the show: seven steps of 0.25 and a
    // shorter last one.
    t.AdvanceTo(t.shownAt + c.countdown - kAdsStepBeforeEnd);
    EXPECT_NE(t.Overlay(), nullptr) << "still on screen just before the end";
    EXPECT_TRUE(t.closes.empty());
    t.AdvanceTo(t.shownAt + c.countdown);
    EXPECT_EQ(t.Overlay(), nullptr);
    ASSERT_EQ(t.closes.size(), 1u);
    // Equality can be asked for because the steps are binary fractions and add up without
    // rounding; larger or uneven steps could overshoot the end.
    EXPECT_DOUBLE_EQ(t.closes[0], t.shownAt + c.countdown);
    EXPECT_EQ(t.rewards, c.kind == AdKind::Rewarded ? 1 : 0);
  }
}

TEST(LocalAdOverlay, TouchOnCloseButtonClosesItEarly) {
  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    SCOPED_TRACE(Platform::EnumName(kind));
    Network t;
    t.Ready(kind);
    t.Show(kind);
    // One second is short of both countdowns (2 s and 3 s), so a close seen now can only come from
    // the touch.
    t.Advance(1);
    t.TapCloseButton();
    EXPECT_EQ(t.Overlay(), nullptr);
    EXPECT_EQ(t.closes.size(), 1u);
    // The tap takes two frames of 1/60 s, so the close is expected about 1.03 s after the show.
    EXPECT_LT(t.closes[0], t.shownAt + 1.1);
    EXPECT_EQ(t.rewards, 0) << "closed before the countdown ended";
  }
}

TEST(LocalAdOverlay, TouchElsewhereOnTheOverlayNeitherClosesItNorReachesTheGame) {
  Network t;
  t.Ready(AdKind::Interstitial);
  t.Show(AdKind::Interstitial);
  t.engine.Tick(kAdsFrame);
  const glm::vec2 middle = glm::vec2(t.engine.screenSize()) * 0.5f;
  // The front hit is the topmost object, the one that would receive the touch.
  auto hits = t.engine.System<Platform::UI::UISystem>().RaycastAll(middle);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front()->gameObject().name(), "Panel") << "the dark panel takes the touch";
  t.Tap(middle);
  // Only about 0.05 s have passed of the 2 s countdown, so the overlay could not have closed
  // itself yet.
  EXPECT_NE(t.Overlay(), nullptr);
}

TEST(LocalAdOverlay, InTheWindowItWaitsForTheCloseButtonAfterTheCountdown) {
  Network t;
  // With auto close off, the end of the countdown changes the text but leaves the overlay up until
  // it is touched.
  t.network.SetAutoClose(false);
  t.Ready(AdKind::Rewarded);
  t.Show(AdKind::Rewarded);
  // Well past the 3 s countdown, so an overlay that still closed itself would be gone by now.
  t.Advance(10);
  ASSERT_NE(t.Overlay(), nullptr);
  EXPECT_EQ(t.CountdownText(), "Reward earned");
  t.TapCloseButton();
  EXPECT_EQ(t.Overlay(), nullptr);
  EXPECT_EQ(t.rewards, 1);
  EXPECT_EQ(t.closes.size(), 1u);
}

TEST(LocalAdOverlay, OverlayAndBannerOutliveASceneLoad) {
  Network t;
  t.Ready(AdKind::Interstitial);
  t.network.RequestBanner("unit", AdPosition::BottomCenter, BannerSize::Width320Height50);
  // The banner gets its loading time before the ad is shown, so none of the interstitial's
  // countdown is used up here.
  t.Advance(1);
  t.Show(AdKind::Interstitial);
  t.engine.LoadScene("next");
  t.engine.Tick(kAdsFrame);
  EXPECT_NE(t.Overlay(), nullptr);
  EXPECT_NE(t.network.banner("unit"), nullptr);
  t.Advance(3);
  EXPECT_EQ(t.Overlay(), nullptr);
  // The close still reaches the listener added before the scene load, and only once.
  EXPECT_EQ(t.closes.size(), 1u);
}

struct ScreenCase {
  glm::ivec2 screen;
  float dpi;
  // In both cases this is the dpi divided by 160: 480 / 160 = 3.
  float px;  // pixels per point
};

TEST(LocalAdOverlay, OverlayFillsTheScreenAndTheBannerIsABottomStrip) {
  const ScreenCase cases[] = {{{540, 960}, 160, 1}, {{1080, 1920}, 480, 3}};
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    Network t;
    // Size and density are set before the banner and overlay are made, so both are laid out for
    // this screen.
    t.engine.SetScreenSize(c.screen);
    t.engine.SetScreenDpi(c.dpi);
    t.Ready(AdKind::Interstitial);
    t.network.RequestBanner("unit", AdPosition::BottomCenter, BannerSize::Width320Height50);
    t.Advance(1);
    t.Show(AdKind::Interstitial);
    t.engine.Tick(kAdsFrame);
    const glm::vec2 screen(c.screen);

    ASSERT_NE(t.Overlay(), nullptr);
    EXPECT_EQ(t.ScreenRect(*t.Overlay(), "Panel"), (Rect{{0, 0}, screen}));
    const Rect close = t.ScreenRect(*t.Overlay(), "Panel/CloseButton");
    EXPECT_EQ(close.size(), glm::vec2(48 * c.px));
    // Rects are in pixels with y upwards from the bottom left. At 1080x1920 the button is 144 px
    // square and its top right corner lies at (1032, 1872).
    EXPECT_EQ(close.max, screen - glm::vec2(16 * c.px)) << "top right, inside the edge";

    Platform::SceneObject* banner = t.network.banner("unit");
    ASSERT_NE(banner, nullptr);
    // The strip spans the full width, while the creative keeps its own size in the middle: 960x150
    // px centred on x = 540 at the larger screen.
    EXPECT_EQ(t.ScreenRect(*banner, "BannerStrip"), (Rect{{0, 0}, {screen.x, 50 * c.px}}));
    const Rect creative = t.ScreenRect(*banner, "BannerStrip/BannerCreative");
    EXPECT_EQ(creative.size(), glm::vec2(320, 50) * c.px);
    EXPECT_EQ(creative.center().x, screen.x / 2);

    // Both are in the frame's draw list, the overlay over the banner over the game.
    const auto& list = t.engine.System<Platform::UI::UISystem>().BuildDrawList();
    const auto* panel = list.Find("Panel");
    const auto* strip = list.Find("BannerStrip");
    ASSERT_TRUE(panel && strip);
    EXPECT_GT(panel->sortOrder, strip->sortOrder);
    ASSERT_NE(list.Find("Title"), nullptr);
    EXPECT_EQ(list.Find("Title")->text, "Ad");
  }
}

TEST(LocalAdNetworkRuns, SameSeedGivesTheSameFillsAndFailureTexts) {
  // Seed and fill rate are set before Ready, because its own request is already part of the
  // recorded outcomes.
  auto run = [](uint64_t seed) {
    LocalAdNetworkSettings s = FastSettings();
    s.InterstitialFillRate = 0.5f;
    Network t;
    t.engine.random().Seed(seed);
    t.network.SetSettings(s);
    t.Ready(AdKind::Interstitial);
    t.network.LoadInterstitialPluginsForAdUnits({"other0", "other1", "other2"});
    std::string outcomes;
    for (int i = 0; i < 24; ++i) {
      // The 24 rounds go through three units in turn, eight requests each.
      const std::string unit = "other" + std::to_string(i % 3);
      t.network.RequestInterstitialAd(unit);
      t.Advance(1);
      if (t.network.IsInterstitialReady(unit)) {  // use it up, so the next request draws again
        t.network.ShowInterstitialAd(unit);
        t.network.CloseFullScreenAd();
        t.engine.Tick(kAdsFrame);
      }
    }
    // The conditional covers the whole right side: a filled request adds just "+", a failed one
    // "-", its error text and ";".
    for (const auto& r : t.network.requests()) outcomes += r.filled ? "+" : "-" + r.error + ";";
    return outcomes;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(LocalAdNetworkRuns, MisusedCallsThrowAsAnSdkWould) {
  Network t;
  EXPECT_THROW(t.network.LoadInterstitialPluginsForAdUnits({"unit"}), Platform::Sdk::AdNetworkError);
  t.Ready(AdKind::Interstitial);
  EXPECT_THROW(t.network.RequestInterstitialAd("unknown"), Platform::Sdk::AdNetworkError);
  // Ready loaded the rewarded plugins for this unit but requested only an interstitial, so the
  // missing ad is the cause of the throw, not an unknown unit.
  EXPECT_THROW(t.network.ShowRewardedVideo("unit"), Platform::Sdk::AdNetworkError) << "nothing loaded";
  EXPECT_THROW(t.network.DestroyBanner("unit"), Platform::Sdk::AdNetworkError) << "no banner";
}

// Damaged settings: one message naming the file and the field, the default kept, no crash.
TEST(LocalAdNetworkSettingsFile, DamagedSettingsGiveOneClearMessageAndKeepDefaults) {
  struct BadCase {
    const char* json;
    const char* message;  // the logged line contains this
  };
  // In turn: above the range, below it, text for a number, text for a list, and JSON that breaks
  // off, where only the file can be named.
  const BadCase cases[] = {
      {R"({"InterstitialFillRate": 1.5})", "/InterstitialFillRate: LocalAdNetworkSettings field \"InterstitialFillRate\" is 1.5"},
      {R"({"LoadLatencySeconds": -2})", "field \"LoadLatencySeconds\" is -2"},
      {R"({"RewardedFillRate": "often"})", "RewardedFillRate"},
      {R"({"FailureTexts": "none"})", "FailureTexts"},
      {R"({"InterstitialFillRate": )", "local_ad_network.json"},
  };
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "yewfield_ads_settings_test";
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.json);
    std::filesystem::create_directories(root / "resources/config/services");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read; each case overwrites the last.
    std::ofstream(root / "resources/config/services/local_ad_network.json") << c.json;
    Platform::Resources::SetRoot(root);
    // A bare engine instead of the fixture, whose constructor would put its own settings in place
    // of the file's.
    Platform::Engine engine;
    LocalAdNetwork& network = LocalAdNetwork::Of(engine);
    // Capturing starts just before InitializeSdk, the call expected to report the damaged file.
    Platform::LogCapture log;
    network.InitializeSdk(SdkConfiguration{"unit"});
    int matching = 0;
    for (const auto& e : log.Entries())
      if (e.level >= Platform::LogLevel::Warning && e.message.find(c.message) != std::string::npos &&
          e.message.find("resources/config/services/local_ad_network.json") != std::string::npos)
        ++matching;
    EXPECT_EQ(matching, 1) << "one line naming the file and the field";
    const LocalAdNetworkSettings fresh;
    EXPECT_GE(network.settings().InterstitialFillRate, 0.0f);
    EXPECT_LE(network.settings().InterstitialFillRate, 1.0f);
    EXPECT_EQ(network.settings().FailureTexts, fresh.FailureTexts);
    EXPECT_GE(network.settings().LoadLatencySeconds, 0.0f);
  }
  // The resource root is shared by the whole process, so it is put back before the temporary
  // folder is deleted.
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  std::filesystem::remove_all(root);
}

TEST(LocalAdNetworkSettingsFile, ShippedSettingsLoadWithoutProblems) {
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  std::vector<Platform::DataProblem> problems;
  LocalAdNetworkSettings s;
  ASSERT_TRUE(Platform::Assets::Read(LocalAdNetwork::kSettingsPath, s, problems));
  // Each problem becomes its own failure, so one run lists them all.
  for (const auto& p : problems) ADD_FAILURE() << p.ToString();
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services::Ads::testing

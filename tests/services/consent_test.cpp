/*
 * Plays through the consent window as a player would and checks what is stored, shown and
 * submitted. StartupWorld launches the game on a store that lasts across launches, and time passes
 * only through Run. Consent is given either by real taps on the window or by handing a ConsentBot
 * to Run. Most tests launch, run a second so the window can appear, act, and then compare the
 * window, the stored status and target, or the outbox lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/ui/rect_transform.h"
#include "services/analytics/brightwick_analytics.h"
#include "services/consent/brightwick_gdpr.h"
#include "services/consent/brightwick_gdpr_canvas.h"
#include "services/startup_world.h"

namespace Brightwick::AppSDK::Services {
namespace {

using services_test::StartupWorld;

// A player's tap on an element: down one frame, up the next, at its centre on screen.
void Tap(StartupWorld& world, const Platform::Component& element) {
  // The element must have a RectTransform on its own object, as the result is used without a null
  // check. The position is read once, so press and release land on the same point.
  glm::vec2 at = element.gameObject().GetComponent<Platform::UI::RectTransform>()->ScreenRect().center();
  world.engine->input().Inject({0, Platform::PointerEventKind::Down, at});
  world.Run(1.0 / 60);
  world.engine->input().Inject({0, Platform::PointerEventKind::Up, at});
  world.Run(1.0 / 60);
}

// Window() is null when consent handling is off, so it is tested before IsShown is called.
bool WindowShown() { return BrightwickGDPR::Window() && BrightwickGDPR::Window()->IsShown(); }

// Counts matching lines, not matches: a line that contains the text twice still adds 1.
int CountLines(const std::vector<std::string>& lines, const std::string& contains) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(contains) != std::string::npos;
  return n;
}

TEST(ConsentWindow, OkWorksOnlyWhileTheBoxIsTickedAndTextsAreLocalized) {
  StartupWorld world;
  world.Launch();
  world.Run(1);
  // Must stop the test on failure, because the next line dereferences the window.
  ASSERT_TRUE(WindowShown());
  BrightwickGDPRCanvas& window = *BrightwickGDPR::Window();
  EXPECT_EQ(window._gdprTitleText->text, "Welcome to Yewfield!");
  EXPECT_EQ(window._gdprUpperText->text.rfind("Bright Wick and its partners use your data", 0), 0u) << window._gdprUpperText->text;
  EXPECT_FALSE(window._okBtn->interactable);

  Tap(world, *window._okBtn);  // not ticked yet: nothing
  EXPECT_FALSE(world.Stored(BrightwickGDPR::GDPR_STATUS_KEY));
  EXPECT_TRUE(WindowShown());

  struct Step {
    bool ticked;  // after this tap of the box
  };
  // The box toggles with each tap. Three taps cover ticking, clearing and ticking again, and leave
  // it ticked so that the OK tap below is accepted.
  for (Step step : {Step{true}, Step{false}, Step{true}}) {
    Tap(world, *window._acceptBtn);
    EXPECT_EQ(window._okBtn->interactable, step.ticked);
    EXPECT_EQ(window._acceptedState->activeSelf(), step.ticked);
    EXPECT_EQ(window._okInactiveImg->activeSelf(), !step.ticked);
  }
  Tap(world, *window._okBtn);
  EXPECT_EQ(world.StoredInt(BrightwickGDPR::GDPR_STATUS_KEY), 1);
  // The status is already stored right after the tap; this extra second gives the window time to
  // go away.
  world.Run(1);
  EXPECT_FALSE(WindowShown());
  EXPECT_FALSE(window.gameObject().activeSelf()) << "a hidden window takes no touches";
}

TEST(ConsentWindow, PrivacyLinkOpensThroughThePlatformsUrlOpener) {
  StartupWorld world;
  world.Launch();
  world.Run(1);
  // Opened after the launch, so only warnings caused by opening the address are counted.
  Platform::LogCapture log;
  BrightwickGDPR::SetupPrivacyURL("file:///etc/passwd");
  BrightwickGDPR::Window()->OpenUrl_GUIAction();
  EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "file:///etc/passwd"), 1) << "only http and https addresses open";
}

// One player across launches on one store: accepted versions, a raised target, withdrawal.
TEST(ConsentVersions, AcrossLaunchesAndWithdrawal) {
  StartupWorld world;
  Yewfield::App::ConsentBot bot;
  struct Step {
    const char* what;
    std::function<void()> act;
    bool windowShown;   // afterwards
    int storedStatus;   // "gdpr_status" afterwards (-1 = absent)
    int storedTarget;   // "gdpr_target" afterwards (-1 = absent)
  };
  // Each call starts the game again on the same store, and the second of running lets the window
  // appear if it is due.
  auto launch = [&] {
    world.Launch();
    world.Run(1);
  };
  auto accept = [&] { world.Run(1, &bot); };
  // The order matters, since each step starts from the state left by the one before. The window is
  // due when the stored status is below the target: status 1 with target 2 shows it at the next
  // launch, and OK then stores 2. Raising the target does not open the window at once, but
  // withdrawal stores 0 and does.
  const std::vector<Step> steps = {
      {"fresh install: the window", launch, true, -1, -1},
      {"OK stores the target version", accept, false, 1, -1},
      {"next launch: no window", launch, false, 1, -1},
      {"target raised to 2 and stored", [] { BrightwickGDPR::SetupTargetGDPRVersion(2); }, false, 1, 2},
      {"a lower target is ignored", [] { BrightwickGDPR::SetupTargetGDPRVersion(1); }, false, 1, 2},
      {"next launch: 1 < 2, the window again", launch, true, 1, 2},
      {"OK stores 2", accept, false, 2, 2},
      {"next launch: no window, the game runs", [&] { launch(); world.Run(10); }, false, 2, 2},
      {"withdrawal in the game: window again, 0 stored", [] { BrightwickGDPR::WithdrawConsent(); }, true, 0, 2},
      {"OK in the game scene", accept, false, 2, 2},
      {"withdrawn again", [] { BrightwickGDPR::WithdrawConsent(); }, true, 0, 2},
      {"next launch: the window", launch, true, 0, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(WindowShown(), step.windowShown);
    EXPECT_EQ(world.StoredInt(BrightwickGDPR::GDPR_STATUS_KEY), step.storedStatus);
    EXPECT_EQ(world.StoredInt(BrightwickGDPR::GDPR_TARGET_KEY), step.storedTarget);
  }
}

TEST(ConsentVersions, WithdrawalStopsSubmissionAtOnceAndAcceptingAgainDoesNotRestartTheServices) {
  StartupWorld world;
  Yewfield::App::ConsentBot bot;
  world.Launch();
  world.Run(1);
  // The first run lets the window appear, this one accepts, and the longer run after it reaches
  // the main scene, where levels are played.
  world.Run(1, &bot);
  world.Run(10);
  ASSERT_EQ(world.Scene(), "main_scene");
  BrightwickAnalytics::StartLevel(2);  // with consent, a level start is submitted
  std::vector<std::string> before = world.OutboxLines();
  // Taken before the withdrawal as a control: it proves that a level start does reach the outbox
  // while consent holds, so the zero for level 3 means something.
  EXPECT_EQ(CountLines(before, "\"AcceptGDPR\""), 1);
  EXPECT_EQ(CountLines(before, "Level 2"), 1);

  BrightwickGDPR::WithdrawConsent();
  BrightwickAnalytics::StartLevel(3);  // the game goes on: nothing may be submitted now
  std::vector<std::string> after = world.OutboxLines();
  EXPECT_EQ(CountLines(after, "\"WithdrawGDPR\""), 1);
  EXPECT_EQ(CountLines(after, "Level 3"), 0) << "submission stopped with the withdrawal";
  EXPECT_EQ(CountLines(after, "level_start"), 0);

  world.Run(1, &bot);  // the player accepts again in the game scene
  // The count covers the whole outbox, so 2 is the first acceptance plus this one.
  EXPECT_EQ(CountLines(world.OutboxLines(), "\"AcceptGDPR\""), 2);
  EXPECT_EQ(world.Count("Initialize Services"), 1) << "the services started once";
}

TEST(ConsentVersions, HandlingOffShowsNoWindowAndReportsNotApplicable) {
  StartupWorld world(nlohmann::json{{"GdprEnabled", false}});
  world.Launch();
  world.Run(10);
  EXPECT_EQ(BrightwickGDPR::Window(), nullptr);
  EXPECT_EQ(world.Scene(), "main_scene");
  // Starts as true, so the test also fails if the callback is not called before the request
  // returns.
  bool applicable = true;
  BrightwickGDPR::RequestGdprApplicability([&](bool a) { applicable = a; });
  EXPECT_FALSE(applicable);
  EXPECT_FALSE(BrightwickGDPR::NeedShowGDPRBtn());
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services

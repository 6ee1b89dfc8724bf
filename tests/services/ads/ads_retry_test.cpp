// A failed load is requested again after the kind's retry frequency (game time), for ever; a
// kind whose SDK call threw is never requested again.

#include "ads_fixture.h"

namespace Brightwick::AppSDK::Services::Ads::testing {
namespace {

// Takes the network settings at construction, so each case can choose its fill rates before the
// adapter exists.
class Retry : public AdsFixture {
 public:
  explicit Retry(LocalAdNetworkSettings s) : AdsFixture(s) {}
  void TestBody() override {}

  // Picks the times of one kind out of the network's request log, keeping the log's order, so
  // neighbouring entries are successive attempts.
  std::vector<double> RequestTimes(AdKind kind) const {
    std::vector<double> times;
    for (const auto& r : network.requests())
      if (r.kind == kind) times.push_back(r.time);
    return times;
  }
};

struct RetryCase {
  AdKind kind;
  float retryFrequency;
};

TEST(AdRetry, FailedLoadIsRequestedAgainAfterTheRetryFrequency) {
  const RetryCase cases[] = {
      {AdKind::Interstitial, 5}, {AdKind::Rewarded, 5}, {AdKind::Banner, 5}, {AdKind::Interstitial, 2},
      {AdKind::Banner, 0.5f},
  };
  for (const RetryCase& c : cases) {
    SCOPED_TRACE(std::string(Platform::EnumName(c.kind)) + " every " + std::to_string(c.retryFrequency));
    LocalAdNetworkSettings s = FastSettings();
    // A fill rate of 0 makes every load fail, so the retries go on for as long as the test runs.
    s.InterstitialFillRate = s.RewardedFillRate = s.BannerFillRate = 0;
    Retry t(s);
    MopubAdsManager& m = t.MakeMopub(true);
    // The two kinds not under test wait 100 s. An adapter that took another kind's frequency would
    // miss the expected gaps.
    m.InterstitialRetryFrequency = m.RewardedRetryFrequency = m.BannerRetryFrequency = 100;
    if (c.kind == AdKind::Interstitial) m.InterstitialRetryFrequency = c.retryFrequency;
    if (c.kind == AdKind::Rewarded) m.RewardedRetryFrequency = c.retryFrequency;
    if (c.kind == AdKind::Banner) m.BannerRetryFrequency = c.retryFrequency;
    // Each round is 0.5 s of loading plus the retry wait. With a frequency of 5 the requests fall
    // 0, 5.5, 11 and 16.5 s after the first frame, and the run ends at 16.6 s, well before a fifth
    // at 22 s.
    t.AdvanceTo(kStep + 3 * (0.5 + c.retryFrequency) + 0.1);  // the first request goes out on the first frame
    std::vector<double> times = t.RequestTimes(c.kind);
    ASSERT_EQ(times.size(), 4u) << "the first request and three retries";
    for (size_t i = 1; i < times.size(); ++i)
      EXPECT_DOUBLE_EQ(times[i] - (times[i - 1] + 0.5), c.retryFrequency) << "retry " << i << " after the failure";
  }
}

TEST(AdRetry, EmptyBannerIdMakesNoRequestAndFailuresDoNotRetry) {
  Retry t(FastSettings());
  MopubAdsManager& m = t.MakeMopub(true);
  // Cleared before the first frame, because the banner is requested when the SDK starts.
  m.BannerAdUnitAndroid.clear();
  t.Advance(1);
  EXPECT_TRUE(t.RequestTimes(AdKind::Banner).empty());
  // The failure handler is called by hand, since no request exists that could fail. Without an id
  // it must not leave a retry task waiting, which the task count below confirms.
  m.OnBannerFailed("", "No fill");
  t.Advance(20);
  EXPECT_TRUE(t.RequestTimes(AdKind::Banner).empty());
  EXPECT_EQ(m.RunningTaskCount(), 0);
}

TEST(AdRetry, ThrowingSdkCallStopsThatKindForTheRun) {
  Retry t(FastSettings());
  MopubAdsManager& m = t.MakeMopub(false);  // banner plugins are loaded only with ShowBanner
  t.Advance(1);
  // Capturing starts after the SDK is up, so the counts cover the banner calls alone.
  Platform::LogCapture log;
  MoPubService::ShowBanner();
  EXPECT_TRUE(m.BannerPluginFailed);
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "Mopub failed on request banner, aborting any banners"), 1);
  // Once BannerPluginFailed is set, neither call may reach the SDK again; a second attempt would
  // log the error a second time.
  MoPubService::ShowBanner();
  MoPubService::HideBanner();
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "Mopub failed on request banner, aborting any banners"), 1)
      << "a failed banner is neither requested nor destroyed any more";
  EXPECT_TRUE(t.RequestTimes(AdKind::Banner).empty());
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services::Ads::testing

namespace Brightwick::AppSDK::Services::Ads::testing {
namespace {

TEST(BannerDown, HiddenBannerStaysHiddenWhateverWasOnItsWay) {
  struct Case {
    const char* name;
    float bannerFillRate;  // 0: the first load fails and a retry waits
    double hideAfter;      // seconds after the SDK started
  };
  // A load takes 0.5 s. Hiding at 0.25 s catches the first request still under way; hiding at 1 s
  // comes after its failure at 0.5 s, while the retry is waiting.
  const Case cases[] = {{"HiddenBeforeItLoaded", 1, 0.25}, {"HiddenWhileARetryWaits", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalAdNetworkSettings s = FastSettings();
    s.BannerFillRate = c.bannerFillRate;
    Retry t(s);
    t.MakeMopub(true);
    // One single frame, so that hideAfter counts from the start of the SDK.
    t.engine.Tick(kStep);  // the SDK starts and the banner is requested
    t.Advance(c.hideAfter);
    t.network.SetSettings(FastSettings());  // a later request would fill
    MoPubService::HideBanner();
    t.Advance(20);
    EXPECT_EQ(t.network.banner(kBannerUnit), nullptr);
    // Hiding cancels what was pending but does not block the banner for good; one second covers
    // the 0.5 s load of the new request.
    MoPubService::ShowBanner();
    t.Advance(1);
    EXPECT_NE(t.network.banner(kBannerUnit), nullptr) << "shown again on request";
  }
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services::Ads::testing

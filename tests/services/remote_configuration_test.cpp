/*
 * Follows remote configuration from its file to the analytics service that hands the values out,
 * and checks the wall clock that runs beside the engine. Values are loaded first, the SDK is
 * started after, and they become readable once a delay has passed. Services and configuration are
 * class-level state, so the fixture resets them before and after its tests. The clock choice
 * outlives a test too, which is why tests that shift or replace it put the virtual clock back.
 */
#include "platform/sdk/remote_configuration.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log.h"
#include "platform/sdk/game_analytics_sdk.h"
#include "services/analytics/game_analytics_sdk_service.h"
#include "services/services_test_support.h"

namespace services_test {
namespace {

using Brightwick::AppSDK::Services::GameAnalytics::GameAnalyticsSDKService;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Sdk::RemoteConfiguration;

class RemoteConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetServices(); }
  void TearDown() override { ResetServices(); }
  std::filesystem::path WriteFile(const char* text) {
    std::filesystem::path file = profile.dir() / "remote.json";
    std::ofstream(file) << text;
    return file;
  }
  // Members are destroyed in reverse order, so the engine goes before the profile folder is
  // deleted.
  ScratchProfile profile;
  Platform::Engine engine;
};

// One kind of damage. The single error line must contain both the file's path and the text in
// names; for a bad value that text is its JSON path, here /cohort.
struct DamagedRemote {
  const char* name;
  const char* text;   // null = the named file does not exist
  const char* names;  // besides the file
};

const DamagedRemote kDamaged[] = {
    {"missing file", nullptr, "cannot be read"},
    {"not JSON", "{\"cohort\": ", "not JSON"},
    {"not an object", "[\"cohort\", \"b\"]", "expected a JSON object"},
    {"a value that is an object", R"({"cohort": {"name": "b"}})", "at /cohort"},
};

TEST_F(RemoteConfigurationTest, DamagedFileGivesOneMessageNamingTheFileAndNoConfiguration) {
  for (const DamagedRemote& bad : kDamaged) {
    SCOPED_TRACE(bad.name);
    std::filesystem::path file = bad.text ? WriteFile(bad.text) : profile.dir() / "absent.json";
    // Seeding a value first proves that a failed load also clears what was there before, rather
    // than leaving the old cohort in force.
    RemoteConfiguration::Set({{"cohort", "left over"}});
    LogCapture log;
    EXPECT_FALSE(RemoteConfiguration::LoadFile(file));
    std::vector<std::string> lines = AllLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(bad.names), std::string::npos) << lines[0];
    EXPECT_FALSE(RemoteConfiguration::Values().has_value());
  }
}

TEST_F(RemoteConfigurationTest, NoFileMeansNoConfigurationIsEverDelivered) {
  LogCapture log;
  // An empty path means that no remote file is wanted: the call succeeds without an error. The 600
  // frames below are ten seconds in which no update may come.
  EXPECT_TRUE(RemoteConfiguration::LoadFile({}));
  int updates = 0;
  GameAnalyticsSDKService::Initialize([&] { ++updates; });
  engine.Run(600);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(GameAnalyticsSDKService::GetRemoteConfigsValueAsString("cohort", "undefined_remote_cohort"),
            "undefined_remote_cohort");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RemoteConfigurationTest, ValuesArriveOnceAfterTheDelayOfTheSettings) {
  ScratchDataRoot data;
  data.Write("config/services/remote_configuration", R"({"DeliveryDelaySeconds": 2.0})");
  ASSERT_TRUE(RemoteConfiguration::LoadFile(WriteFile(R"({"cohort": "RichRewards", "level_cap": 12, "fast": true})")));
  int updates = 0;
  engine.Run(30);  // the delay counts from the start of the SDK, not of the process
  GameAnalyticsSDKService::Initialize([&] { ++updates; });
  // At 60 frames a second the 2.0 s delay is 120 frames. After 119 nothing has arrived; two more
  // make 121, one past the limit, which leaves room for rounding.
  engine.Run(119);
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(Platform::Sdk::GameAnalyticsSdk::Current().IsRemoteConfigsReady());
  EXPECT_EQ(GameAnalyticsSDKService::GetRemoteConfigsValueAsString("cohort", "none"), "none");
  engine.Run(2);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(GameAnalyticsSDKService::GetRemoteConfigsValueAsString("cohort", "none"), "RichRewards");
  EXPECT_EQ(GameAnalyticsSDKService::GetRemoteConfigsValueAsString("level_cap", "0"), "12");
  EXPECT_EQ(GameAnalyticsSDKService::GetRemoteConfigsValueAsString("fast", "false"), "true");
  EXPECT_EQ(GameAnalyticsSDKService::GetRemoteConfigsValueAsString("other", "d"), "d");
  engine.Run(300);
  EXPECT_EQ(updates, 1);
}

TEST(WallClock, HeadlessClockStartsAtTheFixedDateAndFollowsUnscaledTime) {
  Platform::WallClock::UseVirtualClock();
  Platform::Engine engine;
  EXPECT_EQ(Platform::WallClock::FormatUtc(Platform::WallClock::Now()), "2026-01-01T09:00:00.000Z");
  // Stopping game time must not stop the wall clock: 150 frames of 1/60 s still add 2.5 s.
  engine.clock().timeScale = 0;
  engine.Run(150);
  EXPECT_EQ(Platform::WallClock::FormatUtc(Platform::WallClock::Now()), "2026-01-01T09:00:02.500Z");
}

TEST(WallClock, VirtualDayChangesAtMidnight) {
  // 09:00 plus 15 hours less one second is 23:59:59, so 120 frames, two seconds, end one second
  // into the next day.
  Platform::WallClock::UseVirtualClock(Platform::WallClock::VirtualStart() + std::chrono::hours(15) -
                                       std::chrono::seconds(1));
  Platform::Engine engine;
  EXPECT_EQ(Platform::WallClock::FormatUtc(Platform::WallClock::Now()), "2026-01-01T23:59:59.000Z");
  engine.Run(120);
  EXPECT_EQ(Platform::WallClock::FormatUtc(Platform::WallClock::Now()), "2026-01-02T00:00:01.000Z");
  Platform::WallClock::UseVirtualClock();
}

TEST(WallClock, WindowClockIsTheComputersClock) {
  Platform::WallClock::UseRealClock();
  Platform::Engine engine;
  auto before = std::chrono::system_clock::now();
  auto now = Platform::WallClock::Now();
  EXPECT_GE(now, before);
  EXPECT_LE(now - before, std::chrono::seconds(5));
  Platform::WallClock::UseVirtualClock();
}

}  // namespace
}  // namespace services_test

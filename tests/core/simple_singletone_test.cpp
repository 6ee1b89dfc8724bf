#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/sdk_logger.h"
#include "core/simple_singletone.h"
#include "platform/log.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;

// Slow to build, so racing callers pile up on the lock and on the unpublished slot.
class RacedCatalogue : public SimpleSingletone<RacedCatalogue> {
 public:
  static inline std::atomic<int> constructed{0};
  RacedCatalogue() {
    ++constructed;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int i = 0; i < 1000; ++i) entries.push_back(i);
  }
  std::vector<int> entries;
};

// Fails to build the first time.
class FlakyCatalogue : public SimpleSingletone<FlakyCatalogue> {
 public:
  static inline int failuresLeft = 1;
  FlakyCatalogue() {
    if (failuresLeft-- > 0) throw std::runtime_error("catalogue unavailable");
  }
};

class SimpleSingletoneTest : public ::testing::Test {
 protected:
  void SetUp() override { SdkLogger::EnabledLogs = true; }
  void TearDown() override { SdkLogger::EnabledLogs = true; }
  LogCapture log;
};

// The instance lives for the process, so only the first run of each test in a process can
// watch its creation.
#define SKIP_IF_ALREADY_MADE(T) \
  if (T::InstanceExist()) GTEST_SKIP() << #T " was made by an earlier run in this process"

TEST_F(SimpleSingletoneTest, RacingThreadsShareOneFullyBuiltInstance) {
  SKIP_IF_ALREADY_MADE(RacedCatalogue);
  constexpr int kThreads = 16;
  std::latch go(kThreads);
  std::vector<RacedCatalogue*> seen(kThreads, nullptr);
  std::vector<size_t> sizes(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      go.arrive_and_wait();
      RacedCatalogue& catalogue = RacedCatalogue::Instance();
      seen[t] = &catalogue;
      sizes[t] = catalogue.entries.size();
    });
  for (auto& thread : threads) thread.join();

  EXPECT_EQ(RacedCatalogue::constructed.load(), 1);
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(seen[t], seen[0]) << "thread " << t;
    EXPECT_EQ(sizes[t], 1000u) << "thread " << t << " saw a half-built instance";
  }
  EXPECT_TRUE(RacedCatalogue::InstanceExist());
  EXPECT_EQ(&RacedCatalogue::Instance(), seen[0]);
  EXPECT_EQ(log.Count(LogLevel::Info, "[BWS] SimpleSingletone: new instance created. type=RacedCatalogue"), 1);
}

TEST_F(SimpleSingletoneTest, FailedCreationPropagatesAndALaterCallCreates) {
  SKIP_IF_ALREADY_MADE(FlakyCatalogue);
  EXPECT_THROW(FlakyCatalogue::Instance(), std::runtime_error);
  EXPECT_FALSE(FlakyCatalogue::InstanceExist());

  // Would deadlock here if the failure had left the lock held.
  FlakyCatalogue& made = FlakyCatalogue::Instance();
  EXPECT_TRUE(FlakyCatalogue::InstanceExist());
  EXPECT_EQ(&FlakyCatalogue::Instance(), &made);
  // The creation line precedes construction, so the failed attempt wrote one too.
  EXPECT_EQ(log.Count(LogLevel::Info, "SimpleSingletone: new instance created. type=FlakyCatalogue"), 2);
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

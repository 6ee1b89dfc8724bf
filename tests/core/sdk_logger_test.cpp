/*
 * Runs one table of log calls through SdkLogger twice: with EnabledLogs on, comparing level and
 * text entry by entry, and with it off, expecting no entries. The switch is static and shared by
 * the whole process, so the fixture turns it on before and after every test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "core/sdk_logger.h"
#include "platform/log.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::LogCapture;
using Platform::LogEntry;
using Platform::LogLevel;

class SdkLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { SdkLogger::EnabledLogs = true; }
  void TearDown() override { SdkLogger::EnabledLogs = true; }
};

struct Case {
  const char* writer;
  std::function<void()> write;
  std::vector<LogEntry> expected;  // when logs are enabled
};

// The Exception case expects two entries in this order: a tagged Warning with the context, then an
// Exception entry holding only the what() text.
std::vector<Case> Cases() {
  return {
      {"Info", [] { SdkLogger::Info("consent accepted"); }, {{LogLevel::Info, "[BWS] consent accepted"}}},
      {"Warning", [] { SdkLogger::Warning("no ad unit"); }, {{LogLevel::Warning, "[BWS] [ERROR] no ad unit"}}},
      {"Exception",
       [] { SdkLogger::Exception("MoPub init failed", std::runtime_error("sdk missing")); },
       {{LogLevel::Warning, "[BWS] [ERROR] MoPub init failed"}, {LogLevel::Exception, "sdk missing"}}},
  };
}

TEST_F(SdkLoggerTest, EachWriterTagsItsLinesAtItsLevel) {
  for (const Case& c : Cases()) {
    // A new capture for each case keeps one writer's entries out of the next one's count.
    LogCapture log;
    c.write();
    std::vector<LogEntry> got = log.Entries();
    // Must stop the test on a mismatch, because the loop below indexes expected by the size of
    // got.
    ASSERT_EQ(got.size(), c.expected.size()) << c.writer;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].level, c.expected[i].level) << c.writer << " line " << i;
      EXPECT_EQ(got[i].message, c.expected[i].message) << c.writer << " line " << i;
    }
  }
}

TEST_F(SdkLoggerTest, DisabledLogsWriteNothingNotEvenTheException) {
  SdkLogger::EnabledLogs = false;
  for (const Case& c : Cases()) {
    LogCapture log;
    c.write();
    EXPECT_TRUE(log.Entries().empty()) << c.writer;
  }
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

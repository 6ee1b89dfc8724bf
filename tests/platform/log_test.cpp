/*
 * Checks that a LogCapture holds just the lines logged during its life, that a nested one takes
 * none from the outer, and that exceptions count apart from errors.
 */
#include <gtest/gtest.h>

#include "platform/log.h"

namespace Platform {
namespace {

TEST(LogCapture, RecordsLevelsWhileAliveAndNestedCapturesSeeEveryLine) {
  Log::Info("before");
  LogCapture outer;
  Log::Warning("w1");
  {
    LogCapture inner;
    Log::Error("e1");
    EXPECT_EQ(inner.Entries().size(), 1u);
  }
  Log::Exception(std::runtime_error("boom"));
  EXPECT_FALSE(outer.Contains("before"));
  EXPECT_EQ(outer.Count(LogLevel::Warning, "w1"), 1);
  EXPECT_EQ(outer.Count(LogLevel::Error), 1);
  EXPECT_EQ(outer.Count(LogLevel::Exception, "boom"), 1);
}

}  // namespace
}  // namespace Platform

// A process killed with SIGKILL in the middle of writing keeps every value it was told was
// written: a child writes and acknowledges over a pipe, the parent kills it and reopens.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log.h"
#include "platform/store/sqlite_prefs_store.h"
#include "store/store_test_support.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Never returns: writes k<i> = i, then "last" = i, then acknowledges i, forever.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int ackFd) {
  Log::SetConsoleEnabled(false);
  auto store = SqlitePrefsStore::Open(file);
  if (!store) _exit(2);
  for (int i = 0;; ++i) {
    if (!store->SetInt(fmt::format("k{}", i), i) || !store->SetInt("last", i)) _exit(3);
    if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
  }
}

TEST(SqlitePrefsStoreCrash, EveryAcknowledgedSetSurvivesKill9) {
  Testing::ScratchDir scratch;
  const fs::path file = scratch.Path() / "prefs.db";
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(acks[0]);
    WriteUntilKilled(file, acks[1]);
  }
  close(acks[1]);

  constexpr int kAcksBeforeKill = 150;
  int acknowledged = -1;
  auto readAck = [&] {
    int i = 0;
    if (read(acks[0], &i, sizeof i) != sizeof i) return false;
    EXPECT_EQ(i, acknowledged + 1);
    acknowledged = i;
    return true;
  };
  while (acknowledged + 1 < kAcksBeforeKill && readAck()) {
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (readAck()) {  // acknowledgements still in the pipe count too
  }
  close(acks[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own: " << status;
  ASSERT_GE(acknowledged + 1, kAcksBeforeKill);

  LogCapture log;
  auto store = SqlitePrefsStore::Open(file);
  ASSERT_TRUE(store);
  for (int i = 0; i <= acknowledged; ++i) ASSERT_EQ(store->GetInt(fmt::format("k{}", i), -1), i) << "k" << i;
  EXPECT_GE(store->GetInt("last", -1), acknowledged);
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace Platform

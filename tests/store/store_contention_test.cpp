// Several processes that create and write one new store at the same moment: every value a
// process was told was saved is in the file afterwards. Opening must wait out the others'
// locks (switching the new file to WAL, creating the table) instead of taking "busy" for an
// unusable file and saving into memory.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/log.h"
#include "platform/store/sqlite_prefs_store.h"
#include "store/store_test_support.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

constexpr int kWriters = 6;
constexpr int kValuesEach = 40;

// Waits for the start signal, opens the profile's store as the game does and writes
// p<w>.k<i> = i, acknowledging each value reported saved over the pipe. A store that fell
// back to memory still acknowledges: those values are the ones a player would lose.
[[noreturn]] void Write(const fs::path& profile, int writer, int startFd, int ackFd) {
  Log::SetConsoleEnabled(false);
  char go = 0;
  if (read(startFd, &go, 1) < 0) _exit(5);  // returns 0 once the parent closes its end
  bool usable = false;
  auto store = OpenPrefsStore(profile, &usable);
  for (int i = 0; i < kValuesEach; ++i) {
    if (!store->SetInt(fmt::format("p{}.k{}", writer, i), i)) continue;  // not acknowledged
    const int ack[2] = {writer, i};
    if (write(ackFd, ack, sizeof ack) != sizeof ack) _exit(4);
  }
  _exit(usable ? 0 : 2);
}

TEST(SqlitePrefsStoreContention, WritersCreatingOneStoreTogetherKeepEveryAcknowledgedValue) {
  for (int round = 0; round < 3; ++round) {  // the race is in the first moments: try it a few times
    SCOPED_TRACE(round);
    Testing::ScratchDir scratch;
    const fs::path file = PrefsStoreFile(scratch.Path());
    int start[2], acks[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(acks), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(start[1]);
        close(acks[0]);
        Write(scratch.Path(), w, start[0], acks[1]);
      }
      children.push_back(child);
    }
    close(start[0]);
    close(acks[1]);
    close(start[1]);  // every writer starts now

    std::vector<std::pair<int, int>> acknowledged;
    int ack[2];
    while (read(acks[0], ack, sizeof ack) == sizeof ack) acknowledged.emplace_back(ack[0], ack[1]);
    close(acks[0]);
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer fell back to memory: " << status;
    }

    LogCapture log;
    auto store = SqlitePrefsStore::Open(file);
    ASSERT_TRUE(store);
    for (const auto& [writer, i] : acknowledged) {
      EXPECT_EQ(store->GetInt(fmt::format("p{}.k{}", writer, i), -1), i) << "p" << writer << ".k" << i << " was lost";
    }
    EXPECT_EQ(acknowledged.size(), size_t{kWriters * kValuesEach}) << "writers gave up on saving";
    EXPECT_EQ(store->Keys().size(), acknowledged.size());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

}  // namespace
}  // namespace Platform

// PlayerPrefs reaches the store of the current engine, whichever store it holds.

#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/store/memory_prefs_store.h"
#include "platform/store/sqlite_prefs_store.h"
#include "store/store_test_support.h"

namespace Platform {
namespace {

// The calls name no engine, so the first one has to be destroyed at the end of the inner block
// before the second is built; the 4 set there must not carry over.
TEST(PlayerPrefs, NewEngineHoldsAnEmptyStoreOfItsOwn) {
  {
    Engine first;
    EXPECT_TRUE(PlayerPrefs::SetInt("CURRENT_LEVEL", 4));
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_LEVEL"), 4);
  }
  Engine second;
  EXPECT_FALSE(PlayerPrefs::HasKey("CURRENT_LEVEL"));
  // With nothing stored, the caller's 1 comes back and not the earlier 4.
  EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_LEVEL", 1), 1);
}

TEST(PlayerPrefs, ReadsAndWritesTheStoreHandedToTheEngine) {
  Testing::ScratchDir dir;
  const auto file = dir.Path() / "prefs.db";
  {
    Engine engine;
    engine.SetPrefs(SqlitePrefsStore::Open(file));
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 15));
    EXPECT_TRUE(PlayerPrefs::SetFloat("volume", 0.5f));
    EXPECT_TRUE(PlayerPrefs::SetString("name", "Ada"));
    EXPECT_TRUE(PlayerPrefs::SetInt("gone", 1));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("gone"));
    // A getter of another type reads the default, as a missing key does.
    EXPECT_EQ(PlayerPrefs::GetString("coins", "none"), "none");
  }
  // The engine and its store are gone by now, so these reads show what reached the file, not what
  // was held in memory.
  auto reopened = SqlitePrefsStore::Open(file);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("coins"), 15);
  EXPECT_EQ(reopened->GetFloat("volume"), 0.5f);
  EXPECT_EQ(reopened->GetString("name"), "Ada");
  EXPECT_FALSE(reopened->HasKey("gone"));
}

TEST(PlayerPrefs, NullStoreBecomesAFreshMemoryStore) {
  Engine engine;
  PlayerPrefs::SetInt("a", 1);
  // The 1 written above goes with the replaced store; the lines below show that the replacement
  // takes writes, so PlayerPrefs stays usable after a null.
  engine.SetPrefs(nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::SetInt("a", 2));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  EXPECT_TRUE(PlayerPrefs::DeleteAll());
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

}  // namespace
}  // namespace Platform

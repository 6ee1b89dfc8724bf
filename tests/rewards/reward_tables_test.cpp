// The designer tables of the rewards: the shipped ones read cleanly, and each kind of bad entry
// gives one message naming the file, the entry and the field.

#include <gtest/gtest.h>

#include "platform/resources/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "rewards/chest_reward.h"
#include "rewards/prize_machine_controller.h"
#include "rewards/daily_calendar.h"
#include "services/services_test_support.h"

namespace rewards_test {
namespace {

using namespace Brightwick::Casual::SDK;

TEST(RewardTables, ShippedTablesReadCleanly) {
  // Switches from the test data to the tables the game ships, and the end of the test puts the
  // usual root back.
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  for (const char* path : {"config/rewards/prize_machine_rewards", "config/rewards/ads_chests_rewards"}) {
    // Check lists the problems of a table and Load gives the table itself; both are tried, so a
    // table that passes the check but does not load is caught as well.
    auto problems = Platform::Assets::Check<ChestRewardTable>(path);
    EXPECT_TRUE(problems.empty()) << path << ": " << (problems.empty() ? "" : problems.front().ToString());
    EXPECT_NE(Platform::Assets::Load<ChestRewardTable>(path), nullptr) << path;
  }
  auto problems = Platform::Assets::Check<DailyCalendar>("config/rewards/daily_calendar");
  EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().ToString());
  auto calendar = Platform::Assets::Load<DailyCalendar>("config/rewards/daily_calendar");
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->Days.size(), 7u);
  int skinDays = 0;
  // Adds up flags, so this is the number of skin days. The tests of the daily window rely on there
  // being just one.
  for (const DailyRewardEntity& day : calendar->Days) skinDays += day.isSkin;
  EXPECT_EQ(skinDays, 1);
  Platform::Resources::SetRoot("assets");
}

// One broken table and the single complaint it must cause. The body holds only the fields inside
// the braces, as the test adds the braces and the type. The pointer counts entries from 0, so
// /Rewards/1/Weight is the weight of the second entry.
struct BadTable {
  const char* name;
  const char* type;     // ChestRewardTable or DailyCalendar
  const char* body;     // the record's fields
  const char* pointer;  // where the one problem sits
  const char* names;    // what the message must say
};

// Each table has exactly one fault, and the rest of it must be valid or a second message would
// fail the test. The rows therefore also show what may be left out: an entry with just a Value of
// 10 counts as a Gold prize and needs no weight. Faults of the whole table, such as having no coin
// prize, point at the array instead of an entry.
const BadTable kBadTables[] = {
    {"weight 0", "ChestRewardTable", R"("Rewards": [{"Value": 10, "Weight": 1}, {"Value": 20, "Weight": 0}])",
     "/Rewards/1/Weight", "weight 0 is below 1"},
    {"a coin prize of nothing", "ChestRewardTable", R"("Rewards": [{"RewardType": "Gold", "Value": 0, "Weight": 2}])",
     "/Rewards/0/Value", "pays nothing"},
    {"a skin index no skin has", "ChestRewardTable",
     R"("Rewards": [{"Value": 10}, {"RewardType": "Skin", "Value": 3, "Weight": 1}])", "/Rewards/1/Value",
     "skin index 3 is below 10"},
    {"an unknown prize kind", "ChestRewardTable", R"("Rewards": [{"RewardType": "Diamond", "Value": 10}])",
     "/Rewards/0/RewardType", "Diamond"},
    {"an empty table", "ChestRewardTable", R"("Rewards": [])", "/Rewards", "the table is empty"},
    {"no coin prize", "ChestRewardTable", R"("Rewards": [{"RewardType": "Skin", "Value": 30}])", "/Rewards",
     "no Gold entry"},
    {"a misspelt field", "ChestRewardTable", R"("Rewards": [{"Value": 10, "Wieght": 2}])", "/Rewards/0/Wieght",
     "\"Wieght\""},
    {"an empty calendar", "DailyCalendar", R"("Days": [])", "/Days", "the calendar is empty"},
    {"a calendar skin index no skin has", "DailyCalendar",
     R"("Days": [{"Value": 50}, {"isSkin": true, "Value": 2, "AlternativeValue": 100}])", "/Days/1/Value",
     "skin index 2 is below 10"},
    {"negative coins on a day", "DailyCalendar", R"("Days": [{"Value": 50}, {"Value": -5}])", "/Days/1/Value",
     "-5 coins"},
    {"negative coins instead of a skin", "DailyCalendar",
     R"("Days": [{"isSkin": true, "Value": 30, "AlternativeValue": -1}])", "/Days/0/AlternativeValue", "-1 coins"},
};

TEST(RewardTables, EachBadEntryGivesOneMessageNamingFileAndField) {
  services_test::ScratchDataRoot data;
  for (const BadTable& bad : kBadTables) {
    SCOPED_TRACE(bad.name);
    // The same file is overwritten for each row, so Check has to read it afresh every time instead
    // of keeping an earlier result.
    data.Write("config/rewards/bad", std::string("{\"$type\": \"") + bad.type + "\", " + bad.body + "}");
    // The table's type is a template argument and cannot come from the row's string at run time,
    // hence the choice between two calls.
    std::vector<Platform::DataProblem> problems = std::string(bad.type) == "DailyCalendar"
                                                      ? Platform::Assets::Check<DailyCalendar>("config/rewards/bad")
                                                      : Platform::Assets::Check<ChestRewardTable>("config/rewards/bad");
    // Stops the test before problems[0] is read from an empty list, and fails when one fault is
    // reported twice.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem" : problems.back().ToString());
    // The path is given without folder or extension, but the message must name the real file so
    // that a designer can find it.
    EXPECT_EQ(problems[0].file, "resources/config/rewards/bad.json");
    EXPECT_EQ(problems[0].pointer, bad.pointer) << problems[0].ToString();
    EXPECT_NE(problems[0].message.find(bad.names), std::string::npos) << problems[0].ToString();
  }
}

TEST(RewardTables, AControllerWithAnUnreadableTableSaysSoAndKeepsNoPrizes) {
  services_test::ScratchDataRoot data;
  data.Write("config/rewards/broken", "{ not json");
  // Starts capturing before the controller exists, so nothing it logs on waking is missed.
  Platform::LogCapture log;
  Platform::Engine engine;
  Platform::SceneObject& o = Platform::SceneObject::Create("Rewards", engine.activeScene());
  // The object is inactive while the component is added, which holds back its start-up until the
  // table reference is set. Added to an active object, the controller could wake before it knew
  // which table to read.
  o.SetActive(false);
  auto& prize = o.AddComponent<PrizeMachineController>();
  prize.RewardsTable = Platform::AssetRef<ChestRewardTable>("config/rewards/broken");
  o.SetActive(true);
  // A table that cannot be read leaves an empty list, with no default prizes put in its place.
  EXPECT_TRUE(prize.Rewards.empty());
  // Two messages are expected, one from each side: the reader gives the full file name, the
  // controller says which of its tables is missing. The texts differ in the path they quote, so
  // neither count picks up the other's message.
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "resources/config/rewards/broken.json"), 1) << "the reader names the file";
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "PrizeMachineController: the prize table \"config/rewards/broken\" cannot be read"), 1);
}

}  // namespace
}  // namespace rewards_test

// The bot's designer settings: a file it cannot use is named with the field that is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/bot/bot_settings.h"
#include "platform/resources/resources.h"

namespace {

namespace fs = std::filesystem;
using Yewfield::App::Bot::BotSettings;

// Gives each test a resource root of its own in a temporary folder, with the config directory in
// place but no bot.json until Write makes one.
class BotSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("yewfield-bot-settings-" + std::to_string(::getpid()));
    fs::create_directories(root / "resources" / "config");
    Platform::Resources::SetRoot(root);
  }
  void TearDown() override {
    // The root is global state, so it is put back before the folder it points to is deleted.
    Platform::Resources::SetRoot("assets");
    fs::remove_all(root);
  }
  void Write(const std::string& text) {
    std::ofstream(root / "resources" / "config" / "bot.json") << text;
    // The loop below rewrites the same path for each case, so text cached from the case before
    // must not answer the next load.
    Platform::Resources::ClearCache();
  }

  fs::path root;
};

TEST_F(BotSettingsFile, ShippedFileReadsWithoutProblems) {
  // Replaces the temporary root from SetUp with the real assets; TearDown resets it in either
  // case.
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  std::vector<std::string> problems;
  BotSettings settings = BotSettings::Load(BotSettings::kPath, problems);
  EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
  EXPECT_GT(settings.StageBudgetSeconds, 0);
}

struct BadFile {
  const char* text;
  const char* names;  // what the one message must name besides the file
};

// Covers values out of range at both ends, a wrong type, an unknown key, JSON cut off before its
// closing brace, and valid JSON that isn't an object.
const BadFile kBadFiles[] = {
    {R"({"StageBudgetSeconds": 0})", "StageBudgetSeconds"},
    {R"({"StepBudgetSeconds": "long"})", "StepBudgetSeconds"},
    {R"({"OfferWaitSeconds": -1})", "OfferWaitSeconds"},
    {R"({"PaintSeconds": 1e9})", "PaintSeconds"},
    {R"({"EngraveSeconds": -1})", "EngraveSeconds"},
    {R"({"StageBudget": 30})", "StageBudget"},
    {R"({"StageBudgetSeconds": 30)", "malformed JSON"},
    {R"([30])", "must be a JSON object"},
};

TEST_F(BotSettingsFile, EachBadValueIsNamedByFileAndFieldAndKeepsItsDefault) {
  const BotSettings defaults;
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.text);
    Write(bad.text);
    std::vector<std::string> problems;
    BotSettings settings = BotSettings::Load(BotSettings::kPath, problems);
    // Exactly one problem is wanted, as a single mistake must not set off follow-up messages.
    // ASSERT also guards the problems[0] reads below.
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("config/bot.json"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(bad.names), std::string::npos) << problems[0];
    // A rejected value must not leak into the result: the 0 and the "long" leave both budgets as a
    // default-constructed object has them.
    EXPECT_EQ(settings.StageBudgetSeconds, defaults.StageBudgetSeconds);
    EXPECT_EQ(settings.StepBudgetSeconds, defaults.StepBudgetSeconds);
  }
}

// Write is never called here, so the config folder exists but is empty.
TEST_F(BotSettingsFile, AMissingFileIsAProblem) {
  std::vector<std::string> problems;
  BotSettings::Load(BotSettings::kPath, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("config/bot"), std::string::npos) << problems[0];
}

}  // namespace

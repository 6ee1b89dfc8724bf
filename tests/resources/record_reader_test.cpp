/*
 * Checks how JSON records are turned into plain structs, and what is reported when the data is
 * off. The tests go in through Assets::Read, which hands problems back in a vector, through
 * Assets::Load, which logs them and caches the result, and through ReadRecord directly with a
 * collecting context. TestConfig and TestInner are the structs being filled, so their member
 * initialisers decide several expected values. A last test covers the table that ties a record
 * name to one C++ type.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/resources/assets.h"
#include "resources/test_components.h"

namespace resources_test {
namespace {

using namespace Platform;

class RecordReaderTest : public ::testing::Test {
 protected:
  // The resource root is shared by the whole process, so TearDown puts "assets" back for tests
  // that run after this fixture.
  void SetUp() override { Resources::SetRoot(YEWFIELD_TEST_DATA_DIR "/templates"); }
  void TearDown() override { Resources::SetRoot("assets"); }
};

TEST_F(RecordReaderTest, MissingFieldsKeepTheirCreationDefaults) {
  std::vector<DataProblem> problems;
  TestConfig config;
  ASSERT_TRUE(Assets::Read("configs/test_config", config, problems));
  // gtest evaluates the streamed operand after a failed check, so front() runs just when the
  // vector has an element.
  EXPECT_TRUE(problems.empty()) << problems.front().ToString();
  // Coins, Mode and Depth differ from the initialisers 2, Slow and 1, so they must come from the
  // file, whereas Speed, Name and Levels below equal their initialisers 1.5, "default" and {7}.
  EXPECT_EQ(config.Coins, 40);
  EXPECT_EQ(config.Mode, TestMode::Fast) << "enumerations by name";
  EXPECT_EQ(config.Inner.Depth, 3) << "a nested record";
  EXPECT_FALSE(config.Inner.Deep);
  EXPECT_EQ(config.Speed, 1.5f);
  EXPECT_EQ(config.Name, "default");
  EXPECT_EQ(config.Levels, std::vector<int>{7});
}

TEST_F(RecordReaderTest, WrongTypesAreErrorsAtTheirPointerAndUnknownKeysWarnings) {
  LogCapture log;
  std::shared_ptr<const TestConfig> config = Assets::Load<TestConfig>("configs/damaged_config");
  ASSERT_NE(config, nullptr) << "the rest of the record still loads";
  EXPECT_EQ(config->Coins, 2) << "a bad value keeps the default";
  EXPECT_EQ(config->Levels, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(config->Inner.Depth, 1);

  std::vector<LogEntry> entries = log.Entries();
  // The count must hold before entries are indexed. The order matters too: field errors come
  // first, nested ones included, and the unknown key comes last.
  ASSERT_EQ(entries.size(), 3u);
  const std::string file = "resources/configs/damaged_config.json";
  EXPECT_EQ(entries[0].level, LogLevel::Error);
  EXPECT_EQ(entries[0].message, file + " at /Coins: TestConfig field \"Coins\": expected an integer, got a string \"many\"");
  EXPECT_EQ(entries[1].level, LogLevel::Error);
  // rfind(text, 0) returns 0 exactly when the message starts with text, so the rest of the wording
  // is left open.
  EXPECT_EQ(entries[1].message.rfind(file + " at /Inner/Depth: TestInner field \"Depth\": expected an integer", 0), 0u)
      << entries[1].message;
  EXPECT_EQ(entries[2].level, LogLevel::Warning);
  EXPECT_EQ(entries[2].message.rfind(file + " at /Colour: TestConfig has no field \"Colour\"", 0), 0u) << entries[2].message;

  log.Clear();
  // Comparing shared pointers checks identity: the second load must return the same object, not an
  // equal copy.
  EXPECT_EQ(Assets::Load<TestConfig>("configs/damaged_config"), config) << "cached: read and logged once";
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RecordReaderTest, MissingOrMalformedAssetIsNullWithOneError) {
  LogCapture log;
  EXPECT_EQ(Assets::Load<TestConfig>("configs/absent"), nullptr);
  EXPECT_EQ(Assets::Load<TestConfig>("errors/malformed"), nullptr);
  EXPECT_EQ(Assets::Load<TestConfig>("configs/absent"), nullptr);
  // Three loads give two errors, because the second request for configs/absent stays silent: a
  // failed load is remembered like a successful one.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(log.Count(LogLevel::Error, "resources/configs/absent.json: no such file"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "resources/errors/malformed.json: malformed JSON"), 1);
}

TEST_F(RecordReaderTest, RecordFieldInATemplateReportsUnknownKeysAsErrors) {
  // Inside a template the same record is strict: an unknown key fails the instance.
  auto json = nlohmann::json::parse(R"({"Depth": 2, "Deepp": true})");
  // The second argument makes the context strict, which turns the unknown key from a warning into
  // an error. Depth is still read, so one bad key does not stop the rest.
  CollectingFieldContext strict("inline", true);
  TestInner inner;
  ReadRecord(json, strict, inner);
  ASSERT_EQ(strict.problems.size(), 1u);
  EXPECT_FALSE(strict.problems[0].warning);
  EXPECT_EQ(strict.problems[0].pointer, "/Deepp");
  EXPECT_EQ(inner.Depth, 2);
}

TEST(RecordTypesDeathTest, SecondTypeUnderATakenNameStopsTheProgramNamingBoth) {
  // Every described record registers under its name, so "$type" can name it.
  const RecordTypes::Entry* entry = RecordTypes::Find("TestConfig");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->type, std::type_index(typeid(TestConfig)));
  EXPECT_TRUE(RecordTypes::Add("TestConfig", typeid(TestConfig), entry->check)) << "the same type again is no conflict";
  // The death test runs in a child process, so the registry of this process keeps its entry. The
  // .* parts allow for type names that are spelled differently from one compiler to another.
  EXPECT_DEATH(RecordTypes::Add("TestConfig", typeid(TestInner), entry->check),
               "record type name \"TestConfig\" is taken twice: by .*TestConfig.* and by .*TestInner");
}

}  // namespace
}  // namespace resources_test

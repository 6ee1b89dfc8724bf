/*
 * Checks the cohort rules of the settings and what happens when their JSON asset is good, partial
 * or bad. Some tests build settings in memory and call the check directly; others write an asset
 * into a scratch data root, or use the shipped one, and go through Load or the data check. The
 * results are read from two places, the returned settings and the captured log, so a LogCapture
 * has to exist before the call whose lines it should hold. The resources root is state outside the
 * tests, and the shipped-asset test puts it back when it finishes.
 */
#include "services/brightwick_settings.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/resources/resources.h"
#include "app/check_data.h"
#include "services/services_test_support.h"

namespace services_test {
namespace {

using Brightwick::AppSDK::Services::BrightwickSettings;
using Brightwick::AppSDK::Services::CohortData;
using Platform::LogCapture;
using Platform::LogEntry;
using Platform::LogLevel;

// Builds the settings in code, so no asset and no Load fallback is involved. The index follows the
// position in the list, and duplicate names or an empty list go in unchanged, which lets the check
// see them.
BrightwickSettings WithCohorts(std::vector<std::string> names) {
  BrightwickSettings settings;
  for (size_t i = 0; i < names.size(); ++i) {
    CohortData cohort;
    cohort.CohortName = names[i];
    cohort.CohortIndex = static_cast<int>(i);
    settings.Cohorts.push_back(cohort);
  }
  return settings;
}

// There is no field for the expected return value: an empty error list also means the check must
// return true.
struct CheckCase {
  std::vector<std::string> cohorts;
  std::vector<std::string> errors;  // error lines, in order
  std::string summary;              // the last line
  LogLevel summaryLevel;
};

// A duplicate is reported once for each copy, and the number in the line is how often the name
// occurs. With Control, b, b that gives two identical lines ending in 2, and the summary counts 2
// errors. The control_2 row shows that a name need not equal 'Control' to break the only-one rule.
const CheckCase kCheckCases[] = {
    {{"Control", "b"}, {}, "Checking done! Errors not found", LogLevel::Info},
    {{"b", "control"}, {"[CRITICAL_ERROR] Cohort[0] must be contains 'Control'"}, "Checking done! Errors: 1", LogLevel::Warning},
    {{"Control", "control_2"}, {"[CRITICAL_ERROR] 'Control' must be only one"}, "Checking done! Errors: 1", LogLevel::Warning},
    {{"Control", "b", "b"},
     {"[CRITICAL_ERROR] b contains duplicates 2", "[CRITICAL_ERROR] b contains duplicates 2"},
     "Checking done! Errors: 2",
     LogLevel::Warning},
    {{}, {"[CRITICAL_ERROR] Cohort must be setup at least 1 element"}, "Checking done! Errors: 1", LogLevel::Warning},
};

TEST(CheckingSettings, EachCohortListGivesItsErrorsInOrderAndTheSummary) {
  for (const CheckCase& c : kCheckCases) {
    SCOPED_TRACE(::testing::PrintToString(c.cohorts));
    LogCapture log;
    EXPECT_EQ(WithCohorts(c.cohorts).CheckingSettings(), c.errors.empty());
    std::vector<LogEntry> entries = log.Entries();
    // The extra entry is the summary, which is written even when there are no errors. This has to
    // be an ASSERT, because the loop below indexes entries by the expected error count.
    ASSERT_EQ(entries.size(), c.errors.size() + 1);
    for (size_t i = 0; i < c.errors.size(); ++i) {
      EXPECT_EQ(entries[i].level, LogLevel::Error);
      EXPECT_EQ(entries[i].message, c.errors[i]);
    }
    EXPECT_EQ(entries.back().level, c.summaryLevel);
    EXPECT_EQ(entries.back().message, c.summary);
  }
}

TEST(BrightwickSettingsAsset, ShippedSettingsLoadWithoutProblemsAndPassTheCheck) {
  // The root is remembered here and put back at the end, so that later tests in the process do not
  // read from the shipped assets.
  std::filesystem::path saved = Platform::Resources::Root();
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  LogCapture log;
  auto settings = BrightwickSettings::Load();
  EXPECT_TRUE(Lines(log, LogLevel::Error).empty()) << ::testing::PrintToString(AllLines(log));
  EXPECT_TRUE(Lines(log, LogLevel::Warning).empty()) << ::testing::PrintToString(AllLines(log));
  EXPECT_TRUE(settings->GdprEnabled);
  EXPECT_TRUE(settings->LogsIsEnabled);
  // Stops the test on a wrong count, since the lines below index both cohorts.
  ASSERT_EQ(settings->Cohorts.size(), 2u);
  EXPECT_EQ(settings->Cohorts[0].CohortName, "Control");
  EXPECT_TRUE(settings->CheckingSettings());
  // Each cohort has its own three configuration assets.
  EXPECT_NE(settings->Cohorts[0].MainPreset.path(), settings->Cohorts[1].MainPreset.path());
  EXPECT_NE(settings->Cohorts[0].SpecificPreset.path(), settings->Cohorts[1].SpecificPreset.path());
  EXPECT_NE(settings->Cohorts[0].LevelsPreset.path(), settings->Cohorts[1].LevelsPreset.path());
  for (const CohortData& cohort : settings->Cohorts) {
    SCOPED_TRACE(cohort.CohortName);
    // Get has to yield an asset for each cohort, so a path that leads nowhere fails here even
    // though the path comparisons above pass.
    EXPECT_NE(cohort.MainPreset.Get(), nullptr);
    EXPECT_NE(cohort.SpecificPreset.Get(), nullptr);
    ASSERT_NE(cohort.LevelsPreset.Get(), nullptr);
    EXPECT_GT(cohort.LevelsPreset.Get()->LevelCount(), 0);
  }
  Platform::Resources::SetRoot(saved);
}

TEST(BrightwickSettingsAsset, FieldsMissingFromTheAssetKeepTheValuesOfANewAsset) {
  ScratchDataRoot data;
  data.Write("config/services/brightwick_settings",
             R"({"GdprEnabled": true, "Cohorts": [{"CohortName": "Control", "CohortIndex": 0}]})");
  LogCapture log;
  auto settings = BrightwickSettings::Load();
  EXPECT_TRUE(AllLines(log).empty()) << ::testing::PrintToString(AllLines(log));
  // Expected values come from a default-constructed object instead of literals, so changing a
  // default does not need a change here. The empty log above also requires that absent keys are
  // not reported as problems.
  BrightwickSettings fresh;
  EXPECT_TRUE(settings->GdprEnabled);
  EXPECT_EQ(settings->ProjectName, fresh.ProjectName);
  EXPECT_EQ(settings->IronSourceSKAdNetworkItems, fresh.IronSourceSKAdNetworkItems);
  EXPECT_EQ(settings->MainScenePath, fresh.MainScenePath);
  EXPECT_FALSE(settings->GameAnalyticsInitOnStart);
}

struct BadSettings {
  const char* name;
  const char* text;            // the asset's file content; null = no file
  const char* names;           // what the one message must name besides the file
  // When true, valid fields of the asset are dropped too. The row with the wrong switch type sets
  // GameAnalyticsInitOnStart to true, yet the test expects false after loading.
  bool fallsBackAsAWhole;      // the new-asset settings with the one "Control" cohort
  std::vector<std::string> cohortsAfter;
};

// Rows that cannot be parsed or have a wrong type fall back as a whole. Rows that only break a
// cohort rule do not: an empty list gains the Control cohort, while a wrong order or duplicates
// stay as written.
const BadSettings kBadSettings[] = {
    {"missing file", nullptr, "brightwick_settings", true, {"Control"}},
    {"malformed JSON", R"({"GdprEnabled": true, )", "malformed JSON", true, {"Control"}},
    {"not an object", R"([1, 2])", "must be a JSON object", true, {"Control"}},
    {"wrong type of a switch", R"({"GdprEnabled": "yes", "GameAnalyticsInitOnStart": true,
       "Cohorts": [{"CohortName": "Control"}]})",
     "/GdprEnabled", true, {"Control"}},
    {"wrong type in a cohort", R"({"Cohorts": [{"CohortName": "Control", "CohortIndex": "zero"}]})",
     "/Cohorts/0/CohortIndex", true, {"Control"}},
    {"a key of the wrong type", R"({"TenjinApiKey": 987654321, "Cohorts": [{"CohortName": "Control"}]})",
     "/TenjinApiKey: BrightwickSettings field \"TenjinApiKey\": expected a string; the value is not shown", true,
     {"Control"}},
    {"empty cohort list", R"({"GameAnalyticsInitOnStart": true, "Cohorts": []})",
     "Cohort must be setup at least 1 element", false, {"Control"}},
    {"first cohort not control", R"({"Cohorts": [{"CohortName": "b"}, {"CohortName": "Control"}]})",
     "Cohort[0] must be contains 'Control'", false, {"b", "Control"}},
    {"duplicate cohorts", R"({"Cohorts": [{"CohortName": "Control"}, {"CohortName": "b"}, {"CohortName": "b"}]})",
     "b contains duplicates 2", false, {"Control", "b", "b"}},
};

TEST(BrightwickSettingsAsset, EachBadAssetGivesOneErrorNamingTheFileAndTheDocumentedFallback) {
  for (const BadSettings& bad : kBadSettings) {
    SCOPED_TRACE(bad.name);
    ScratchDataRoot data;
    // With null text nothing is written, so Load meets a data root without the file.
    if (bad.text) data.Write("config/services/brightwick_settings", bad.text);
    LogCapture log;
    auto settings = BrightwickSettings::Load();
    ASSERT_NE(settings, nullptr);
    std::vector<std::string> errors = Lines(log, LogLevel::Error);
    // One bad asset must give a single error entry. The duplicate row has two copies of b, which
    // the check alone reports as two lines, but loading may log only one.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(AllLines(log));
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(errors[0].rfind("resources/config/services/brightwick_settings.json", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(bad.names), std::string::npos) << errors[0];
    // Only the TenjinApiKey row contains this number; its error must name the field without
    // repeating the value.
    EXPECT_EQ(errors[0].find("987654321"), std::string::npos) << "a key is never logged";
    std::vector<std::string> names;
    for (const CohortData& c : settings->Cohorts) names.push_back(c.CohortName);
    EXPECT_EQ(names, bad.cohortsAfter);
    if (bad.fallsBackAsAWhole) {
      EXPECT_FALSE(settings->GameAnalyticsInitOnStart) << "no outside service starts on the fallback";
      EXPECT_FALSE(settings->GdprEnabled);
      EXPECT_EQ(settings->Cohorts[0].MainPreset.path(), "config/common_game_config");
    }
  }
}

}  // namespace
}  // namespace services_test

namespace services_test {
namespace {

// Runs the data check on the scratch root without calling Load. Two cohorts both named b give
// three problems: the first-place rule at index 0, then one duplicate error for each copy at its
// own index.
TEST(BrightwickSettingsAsset, DataCheckReportsEachCohortErrorAtTheCohortList) {
  ScratchDataRoot data;
  data.Write("config/services/brightwick_settings",
             R"({"$type": "BrightwickSettings", "Cohorts": [{"CohortName": "b"}, {"CohortName": "b"}]})");
  Yewfield::App::DataCheckReport report = Yewfield::App::CheckData(data.root());
  // Keeps only the problems of the settings asset, so findings about other files cannot affect the
  // comparison.
  std::vector<std::string> cohortProblems;
  for (const Platform::DataProblem& p : report.problems)
    if (p.file == "resources/config/services/brightwick_settings.json") cohortProblems.push_back(p.pointer + " " + p.message);
  EXPECT_EQ(cohortProblems, (std::vector<std::string>{
                                "/Cohorts/0/CohortName cohort list: [CRITICAL_ERROR] Cohort[0] must be contains 'Control'",
                                "/Cohorts/0/CohortName cohort list: [CRITICAL_ERROR] b contains duplicates 2",
                                "/Cohorts/1/CohortName cohort list: [CRITICAL_ERROR] b contains duplicates 2"}));
}

}  // namespace
}  // namespace services_test

/*
 * Checks how configuration records get their defaults, are read from and written to JSON, and
 * report bad data. The first tests work on records in memory. The file tests write small JSON
 * files under a temporary resource root and read them through the data check, the run-time loader
 * or both, comparing the problems with the captured log. The resource root is shared state, so
 * tests that move it set it back to "assets". The last tests read the real assets and exercise two
 * lookup methods on the records.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/common_game_config.h"
#include "core/levels_preset.h"
#include "core/specific_configuration_profile.h"
#include "platform/log.h"
#include "platform/resources/assets.h"

namespace Brightwick::Casual::SDK {
namespace {

using nlohmann::json;
using Platform::Assets;
using Platform::CollectingFieldContext;
using Platform::DataProblem;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Resources;

// Field names and values in description order, as the reader and writer see them.
template <class R>
std::vector<std::pair<std::string, json>> FieldsInOrder(const R& record) {
  std::vector<std::pair<std::string, json>> out;
  json written = Platform::WriteRecord(record);
  // A json object sorts its keys, so the order is taken from the record's field names instead. A
  // field that the writer left out would come back as null here and fail the comparison of values.
  for (const std::string& name : Platform::RecordFieldNames<R>()) out.emplace_back(name, written[name]);
  return out;
}

// A record read from JSON as a data check reads it: every problem collected.
template <class R>
R ReadChecked(const json& j, std::vector<DataProblem>* problems = nullptr) {
  R record{};
  CollectingFieldContext ctx("inline.json", true);
  Platform::ReadRecord(j, ctx, record, true);
  // A caller that passes a list gets the problems back and judges them itself; without one, any
  // problem fails the test. The message that calls front() is built only on failure, when the list
  // is not empty.
  if (problems) *problems = ctx.problems;
  else EXPECT_TRUE(ctx.problems.empty()) << ctx.problems.front().ToString();
  return record;
}

TEST(ConfigDefaults, FreshCommonGameConfigHasTheCreationDefaultsInDeclarationOrder) {
  const std::vector<std::pair<std::string, json>> expected = {
      {"GameCurrency", "NoCurrency"},
      {"CoinsForSmallCoin", 2},
      {"CoinsForBigCoin", 20},
      {"CoinsForAdsMultiplier", 3},
      {"CoinsFromAds", 100},
      {"GameHasScore", true},
      {"ScorePerAction", 1},
      {"ScorePerSpecialAction", 5},
      {"GameHasSkins", false},
      {"SkinCost", 100},
      {"SkinAdditionalCostPerSkinCount", 100},
      {"SkinMaxCost", 600},
      {"RateAppAfterLevel", 3},
      {"MaxKeysCount", 3},
      {"MinimalKeysForShowWindow", 3},
      {"RewardedAdsCount", 2},
      {"WeightForSkin", 0},
      {"MinPercentForAccumulation", 7},
      {"MaxPercentForAccumulation", 17},
      {"AdsChestsMechanicEnabled", false},
      {"ShowAdsChestsEveryLevels", 3},
      {"CurrentAdsProvider", "NoAds"},
      {"InterstitialsEnabled", true},
      {"InterstitialsFrequencyInLevels", 3},
      {"DelayInSecondsBeforeFirstInterstitialAd", 30},
      {"DelayInSecondsBetweenInterstitialAds", 30},
      {"LoseAdsMechanic", "None"},
      {"WinAdsMechanic", "None"},
      {"UseSecondarySlotForAccumulatedSkins", false},
      {"ShowSettingsButton", true},
      {"VibrationSettings", true},
      {"SoundsSettings", false},
      {"MusicSettings", false},
      {"ShowVibrationSwitcher", true},
      {"RateAppActive", false},
      {"GameProgressIndicator", "None"},
      {"EnvironmentPrefabsEnabled", false},
  };
  auto got = FieldsInOrder(CommonGameConfig{});
  // The sizes must match before the loop, as it uses one index for both lists. A new field in the
  // record therefore fails here until it is added to the table at its declared position.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(got[i].first, expected[i].first) << "field " << i;
    EXPECT_EQ(got[i].second, expected[i].second) << expected[i].first;
  }
  // The table above sees only the written name, so this also checks the value held in memory.
  EXPECT_EQ(CommonGameConfig{}.CurrentAdsProvider, AppSDK::Services::Ads::AdsProvider::NoAds);
}

TEST(ConfigDefaults, VibrationConfigDefaultsToMediumHeavyAndSelection) {
  VibrationConfig v;
  EXPECT_EQ(v.CoinsCollectVibration, HapticType::MediumImpact);
  EXPECT_EQ(v.FailureVibration, HapticType::HeavyImpact);
  EXPECT_EQ(v.SkinSelectorVibration, HapticType::Selection);
  // The same three defaults as written out, which also fixes the order of the fields and the names
  // under which the values are stored.
  EXPECT_EQ(FieldsInOrder(v), (std::vector<std::pair<std::string, json>>{{"CoinsCollectVibration", "MediumImpact"},
                                                                          {"FailureVibration", "HeavyImpact"},
                                                                          {"SkinSelectorVibration", "Selection"}}));
}

// Assets store these numbers; a renumbered value would silently change every stored asset.
TEST(ConfigDefaults, EnumerationsAre32BitWithTheirFixedNumbers) {
  struct Row {
    const char* name;
    int32_t number;
    int32_t expected;
  };
  using AppSDK::Services::Ads::AdsProvider;
  // Takes any of the enumerations and keeps its name, its actual number and the expected one. The
  // static_assert stops the build if an enumeration is not four bytes wide, so the cast to int32_t
  // cannot cut a value short.
  auto row = [](auto value, int32_t expected) {
    static_assert(sizeof(value) == 4);
    return Row{Platform::EnumName(value), static_cast<int32_t>(value), expected};
  };
  const std::vector<Row> rows = {
      row(CurrencyTypeEnum::NoCurrency, 0),      row(CurrencyTypeEnum::Coins, 1),
      row(CurrencyTypeEnum::Keys, 2),            row(CurrencyTypeEnum::CoinsAndKeys, 3),
      row(WinAdsMechanicType::None, 0),          row(WinAdsMechanicType::CoinsMultiply, 1),
      row(WinAdsMechanicType::Accumulation, 2),  row(WinAdsMechanicType::BothMechanics, 3),
      row(LoseAdsMechanicType::None, 0),         row(LoseAdsMechanicType::Skip, 1),
      row(LoseAdsMechanicType::Revive, 2),       row(ProgressTypeEnum::None, 0),
      row(ProgressTypeEnum::ProgressBar, 1),     row(ProgressTypeEnum::Semaphore, 2),
      row(AdsProvider::NoAds, 0),                row(AdsProvider::IronSource, 1),
      row(AdsProvider::MoPub, 2),                row(AdsProvider::Marigrove, 3),
      row(HapticType::Selection, 0),             row(HapticType::Success, 1),
      row(HapticType::Warning, 2),               row(HapticType::Failure, 3),
      row(HapticType::LightImpact, 4),           row(HapticType::MediumImpact, 5),
      row(HapticType::HeavyImpact, 6),           row(HapticType::None, 7),
      row(AudioClipsEnum::CoinCollected, 0),     row(AudioClipsEnum::Finish, 1),
      row(AudioClipsEnum::Tap, 2),               row(AudioClipsEnum::Deceleration, 3),
      row(AudioClipsEnum::SkinSelect, 4),        row(AudioClipsEnum::SkinSelectFinish, 5),
      row(AudioClipsEnum::Water, 6),             row(AudioClipsEnum::Impact, 7),
      row(AudioClipsEnum::Beep, 8),
  };
  for (const Row& r : rows) {
    // This stops at a missing name, because the next check prints r.name and needs it to be there.
    ASSERT_NE(r.name, nullptr) << "value " << r.number << " has no name";
    EXPECT_EQ(r.number, r.expected) << r.name;
  }
}

TEST(ConfigRead, MissingFieldsKeepDefaultsAndEnumsReadByNameOrNumber) {
  // One enumeration is given by name and the other by number, where 2 must give the same value as
  // the enumerator set below. Comparing all fields, not just the four that were given, also
  // catches a default disturbed by the reading.
  CommonGameConfig read = ReadChecked<CommonGameConfig>(
      json{{"CoinsForBigCoin", 25}, {"GameCurrency", "Keys"}, {"CurrentAdsProvider", 2}, {"RateAppActive", true}});
  CommonGameConfig expected;
  expected.CoinsForBigCoin = 25;
  expected.GameCurrency = CurrencyTypeEnum::Keys;
  expected.CurrentAdsProvider = AppSDK::Services::Ads::AdsProvider::MoPub;
  expected.RateAppActive = true;
  EXPECT_EQ(FieldsInOrder(read), FieldsInOrder(expected));
}

TEST(ConfigRead, NestedRecordsAndListsRoundTrip) {
  // Changes one field in the particle record, one in the vibration record and both lists in the
  // audio record, so nesting and lists are covered together. The rest stays at its defaults and
  // has to survive the trip too.
  SpecificConfigurationProfile profile;
  profile.ParticleConfig.KeysPrefab = "effects/key_fx";
  profile.VibrationConfig.FailureVibration = HapticType::Failure;
  profile.AudioConfig.AudioClipsTypes = {AudioClipsEnum::Tap, AudioClipsEnum::Beep};
  profile.AudioConfig.AudioClips = {"audio/tap", "audio/beep"};

  json written = Platform::WriteRecord(profile);
  SpecificConfigurationProfile back = ReadChecked<SpecificConfigurationProfile>(written);
  // Compares the two written forms, so the whole profile is covered at once. The checks after it
  // look at the record itself, where a fault shared by both writes would show.
  EXPECT_EQ(Platform::WriteRecord(back), written);
  EXPECT_EQ(back.AudioConfig.AudioClipsTypes, profile.AudioConfig.AudioClipsTypes);
  EXPECT_EQ(back.VibrationConfig.CoinsCollectVibration, HapticType::MediumImpact) << "untouched default";
}

// A data folder of its own, with record files written by the test.
class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    // Anything left under the same name is removed first, so a test starts with an empty config
    // folder.
    _root = std::filesystem::path(::testing::TempDir()) / ("config_records_" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "resources" / "config");
    Resources::SetRoot(_root);
  }
  void TearDown() override {
    // The root outlives the fixture, so it is put back before the folder it points to is deleted.
    Resources::SetRoot("assets");
    std::filesystem::remove_all(_root);
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is fully on
    // disk before a test reads the file. An existing file of that name is replaced.
    std::ofstream(_root / "resources" / "config" / (name + ".json")) << text;
  }
  std::filesystem::path _root;
};

// One row of the table below. The says text is matched as a part of the message, so a row may
// leave out its beginning or its end. The what text is mostly a label, but the test compares it
// with "misspelt field" to choose the expected log level, so renaming that row means changing the
// test as well.
struct BrokenRecord {
  const char* what;
  const char* text;     // of resources/config/broken.json
  const char* pointer;  // where the one problem sits
  const char* says;     // the field, and what is wrong
};

// Each broken record gives one problem naming the file, the JSON pointer and the field, both
// when a data check reads it and when the game loads it (which keeps every other field).
const BrokenRecord kBrokenRecords[] = {
    {"int given a string", R"({"$type": "CommonGameConfig", "SkinCost": "cheap"})", "/SkinCost",
     "CommonGameConfig field \"SkinCost\": expected an integer, got a string"},
    {"int past 32 bits", R"({"$type": "CommonGameConfig", "SkinMaxCost": 99999999999})", "/SkinMaxCost",
     "CommonGameConfig field \"SkinMaxCost\": the number 99999999999 is out of range (-2147483648..2147483647)"},
    {"int written as a huge float", R"({"$type": "CommonGameConfig", "SkinCost": 1e12})", "/SkinCost",
     "field \"SkinCost\": the number 1000000000000 is out of range"},
    {"negative cost", R"({"$type": "CommonGameConfig", "SkinCost": -5})", "/SkinCost",
     "field \"SkinCost\": -5 is out of bounds for this field (at least 0)"},
    {"percent above 100", R"({"$type": "CommonGameConfig", "MaxPercentForAccumulation": 170})",
     "/MaxPercentForAccumulation", "field \"MaxPercentForAccumulation\": 170 is out of bounds for this field (0..100)"},
    {"minimum above maximum", R"({"$type": "CommonGameConfig", "MinPercentForAccumulation": 50, "MaxPercentForAccumulation": 20})",
     "/MinPercentForAccumulation", "\"MinPercentForAccumulation\": 50 is above MaxPercentForAccumulation 20"},
    {"enum number past 32 bits", R"({"$type": "CommonGameConfig", "CurrentAdsProvider": 4294967298})",
     "/CurrentAdsProvider", "field \"CurrentAdsProvider\": 4294967298 is not a value of AdsProvider"},
    {"enum number not a value", R"({"$type": "CommonGameConfig", "GameCurrency": 99})", "/GameCurrency",
     "field \"GameCurrency\": 99 is not a value of CurrencyTypeEnum (one of: NoCurrency=0, Coins=1, Keys=2, CoinsAndKeys=3)"},
    {"negative enum number", R"({"$type": "CommonGameConfig", "LoseAdsMechanic": -7})", "/LoseAdsMechanic",
     "field \"LoseAdsMechanic\": -7 is not a value of LoseAdsMechanicType"},
    {"bool given 3", R"({"$type": "CommonGameConfig", "GameHasScore": 3})", "/GameHasScore",
     "field \"GameHasScore\": expected a boolean"},
    {"unknown enum name", R"({"$type": "CommonGameConfig", "GameCurrency": "Gems"})", "/GameCurrency",
     "field \"GameCurrency\": unknown value \"Gems\""},
    {"misspelt field", R"({"$type": "CommonGameConfig", "CoinsForBigCoins": 1})", "/CoinsForBigCoins",
     "CommonGameConfig has no field \"CoinsForBigCoins\""},
    {"bad list element", R"({"$type": "SpecificConfigurationProfile", "AudioConfig": {"AudioClipsTypes": ["Tap", true]}})",
     "/AudioConfig/AudioClipsTypes", "AudioConfig field \"AudioClipsTypes\": element 1: expected an enumeration"},
    {"haptic number out of range", R"({"$type": "SpecificConfigurationProfile", "VibrationConfig": {"FailureVibration": 99}})",
     "/VibrationConfig/FailureVibration", "VibrationConfig field \"FailureVibration\": 99 is not a value of HapticType"},
    {"record given a number", R"({"$type": "SpecificConfigurationProfile", "VibrationConfig": 5})", "/VibrationConfig",
     "SpecificConfigurationProfile field \"VibrationConfig\": expected an object (a VibrationConfig record)"},
    {"effect path climbing out", R"({"$type": "SpecificConfigurationProfile", "ParticleConfig": {"KeysPrefab": "../x"}})",
     "/ParticleConfig/KeysPrefab", "effect template \"../x\": '..' is not allowed"},
    {"list given a string", R"({"$type": "LevelsPreset", "Levels": "levels/level_01", "NonResourcesLevels": ["levels/level_01"]})",
     "/Levels", "LevelsPreset field \"Levels\": expected an array"},
    {"empty selected level list", R"({"$type": "LevelsPreset", "UseResourcesLoading": false, "Levels": ["a"]})",
     "/NonResourcesLevels", "the level list is empty (NonResourcesLevels is the list in use"},
};

template <class R>
std::vector<DataProblem> CheckAndLoad(const std::string& path, std::vector<Platform::LogEntry>& logged) {
  // The check runs before the capture exists, so logged holds what the load reports and nothing
  // from the check. The load must still return a record: a bad field costs that field, not the
  // file.
  std::vector<DataProblem> checked = Platform::CheckRecordAsset<R>(path);
  LogCapture log;
  EXPECT_NE(Assets::Load<R>(path), nullptr) << "the rest of the record still loads";
  logged = log.Entries();
  return checked;
}

// Two rows guard against numbers being cut to 32 bits. 4294967298 is 2^32 + 2, which would turn
// into 2, a valid provider, and pass unnoticed; 99999999999 would likewise become some other
// integer. Both must be refused by their full value.
TEST_F(ConfigFileTest, EachBrokenRecordGivesOneProblemNamingFilePointerAndField) {
  int n = 0;
  for (const BrokenRecord& bad : kBrokenRecords) {
    SCOPED_TRACE(bad.what);
    // A number per row gives each record its own file, so no row can read the text of another one.
    std::string path = "config/broken_" + std::to_string(n++);
    // Write adds the folder itself, so the 7 characters of "config/" are dropped:
    // "config/broken_0" becomes "broken_0".
    Write(path.substr(7), bad.text);
    std::string named = "resources/" + path + ".json";
    std::string type = json::parse(bad.text)["$type"];
    std::vector<Platform::LogEntry> logged;
    // The record type is picked from the file's own "$type". Names other than the first two fall
    // through to SpecificConfigurationProfile, so a row with a new type needs a branch here.
    std::vector<DataProblem> checked = type == "CommonGameConfig" ? CheckAndLoad<CommonGameConfig>(path, logged)
                                       : type == "LevelsPreset"   ? CheckAndLoad<LevelsPreset>(path, logged)
                                                                  : CheckAndLoad<SpecificConfigurationProfile>(path, logged);
    // Warnings (a named level template not there yet) are not what the row is about.
    std::erase_if(checked, [](const DataProblem& p) { return p.warning && p.message.find("does not exist yet") != std::string::npos; });
    ASSERT_EQ(checked.size(), 1u) << checked[0].ToString() << (checked.size() > 1 ? " / " + checked[1].ToString() : "");
    EXPECT_EQ(checked[0].file, named);
    EXPECT_EQ(checked[0].pointer, bad.pointer);
    EXPECT_FALSE(checked[0].warning) << "a data check fails on it";
    EXPECT_NE(checked[0].message.find(bad.says), std::string::npos) << checked[0].message;

    // At run time the same line goes to the log; an unknown key is only a warning there.
    ASSERT_EQ(logged.size(), 1u);
    // The data check treats an unknown key as an error, while the loader only warns about it. For
    // that row the full messages are not compared, just the file and pointer at the start of the
    // line.
    bool unknownKey = std::string(bad.what) == "misspelt field";
    EXPECT_EQ(logged[0].level, unknownKey ? LogLevel::Warning : LogLevel::Error);
    if (!unknownKey) {
      EXPECT_EQ(logged[0].message, checked[0].ToString());
    }
    // rfind with position 0 can match only at the very start, so this is a prefix test. The first
    // row must begin with "resources/config/broken_0.json at /SkinCost: ".
    EXPECT_EQ(logged[0].message.rfind(named + " at " + bad.pointer + ": ", 0), 0u) << logged[0].message;
  }
}

TEST_F(ConfigFileTest, BadFieldKeepsItsDefaultAndTheRestLoads) {
  // Elements count from 0, so the 7 is element 1. The valid "a" before it is dropped as well,
  // because a list with a bad element is refused as a whole and not kept in part.
  Write("levels", R"({"$type": "LevelsPreset", "UseResourcesLoading": true, "Levels": ["a", 7]})");
  LogCapture log;
  std::shared_ptr<const LevelsPreset> read = Assets::Load<LevelsPreset>("config/levels");
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->UseResourcesLoading);
  EXPECT_TRUE(read->Levels.empty()) << "the bad list keeps its default";
  EXPECT_EQ(log.Count(LogLevel::Error, "resources/config/levels.json at /Levels: LevelsPreset field \"Levels\": element 1"), 1);
}

TEST_F(ConfigFileTest, UnreadableOrMistypedFileIsNullWithOneError) {
  struct Row {
    const char* name;
    const char* text;  // null: a folder of that name
    const char* says;
  };
  // The rows fail at different stages: two while parsing, one on the record type and one because
  // the path is a folder. 1e400 is larger than a double can hold, so the whole file counts as
  // malformed and no single field gets the blame, unlike the large numbers in the table above.
  const Row rows[] = {
      {"damaged", R"({"UseResourcesLoading": tr)", "resources/config/damaged.json: malformed JSON"},
      {"huge_number", R"({"$type": "LevelsPreset", "Levels": [1e400]})", "resources/config/huge_number.json: malformed JSON"},
      {"other_type", R"({"$type": "CommonGameConfig"})",
       "resources/config/other_type.json at /$type: the file holds a \"CommonGameConfig\" record; it is read here as a LevelsPreset"},
      {"folder", nullptr, "resources/config/folder.json: not a regular file"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.text) Write(r.name, r.text);
    else std::filesystem::create_directories(_root / "resources" / "config" / (std::string(r.name) + ".json"));
    // A new capture for each row, opened after the file is written, keeps the count of one entry
    // free of messages from earlier rows.
    LogCapture log;
    EXPECT_EQ(Assets::Load<LevelsPreset>(std::string("config/") + r.name), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, r.says), 1) << log.Entries()[0].message;
  }
  // An absent file is reported differently from a damaged one, and it too gives null and an error
  // naming the full path.
  LogCapture log;
  EXPECT_EQ(Assets::Load<LevelsPreset>("config/absent"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "resources/config/absent.json: no such file"), 1);
}

TEST(ShippedConfig, EveryConfigAssetReadsCleanly) {
  // From here the real assets are read, not files made by the test. Warnings are let through in
  // the loop below, while any other problem fails and prints its file and pointer.
  Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  for (const auto& problems : {Platform::CheckRecordAsset<CommonGameConfig>("config/common_game_config"),
                               Platform::CheckRecordAsset<LevelsPreset>("config/levels_preset"),
                               Platform::CheckRecordAsset<SpecificConfigurationProfile>("config/specific_configuration_profile")})
    for (const DataProblem& p : problems) EXPECT_TRUE(p.warning) << p.ToString();
  ASSERT_NE(Assets::Load<CommonGameConfig>("config/common_game_config"), nullptr);
  std::shared_ptr<const LevelsPreset> levels = Assets::Load<LevelsPreset>("config/levels_preset");
  std::shared_ptr<const SpecificConfigurationProfile> profile =
      Assets::Load<SpecificConfigurationProfile>("config/specific_configuration_profile");
  ASSERT_NE(levels, nullptr);
  ASSERT_NE(profile, nullptr);
  // The records are held by shared_ptr, so they stay usable after the root has moved back.
  Resources::SetRoot("assets");

  EXPECT_GT(levels->LevelCount(), 0) << "the selected level list is empty";
  // Walks the sound kinds by number, from 0 to Beep at 8, and asks for a clip for each. This
  // relies on the numbers having no gaps and on Beep being the last; a kind added after it is not
  // covered until this bound moves.
  for (int kind = 0; kind <= static_cast<int>(AudioClipsEnum::Beep); ++kind)
    EXPECT_TRUE(profile->AudioConfig.ClipFor(static_cast<AudioClipsEnum>(kind))) << "no clip for sound kind " << kind;
}

TEST(AudioConfigLookup, ClipIsAtTheFirstPositionOfItsKind) {
  // The two lists are matched by position and differ in length on purpose: five kinds against four
  // clips. Finish sits at index 4 while the clips end at index 3, so the lookup has to check the
  // length before it reads.
  AudioConfig config;
  config.AudioClipsTypes = {AudioClipsEnum::Tap, AudioClipsEnum::Beep, AudioClipsEnum::Tap, AudioClipsEnum::Water,
                            AudioClipsEnum::Finish};
  config.AudioClips = {"audio/tap", "audio/beep", "audio/tap_again", ""};
  // An empty optional stands for no clip, which the three last rows reach in different ways.
  struct Row {
    AudioClipsEnum kind;
    std::optional<std::string> clip;
  };
  const std::vector<Row> rows = {
      {AudioClipsEnum::Tap, "audio/tap"},     // first occurrence wins
      {AudioClipsEnum::Beep, "audio/beep"},
      {AudioClipsEnum::Water, std::nullopt},  // listed, but its entry is empty
      {AudioClipsEnum::Finish, std::nullopt}, // listed past the end of the clips
      {AudioClipsEnum::Impact, std::nullopt}, // not listed
  };
  for (const Row& r : rows) EXPECT_EQ(config.ClipFor(r.kind), r.clip) << Platform::EnumName(r.kind);
}

TEST(LevelsPresetCount, CountsTheSelectedList) {
  // The lists have different lengths, 3 and 1, so a count taken from the wrong one cannot pass.
  // Only the flag changes between the two checks, which shows that it alone selects the list and
  // that the count is worked out anew at each call.
  LevelsPreset preset;
  preset.Levels = {"levels/level_01", "levels/level_02", "levels/level_03"};
  preset.NonResourcesLevels = {"levels/level_01"};
  preset.UseResourcesLoading = true;
  EXPECT_EQ(preset.LevelCount(), 3);
  preset.UseResourcesLoading = false;
  EXPECT_EQ(preset.LevelCount(), 1);
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

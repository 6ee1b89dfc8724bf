#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/common_game_config.h"
#include "core/config_record.h"
#include "core/levels_preset.h"
#include "core/specific_configuration_profile.h"
#include "platform/log.h"

namespace Brightwick::Casual::SDK {
namespace {

using nlohmann::json;
using Platform::LogCapture;
using Platform::LogLevel;

// Field names and values in declaration order, as the reader and writer see them.
template <class R>
std::vector<std::pair<std::string, json>> FieldsInOrder(const R& record) {
  std::vector<std::pair<std::string, json>> out;
  R::VisitFields(record, [&](const char* name, const auto& member) {
    out.emplace_back(name, Platform::FieldCodec<std::decay_t<decltype(member)>>::Write(member));
  });
  return out;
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
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(got[i].first, expected[i].first) << "field " << i;
    EXPECT_EQ(got[i].second, expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(CommonGameConfig{}.CurrentAdsProvider, AppSDK::Services::Ads::AdsProvider::NoAds);
}

TEST(ConfigDefaults, VibrationConfigDefaultsToMediumHeavyAndSelection) {
  VibrationConfig v;
  EXPECT_EQ(v.CoinsCollectVibration, HapticType::MediumImpact);
  EXPECT_EQ(v.FailureVibration, HapticType::HeavyImpact);
  EXPECT_EQ(v.SkinSelectorVibration, HapticType::Selection);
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
    ASSERT_NE(r.name, nullptr) << "value " << r.number << " has no name";
    EXPECT_EQ(r.number, r.expected) << r.name;
  }
}

TEST(ConfigRead, MissingFieldsKeepDefaultsAndEnumsReadByNameOrNumber) {
  CommonGameConfig read = ReadConfigRecord<CommonGameConfig>(
      json{{"CoinsForBigCoin", 25}, {"GameCurrency", "Keys"}, {"CurrentAdsProvider", 2}, {"RateAppActive", true}},
      "cohort_b.json");
  CommonGameConfig expected;
  expected.CoinsForBigCoin = 25;
  expected.GameCurrency = CurrencyTypeEnum::Keys;
  expected.CurrentAdsProvider = AppSDK::Services::Ads::AdsProvider::MoPub;
  expected.RateAppActive = true;
  EXPECT_EQ(FieldsInOrder(read), FieldsInOrder(expected));
}

TEST(ConfigRead, NestedRecordsAndListsRoundTrip) {
  SpecificConfigurationProfile profile;
  profile.ParticleConfig.KeysPrefab = "effects/key_fx";
  profile.VibrationConfig.FailureVibration = HapticType::Failure;
  profile.AudioConfig.AudioClipsTypes = {AudioClipsEnum::Tap, AudioClipsEnum::Beep};
  profile.AudioConfig.AudioClips = {"audio/tap", "audio/beep"};

  json written = WriteConfigRecord(profile);
  SpecificConfigurationProfile back = ReadConfigRecord<SpecificConfigurationProfile>(written, "profile.json");
  EXPECT_EQ(WriteConfigRecord(back), written);
  EXPECT_EQ(back.AudioConfig.AudioClipsTypes, profile.AudioConfig.AudioClipsTypes);
  EXPECT_EQ(back.VibrationConfig.CoinsCollectVibration, HapticType::MediumImpact) << "untouched default";
}

TEST(ConfigRead, BadValueNamesFilePointerAndField) {
  struct Row {
    const char* what;
    std::function<void()> read;
    std::string pointer;
    std::string field;
  };
  const std::string file = "assets/config/x.json";
  const std::vector<Row> rows = {
      {"int given a string", [&] { ReadConfigRecord<CommonGameConfig>(json{{"SkinCost", "cheap"}}, file); },
       "/SkinCost", "SkinCost"},
      {"int out of range", [&] { ReadConfigRecord<CommonGameConfig>(json{{"SkinCost", 1e12}}, file); },
       "/SkinCost", "SkinCost"},
      {"int past 32 bits", [&] { ReadConfigRecord<CommonGameConfig>(json{{"SkinMaxCost", 4294967296LL}}, file); },
       "/SkinMaxCost", "SkinMaxCost"},
      {"enum number past 32 bits",
       [&] { ReadConfigRecord<CommonGameConfig>(json{{"CurrentAdsProvider", 4294967298LL}}, file); },
       "/CurrentAdsProvider", "CurrentAdsProvider"},
      {"bool given 3", [&] { ReadConfigRecord<CommonGameConfig>(json{{"GameHasScore", 3}}, file); },
       "/GameHasScore", "GameHasScore"},
      {"unknown enum name", [&] { ReadConfigRecord<CommonGameConfig>(json{{"GameCurrency", "Gems"}}, file); },
       "/GameCurrency", "GameCurrency"},
      {"misspelt field", [&] { ReadConfigRecord<CommonGameConfig>(json{{"CoinsForBigCoins", 1}}, file); },
       "/CoinsForBigCoins", "CoinsForBigCoins"},
      {"bad list element",
       [&] {
         ReadConfigRecord<SpecificConfigurationProfile>(
             json{{"AudioConfig", {{"AudioClipsTypes", json::array({"Tap", true})}}}}, file);
       },
       "/AudioConfig/AudioClipsTypes/1", "AudioClipsTypes"},
      {"record given a number",
       [&] { ReadConfigRecord<SpecificConfigurationProfile>(json{{"VibrationConfig", 5}}, file); },
       "/VibrationConfig", "VibrationConfig"},
      {"list given a string", [&] { ReadConfigRecord<LevelsPreset>(json{{"Levels", "levels/level_01"}}, file); },
       "/Levels", "Levels"},
      {"root not an object", [&] { ReadConfigRecord<LevelsPreset>(json::array(), file); }, "", ""},
  };
  for (const Row& r : rows) {
    try {
      r.read();
      ADD_FAILURE() << r.what << ": read without error";
    } catch (const ConfigReadError& e) {
      EXPECT_EQ(e.file(), file) << r.what;
      EXPECT_EQ(e.pointer(), r.pointer) << r.what;
      EXPECT_EQ(e.field(), r.field) << r.what;
      std::string message = e.what();
      EXPECT_NE(message.find(file), std::string::npos) << message;
      EXPECT_NE(message.find(r.pointer), std::string::npos) << message;
      EXPECT_FALSE(e.problem().empty()) << r.what;
    }
  }
}

class ConfigFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(ConfigFileTest, BrokenFileLogsOneErrorNamingFileAndFieldAndYieldsNothing) {
  struct Row {
    const char* name;
    const char* text;
    const char* mentions;  // besides the file name
  };
  const std::vector<Row> rows = {
      {"wrong_type_levels.json", R"({"UseResourcesLoading": true, "Levels": ["a", 7]})", "/Levels/1"},
      {"damaged_levels.json", R"({"UseResourcesLoading": tr)", "invalid JSON"},
  };
  for (const Row& r : rows) {
    std::filesystem::path path = Write(r.name, r.text);
    LogCapture log;
    std::optional<LevelsPreset> read = LoadConfigRecordFile<LevelsPreset>(path);
    EXPECT_FALSE(read.has_value()) << r.name;
    ASSERT_EQ(log.Entries().size(), 1u) << r.name;
    EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1) << r.name;
    EXPECT_TRUE(log.Contains(r.mentions)) << log.Entries()[0].message;
  }
  LogCapture log;
  EXPECT_FALSE(LoadConfigRecordFile<LevelsPreset>(std::filesystem::path(::testing::TempDir()) / "absent.json"));
  EXPECT_EQ(log.Count(LogLevel::Error, "absent.json"), 1);
}

TEST(ShippedConfig, EveryConfigAssetReadsCleanly) {
  const std::filesystem::path dir = std::filesystem::path(YEWFIELD_ASSETS_DIR) / "config";
  LevelsPreset levels;
  SpecificConfigurationProfile profile;
  ASSERT_NO_THROW(ReadConfigRecordFile<CommonGameConfig>(dir / "common_game_config.json"));
  ASSERT_NO_THROW(levels = ReadConfigRecordFile<LevelsPreset>(dir / "levels_preset.json"));
  ASSERT_NO_THROW(profile = ReadConfigRecordFile<SpecificConfigurationProfile>(dir / "specific_configuration_profile.json"));

  EXPECT_GT(levels.LevelCount(), 0) << "the selected level list is empty";
  for (int kind = 0; kind <= static_cast<int>(AudioClipsEnum::Beep); ++kind)
    EXPECT_TRUE(profile.AudioConfig.ClipFor(static_cast<AudioClipsEnum>(kind))) << "no clip for sound kind " << kind;
}

TEST(AudioConfigLookup, ClipIsAtTheFirstPositionOfItsKind) {
  AudioConfig config;
  config.AudioClipsTypes = {AudioClipsEnum::Tap, AudioClipsEnum::Beep, AudioClipsEnum::Tap, AudioClipsEnum::Water,
                            AudioClipsEnum::Finish};
  config.AudioClips = {"audio/tap", "audio/beep", "audio/tap_again", ""};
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

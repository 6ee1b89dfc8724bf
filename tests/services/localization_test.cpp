/*
 * Checks how interface texts are loaded and looked up, in files the tests write into a scratch
 * data root and in the files of the assets folder. The device language picks the file, a missing
 * one falls back to English, and a lookup answers nothing for an absent key. The loaded state is
 * static, so the fixture resets it around its tests. Files and the language override must be in
 * place before the first initialization or lookup, which does the loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/ui/text.h"
#include "services/localization/brightwick_localization.h"
#include "services/localization/localization_controller.h"
#include "services/localization/localization_keys.h"

namespace Brightwick::AppSDK::Services {
namespace {

namespace fs = std::filesystem;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Resources;

// A data root of its own per test, holding only the files a case names.
class LocalizationTest : public ::testing::Test {
 protected:
  // The process id and test name in the path keep tests that run in parallel apart. Whatever is
  // left under that name is removed first, so a file of an earlier run cannot be picked up.
  void SetUp() override {
    BrightwickLocalization::Reset();
    root = fs::temp_directory_path() / ("yewfield-loc-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "resources");
    Resources::SetRoot(root);
  }
  // The data root outlives the fixture, so it is pointed back at "assets" before the scratch
  // folder goes; later tests would otherwise look for resources in a deleted folder.
  void TearDown() override {
    BrightwickLocalization::Reset();
    Resources::SetRoot("assets");
    fs::remove_all(root);
  }
  // Puts a text file where the localization loader looks, under resources/texts. The cache is
  // dropped after the write so that a resource read earlier under the same name is not served with
  // its old content.
  void Write(const std::string& name, const std::string& content) {
    fs::create_directories(root / "resources" / "texts");
    std::ofstream(root / "resources" / "texts" / (name + ".json")) << content;
    Resources::ClearCache();
  }
  void WriteTemplate(const std::string& name, const std::string& content) {
    std::ofstream(root / "resources" / (name + ".json")) << content;
    Resources::ClearCache();
  }

  Platform::Engine engine;
  fs::path root;
};

// One row of the loading table: the device language and files going in, then what must come out.
// An empty optional means no callback or no text, which is not the same as an empty string.
struct LoadCase {
  const char* name;
  const char* deviceLanguage;
  std::map<std::string, std::string> files;  // resource name -> content
  std::optional<std::string> reportedLanguage;  // what the callback got; none: not called
  std::optional<std::string> tapText;           // GetLocalizationText("tap") afterwards
  bool initialized;
  std::vector<std::pair<LogLevel, std::string>> logged;  // lines that must appear, once each
};

// The rows separate a missing file from a damaged one. With German set and just the English file
// there, "tap" gives "TAP" and the callback still gets "German". With a broken Russian file the
// intact English one is not used and nothing loads. An empty object counts as loaded although it
// answers no key.
const std::vector<LoadCase>& LoadCases() {
  static const std::vector<LoadCase> cases = {
      {"device file used",
       "German",
       {{"localization_german", R"({"tap": "TIPPEN"})"}, {"localization_english", R"({"tap": "TAP"})"}},
       "German", "TIPPEN", true, {}},
      {"english fallback reports the device language",
       "German",
       {{"localization_english", R"({"tap": "TAP"})"}},
       "German", "TAP", true,
       {{LogLevel::Info, "[BWS] Localization for path localization_german dont exist. Trying read English"}}},
      {"no file at all",
       "French", {}, std::nullopt, std::nullopt, false,
       {{LogLevel::Info, "[BWS] Localization for path localization_french dont exist. Trying read English"},
        {LogLevel::Warning, "[BWS] [ERROR] Critical error: Localizations dont exist"}}},
      {"empty object loads and answers none",
       "Spanish", {{"localization_spanish", "{}"}}, "Spanish", std::nullopt, true, {}},
      {"damaged device file loads nothing and is named once",
       "Russian",
       {{"localization_russian", R"({"tap": "НАЖМИ", )"}, {"localization_english", R"({"tap": "TAP"})"}},
       std::nullopt, std::nullopt, false,
       {{LogLevel::Error, "resources/texts/localization_russian.json: localization is not valid JSON; the interface keeps its designed texts"}}},
      {"a file that is a list, not an object",
       "English", {{"localization_english", R"(["tap"])"}}, std::nullopt, std::nullopt, false,
       {{LogLevel::Error, "resources/texts/localization_english.json: localization is not a JSON object of key to text"}}},
      {"non-string values read as their JSON text",
       "English", {{"localization_english", R"({"tap": 5})"}}, "English", "5", true, {}},
  };
  return cases;
}

TEST_F(LocalizationTest, LoadsTheDeviceFileOrFallsBackAsDocumented) {
  for (const LoadCase& c : LoadCases()) {
    SCOPED_TRACE(c.name);
    BrightwickLocalization::Reset();
    // The rows share one root, so the files of the previous row have to go. The French row, which
    // expects no file at all, would otherwise find the English file of the row before it.
    fs::remove_all(root / "resources");
    fs::create_directories(root / "resources");
    for (const auto& [name, content] : c.files) Write(name, content);
    // A row without files never calls Write, so the cache needs dropping here as well.
    Resources::ClearCache();
    ASSERT_TRUE(Platform::Device::SetLanguageOverride(c.deviceLanguage));

    LogCapture log;
    std::optional<std::string> reported;
    BrightwickLocalization::Initialize([&](const std::string& lang) { reported = lang; });
    EXPECT_EQ(reported, c.reportedLanguage);
    EXPECT_EQ(BrightwickLocalization::Initialized, c.initialized);
    for (const auto& [level, line] : c.logged) {
      int found = 0;
      // rfind at position 0 can match just at the start, so this is a prefix test: a message may
      // go on with further detail after the expected text and still count.
      for (const auto& e : log.Entries()) found += e.level == level && e.message.rfind(line, 0) == 0;
      EXPECT_EQ(found, 1) << line;
    }
    if (c.initialized) EXPECT_EQ(BrightwickLocalization::GetLocalizationText("tap"), c.tapText);
    else {
      // Nothing loaded: every lookup tries again, but a damaged file is named only once.
      LogCapture again;
      EXPECT_EQ(BrightwickLocalization::GetLocalizationText("tap"), std::nullopt);
      EXPECT_EQ(BrightwickLocalization::GetLocalizationText("tap"), std::nullopt);
      EXPECT_EQ(again.Count(LogLevel::Error), 0);
      EXPECT_EQ(again.Count(LogLevel::Warning, "Try get text but localization not init. Start initialize"), 2);
    }
  }
}

// A lookup on the uninitialized class loads the file by itself and answers in the same call; the
// warning is the sign that Initialize was skipped. After loading, an unknown key gives nullopt.
TEST_F(LocalizationTest, LookupBeforeInitializeWarnsAndLoads) {
  Write("localization_english", R"({"level": "LEVEL"})");
  ASSERT_TRUE(Platform::Device::SetLanguageOverride("English"));
  LogCapture log;
  EXPECT_EQ(BrightwickLocalization::GetLocalizationText("level"), "LEVEL");
  EXPECT_EQ(log.Count(LogLevel::Warning, "Try get text but localization not init. Start initialize"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Brightwick localization loaded. Device lang -> English"), 1);
  EXPECT_EQ(BrightwickLocalization::GetLocalizationText("missing"), std::nullopt);

  // Once initialised, Initialize does nothing and does not call back.
  bool called = false;
  BrightwickLocalization::Initialize([&](const std::string&) { called = true; });
  EXPECT_FALSE(called);
}

// The template's controller ties keys to text boxes in four entries, and just the first changes a
// label. An empty text and an unknown key leave "designed" standing, and the entry with a null
// text box must be passed over.
TEST_F(LocalizationTest, ControllerReplacesOnlyLabelsWithAText) {
  Write("localization_english", R"({"tap": "TAP", "empty": ""})");
  WriteTemplate("screen", R"({
    "name": "Screen",
    "components": [ { "type": "LocalizationController", "LocalizationUiEntities": [
      { "LocalizationKey": "tap", "TextBox": "@Found" },
      { "LocalizationKey": "empty", "TextBox": "@Empty" },
      { "LocalizationKey": "nowhere", "TextBox": "@Missing" },
      { "LocalizationKey": "tap", "TextBox": null } ] } ],
    "children": [
      { "name": "Found", "components": [ { "type": "Text", "text": "designed" } ] },
      { "name": "Empty", "components": [ { "type": "Text", "text": "designed" } ] },
      { "name": "Missing", "components": [ { "type": "Text", "text": "designed" } ] } ] })");
  ASSERT_TRUE(Platform::Device::SetLanguageOverride("English"));
  BrightwickLocalization::Initialize(nullptr);
  Platform::SceneObject* screen = Platform::Instantiate("screen");
  ASSERT_NE(screen, nullptr);
  engine.Tick(1.0 / 60);
  auto label = [&](const char* name) { return screen->transform().Find(name)->gameObject().GetComponent<Platform::UI::Text>()->text; };
  EXPECT_EQ(label("Found"), "TAP");
  EXPECT_EQ(label("Empty"), "designed");
  EXPECT_EQ(label("Missing"), "designed");
}

// The shipped files: every language has every key the interface and the consent window use,
// and the two consent texts carry exactly one placeholder each.
TEST(ShippedLocalization, EveryLanguageHasEveryKey) {
  const std::vector<std::string> keys = {
      LocalizationKeys::LEVEL, LocalizationKeys::TAP_AND_HOLD, LocalizationKeys::TAP,
      LocalizationKeys::BEST_SCORE_FORMAT, LocalizationKeys::LEVEL_PASSED_FORMAT,
      LocalizationKeys::LEVEL_PERCENT_FORMAT, LocalizationKeys::REWARD_TEXT_FORMAT,
      LocalizationKeys::GDPR_TITLE_FORMAT, LocalizationKeys::GDPR_UPPER_TEXT_FORMAT,
      // labels of the consent window and the loading overlay
      "gdpr_accept", "gdpr_privacy_policy", "gdpr_ok", "loading"};
  // Number of {0} marks a text must hold. A key not listed here must hold none, so a stray mark in
  // "loading" fails the test.
  const std::map<std::string, int> placeholders = {{"gdpr_title_text", 1}, {"gdpr_upper_text", 1},
                                                   {"best", 1}, {"percent_completed", 1}, {"reward_text_format", 1}};
  for (const char* language : {"english", "german", "french", "spanish", "russian"}) {
    SCOPED_TRACE(language);
    std::ifstream in(fs::path(YEWFIELD_ASSETS_DIR) / "resources" / "texts" / ("localization_" + std::string(language) + ".json"));
    ASSERT_TRUE(in) << "missing file";
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object, so
    // the next check reports it under the language's trace.
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(file.is_object());
    for (const std::string& key : keys) {
      // contains comes first because operator[] on a non-const object would insert a null for an
      // absent key.
      ASSERT_TRUE(file.contains(key) && file[key].is_string()) << key;
      std::string text = file[key];
      EXPECT_FALSE(text.empty()) << key;
      int count = 0;
      for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + 1)) ++count;
      auto it = placeholders.find(key);
      EXPECT_EQ(count, it == placeholders.end() ? 0 : it->second) << key;
    }
  }
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services

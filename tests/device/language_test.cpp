#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/null/null_services.h"

namespace Platform {
namespace {

TEST(SystemLanguage, LocalesMapToTheLanguageTheLocalizationNames) {
  struct Row {
    const char* locale;
    std::optional<SystemLanguage> language;
  };
  // The rows mix both separators, letter case, and codesets or modifiers that must be ignored. In
  // these rows a region or script changes the answer only for Chinese: zh alone stays general,
  // while zh_CN and zh-Hans-HK are Simplified. No value, rather than English, marks an unknown
  // locale, so a caller can go on to the next one.
  const Row rows[] = {
      {"en_US", SystemLanguage::English},
      {"en_GB.UTF-8", SystemLanguage::English},
      {"ru", SystemLanguage::Russian},
      {"ru_RU.KOI8-R", SystemLanguage::Russian},
      {"de-AT", SystemLanguage::German},
      {"pt-BR", SystemLanguage::Portuguese},
      {"PT_pt", SystemLanguage::Portuguese},
      {"zh", SystemLanguage::Chinese},
      {"zh_CN", SystemLanguage::ChineseSimplified},
      {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"sr@latin", SystemLanguage::SerboCroatian},
      {"hr_HR", SystemLanguage::SerboCroatian},
      {"nb_NO", SystemLanguage::Norwegian},
      {"iw_IL", SystemLanguage::Hebrew},
      {"uk_UA", SystemLanguage::Ukrainian},
      {"C", std::nullopt},
      {"POSIX", std::nullopt},
      {"", std::nullopt},
      {"tlh", std::nullopt},
      {"e", std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(LanguageFromLocale(r.locale), r.language) << r.locale;
}

TEST(SystemLanguage, TheFirstKnownLocaleWinsAndNoneKnownMeansEnglish) {
  // C and tlh_XX map to nothing, so de_DE decides and fr_FR no longer matters.
  EXPECT_EQ(ResolveLanguage({"C", "tlh_XX", "de_DE", "fr_FR"}), SystemLanguage::German);
  EXPECT_EQ(ResolveLanguage({"tlh"}), SystemLanguage::English);
  EXPECT_EQ(ResolveLanguage({}), SystemLanguage::English);
}

TEST(SystemLanguage, EveryValueHasANameThatNamesItBackInAnyCase) {
  // Relies on the values running without gaps from 0 to Unknown, 42, which makes 43 names. A value
  // added after Unknown would not be visited.
  for (int v = 0; v <= static_cast<int>(SystemLanguage::Unknown); ++v) {
    auto language = static_cast<SystemLanguage>(v);
    std::string name = SystemLanguageName(language);
    std::string lower = name;
    // The cast matters because tolower is undefined for a negative char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(LanguageFromName(name), language) << name;
    EXPECT_EQ(LanguageFromName(lower), language) << lower;
  }
  EXPECT_STREQ(SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
  // Pins the numbers themselves, so inserting a language ahead of either one fails here.
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // A null value means the variable is to be unset for the test. List each name once: the old
  // values go back in list order, so a repeated name would end with the value the test had set.
  ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (auto& [name, value] : values) {
      const char* old = std::getenv(name);
      // Copied into a string because setenv may invalidate the pointer that getenv returned. No
      // value records that the variable was unset, which differs from being set to an empty text.
      _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      if (value) ::setenv(name, value, 1);
      else ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (auto& [name, value] : _saved) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(SystemLanguage, EnvironmentFollowsPosixPrecedenceAndLanguageListExceptInC) {
  {
    // With LC_ALL unset, LC_MESSAGES decides and LANG is not consulted. LANGUAGE is split at its
    // colon and goes in front, which gives uk, de, ru_RU.UTF-8.
    ScopedEnv env{{"LC_ALL", nullptr}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", "uk:de"}};
    EXPECT_EQ(EnvironmentLocales(), (std::vector<std::string>{"uk", "de", "ru_RU.UTF-8"}));
  }
  {
    // LC_ALL hides both LC_MESSAGES and LANG, and an unset LANGUAGE adds nothing.
    ScopedEnv env{{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "en_US"}, {"LANGUAGE", nullptr}};
    EXPECT_EQ(EnvironmentLocales(), (std::vector<std::string>{"fr_FR"}));
  }
  {
    ScopedEnv env{{"LC_ALL", "C"}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}, {"LANGUAGE", "de"}};
    EXPECT_EQ(EnvironmentLocales(), (std::vector<std::string>{"C"})) << "the C locale ignores LANGUAGE";
  }
}

class DeviceLanguageTest : public ::testing::Test {
 protected:
  // Has to come before the platform, whose initializer takes it.
  Engine engine;
  std::shared_ptr<NullDevicePlatform> platform = std::make_shared<NullDevicePlatform>(engine);
  void SetUp() override {
    platform->locales = {"ru_RU"};
    engine.System<DeviceSystem>().SetPlatform(platform);
  }
};

TEST_F(DeviceLanguageTest, DeviceLanguageComesFromThePlatformUnlessOverridden) {
  EXPECT_EQ(Device::Language(), "Russian");
  EXPECT_TRUE(Device::SetLanguageOverride("german"));
  EXPECT_EQ(Device::Language(), "German");
  // An override may be a locale as well as a language name, and the name above was accepted in
  // lower case.
  EXPECT_TRUE(Device::SetLanguageOverride("pt_BR"));
  EXPECT_EQ(Device::LanguageId(), SystemLanguage::Portuguese);
  // An empty override is accepted and gives the choice back to the platform.
  EXPECT_TRUE(Device::SetLanguageOverride(""));
  EXPECT_EQ(Device::Language(), "Russian");

  LogCapture log;
  EXPECT_FALSE(Device::SetLanguageOverride("Klingon"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"Klingon\""), 1);
  EXPECT_EQ(Device::Language(), "Russian") << "an unknown override leaves the device's language";
}

TEST_F(DeviceLanguageTest, UnknownDeviceLocaleMeansEnglish) {
  platform->locales = {"tlh_QO"};
  engine.System<DeviceSystem>().SetPlatform(platform);  // a new platform is asked again
  EXPECT_EQ(Device::Language(), "English");
}

TEST(TargetFrameRate, DefaultsToVsyncAndNonPositiveRatesMeanNoCap) {
  Engine engine;
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  // Called while the rate is 60, so a call that was merely ignored would leave 60 and fail.
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), -1);
}

}  // namespace
}  // namespace Platform

/*
 * Reads the settings asset and decides what the services run on when it is damaged or its cohort
 * list is wrong. Load discards the whole asset on a read failure or a field error, but repairs or
 * tolerates a bad cohort list while keeping the other fields. One cohort check, CohortErrorsAt,
 * serves the loader, CheckingSettings and the data check, so all three apply the same rules. The
 * field names registered with the record are also the ones used in problem pointers and in the
 * list of secret fields, so they have to change together.
 */
#include "services/brightwick_settings.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "platform/log.h"
#include "platform/resources/assets.h"
#include "platform/resources/resources.h"

namespace Brightwick::AppSDK::Services {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// Matches the word anywhere in the name and in any case: "Control", "my_CONTROL" and "control2"
// all count.
bool NamesControl(const CohortData& cohort) { return Lower(cohort.CohortName).find("control") != std::string::npos; }

// Keeps the place apart from the text: the data check needs both, while the log lines use the text
// alone.
struct CohortError {
  std::string pointer;  // inside the settings asset: the list, or the cohort's name
  std::string text;
};

// The errors of the cohort check, in the order they are reported.
std::vector<CohortError> CohortErrorsAt(const std::vector<CohortData>& cohorts) {
  std::vector<CohortError> errors;
  // Returns at once, because the next check reads front(), which an empty list does not have.
  if (cohorts.empty()) {
    errors.push_back({"/Cohorts", "[CRITICAL_ERROR] Cohort must be setup at least 1 element"});
    return errors;
  }
  if (!NamesControl(cohorts.front()))
    errors.push_back({"/Cohorts/0/CohortName", "[CRITICAL_ERROR] Cohort[0] must be contains 'Control'"});
  // Finding no control name at all is not reported here; the check of the first cohort has already
  // done so. The names "A" and "Control" give just that one error.
  if (std::count_if(cohorts.begin(), cohorts.end(), NamesControl) > 1)
    errors.push_back({"/Cohorts", "[CRITICAL_ERROR] 'Control' must be only one"});
  // Each cohort is compared with the full list, itself included, so a unique name counts 1. Names
  // compare exactly here: "Control", "B", "B" gives two errors, at positions 1 and 2, each saying
  // "B contains duplicates 2". "Control" and "control" are not duplicates, though they do break
  // the single-control rule.
  for (size_t i = 0; i < cohorts.size(); ++i) {
    auto same = std::count_if(cohorts.begin(), cohorts.end(),
                              [&](const CohortData& other) { return other.CohortName == cohorts[i].CohortName; });
    if (same > 1)
      errors.push_back({"/Cohorts/" + std::to_string(i) + "/CohortName",
                        fmt::format("[CRITICAL_ERROR] {0} contains duplicates {1}", cohorts[i].CohortName, same)});
  }
  return errors;
}

// What runs when the settings asset cannot be used: a new asset's settings (consent off and
// every outside service off, so nothing starts) with one control cohort on the game's own
// configuration assets.
std::shared_ptr<const BrightwickSettings> FallbackSettings() {
  // The field defaults in the header do most of the work, so a new service switch must default to
  // off there for this fallback to start nothing.
  auto settings = std::make_shared<BrightwickSettings>();
  CohortData control;
  // The name has to contain "control" for the fallback list to pass the cohort check itself.
  control.CohortName = "Control";
  control.CohortIndex = 0;
  // decltype takes the preset's type from CohortData, so these lines follow if the field type
  // changes; the strings are resource paths.
  control.MainPreset = decltype(control.MainPreset)("config/common_game_config");
  control.SpecificPreset = decltype(control.SpecificPreset)("config/specific_configuration_profile");
  control.LevelsPreset = decltype(control.LevelsPreset)("config/levels_preset");
  settings->Cohorts.push_back(std::move(control));
  return settings;
}

// Fields holding a key or an id of an outside service: their values never reach the log.
constexpr const char* kSecretFields[] = {"IosAppId",          "AppsFlyerDevKey",      "IronSourceAndroidAppId",
                                         "IronSourceIosAppId", "Dev2DevIosKey",        "Deo3AchAqoBerijw",
                                         "Dev2DevAndroidKey",  "Dev2DevAndroidSecret", "AdMobIdAndroid",
                                         "AdMobIdIos",         "AdjustAppToken",       "TenjinApiKey"};

// A problem at a key field, told without the value the reader quoted.
void HideSecretValue(Platform::DataProblem& problem) {
  // Compares the whole pointer, so it covers only fields at the top level of the asset. A new key
  // or id field must be added to kSecretFields, spelled as in the record, or a problem at it is
  // logged with the reader's own message.
  for (const char* field : kSecretFields)
    if (problem.pointer == std::string("/") + field)
      problem.message = fmt::format("BrightwickSettings field \"{0}\": expected a string; the value is not shown "
                                    "(it is a key or an id)",
                                    field);
}

}  // namespace

// The strings are the names looked up in the asset; renaming one means changing the existing
// assets too.
YEWFIELD_RECORD(CohortData) {
  record.Field("CohortName", &CohortData::CohortName)
      .Field("CohortIndex", &CohortData::CohortIndex)
      .Field("MainPreset", &CohortData::MainPreset)
      .Field("SpecificPreset", &CohortData::SpecificPreset)
      .Field("LevelsPreset", &CohortData::LevelsPreset);
}

YEWFIELD_RECORD(BrightwickSettings) {
  using S = BrightwickSettings;
  // Cohort problems point at "/Cohorts" and "/Cohorts/<i>/CohortName", which rely on the names
  // registered here and in the CohortData record.
  record.Field("ProjectName", &S::ProjectName)
      .Field("CompanyName", &S::CompanyName)
      .Field("PrivacyURL", &S::PrivacyURL)
      .Field("LogsIsEnabled", &S::LogsIsEnabled)
      .Field("GdprEnabled", &S::GdprEnabled)
      .Field("IosAppId", &S::IosAppId)
      .Field("IosBitcodeEnabled", &S::IosBitcodeEnabled)
      .Field("OverrideTargetFrameRateIos", &S::OverrideTargetFrameRateIos)
      .Field("TargetFrameRateIos", &S::TargetFrameRateIos)
      .Field("OverrideTargetFrameRateAndroid", &S::OverrideTargetFrameRateAndroid)
      .Field("TargetFrameRateAndroid", &S::TargetFrameRateAndroid)
      .Field("PreloaderSceneEnabled", &S::PreloaderSceneEnabled)
      .Field("PreloaderScenePath", &S::PreloaderScenePath)
      .Field("MainScenePath", &S::MainScenePath)
      .Field("PercentPerCohort", &S::PercentPerCohort)
      .Field("Cohorts", &S::Cohorts)
      .Field("FacebookInitOnAwake", &S::FacebookInitOnAwake)
      .Field("AppsFlyerInitOnAwake", &S::AppsFlyerInitOnAwake)
      .Field("AppsFlyerDevKey", &S::AppsFlyerDevKey)
      .Field("IronSourceInitOnAwake", &S::IronSourceInitOnAwake)
      .Field("IronSourceAndroidAppId", &S::IronSourceAndroidAppId)
      .Field("IronSourceIosAppId", &S::IronSourceIosAppId)
      .Field("IronSourceIsDebug", &S::IronSourceIsDebug)
      .Field("IronSourceSKAdNetworkItems", &S::IronSourceSKAdNetworkItems)
      .Field("Dev2DevEnabled", &S::Dev2DevEnabled)
      .Field("Dev2DevDebugLogEnabled", &S::Dev2DevDebugLogEnabled)
      .Field("Dev2DevIosKey", &S::Dev2DevIosKey)
      .Field("Deo3AchAqoBerijw", &S::Dev2DevIosSecret)
      .Field("Dev2DevAndroidKey", &S::Dev2DevAndroidKey)
      .Field("Dev2DevAndroidSecret", &S::Dev2DevAndroidSecret)
      .Field("GameAnalyticsInitOnStart", &S::GameAnalyticsInitOnStart)
      .Field("GameAnalyticsABTestingEnabled", &S::GameAnalyticsABTestingEnabled)
      .Field("AdMobIdAndroid", &S::AdMobIdAndroid)
      .Field("AdMobIdIos", &S::AdMobIdIos)
      .Field("BannerRetryFrequency", &S::BannerRetryFrequency)
      .Field("InterstitialRetryFrequency", &S::InterstitialRetryFrequency)
      .Field("FakeEditorAdsEnabled", &S::FakeEditorAdsEnabled)
      .Field("AdjustInitOnAwake", &S::AdjustInitOnAwake)
      .Field("AdjustAppToken", &S::AdjustAppToken)
      .Field("TenjinInitOnAwake", &S::TenjinInitOnAwake)
      .Field("TenjinApiKey", &S::TenjinApiKey)
      .Field("Ios14Compatible", &S::Ios14Compatible)
      .Field("RemoteConfigTimeoutSeconds", &S::RemoteConfigTimeoutSeconds)
      // The data check runs the designers' cohort check; loading reports it itself.
      .Check([](const S& settings, Platform::DataFieldContext& ctx) {
        std::vector<CohortError> errors = CohortErrorsAt(settings.Cohorts);
        if (errors.empty()) return;
        std::string file = ctx.file;
        // The deferred check captures copies of the errors and the file name, because settings and
        // ctx are references that may be gone when it runs.
        ctx.CheckLater([errors, file] {
          std::vector<Platform::DataProblem> problems;
          for (const CohortError& e : errors) problems.push_back({file, e.pointer, "cohort list: " + e.text, false});
          return problems;
        });
      });
}


// Drops the pointers and keeps the order, so the lines match what CheckingSettings logs.
std::vector<std::string> BrightwickSettings::CohortErrors() const {
  std::vector<std::string> lines;
  for (const CohortError& e : CohortErrorsAt(Cohorts)) lines.push_back(e.text);
  return lines;
}

// Logs on each call, a clean list included; callers that only need the result can use
// CohortErrors.
bool BrightwickSettings::CheckingSettings() const {
  std::vector<std::string> errors = CohortErrors();
  for (const std::string& error : errors) Platform::Log::Error(error);
  if (!errors.empty())
    Platform::Log::Warning(fmt::format("Checking done! Errors: {0}", errors.size()));
  else
    Platform::Log::Info("Checking done! Errors not found");
  return errors.empty();
}

std::shared_ptr<const BrightwickSettings> BrightwickSettings::Load(std::string_view path) {
  // Used only to name the asset in messages; the read below takes the resource path.
  std::string file = Platform::Resources::FileFor(path, ".json");
  auto settings = std::make_shared<BrightwickSettings>();
  std::vector<Platform::DataProblem> problems;
  bool read = Platform::Assets::Read(path, *settings, problems);
  // Every field decides what may start and with which consent, so a settings asset with a
  // broken field runs as a whole on the fallback rather than with that one field defaulted.
  const Platform::DataProblem* error = nullptr;
  // Must run before the loop below, which logs warnings and picks the error to print; after it, a
  // quoted key could already be in the log.
  for (Platform::DataProblem& p : problems) HideSecretValue(p);
  for (const Platform::DataProblem& p : problems) {
    // Keeps the first real error, the only one that gets logged, while warnings are logged as they
    // come and do not reject the asset. The pointer stays valid because problems is not changed
    // after this.
    if (!p.warning && !error) error = &p;
    if (p.warning) p.Log();
  }
  if (!read || error) {
    std::string what = error ? error->ToString() : file + ": cannot be read";  // a read failure always has its problem
    Platform::Log::Error(what + "; the services run on the settings of a new asset (no outside service starts) "
                                "with the one cohort \"Control\"");
    return FallbackSettings();
  }
  std::vector<std::string> errors = settings->CohortErrors();
  if (!errors.empty()) {
    std::string list;
    // Joins the lines with "; " between them, so several cohort errors become one log entry.
    for (const std::string& e : errors) list += (list.empty() ? "" : "; ") + e;
    if (settings->Cohorts.empty()) {
      Platform::Log::Error(file + " at /Cohorts: the cohort list fails the settings check (" + list +
                           "); the services run with the one cohort \"Control\" on the game's own configuration");
      // Replaces only the list; service switches, keys and consent stay as read. The copy is
      // needed because the fallback object is const and goes away after this statement.
      settings->Cohorts = FallbackSettings()->Cohorts;
    } else {
      // The list is kept unchanged, duplicates included. With "A" and "B", neither named control,
      // both remain and "A" takes the control role by being first.
      Platform::Log::Error(file + " at /Cohorts: the cohort list fails the settings check (" + list +
                           "); the first cohort, \"" + settings->Cohorts.front().CohortName +
                           "\", serves as the control cohort");
    }
  }
  // Reached with a list that is never empty, which is what the cohort manager requires.
  return settings;
}

}  // namespace Brightwick::AppSDK::Services

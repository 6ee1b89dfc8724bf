/*
 * Picks the cohort in force in a fixed order: the name in the player's store, then the name from
 * the remote configuration, then the first cohort of the settings. The choice lands in two places
 * that can differ: ActiveCohort holds a cohort from the settings list, while _runningCohort holds
 * the name as stored or received, even if no cohort carries it. For a remote name to be seen,
 * GameAnalytics must have been started before the cohorts are initialized.
 */
#include "services/brightwick_ab_test_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/sdk_logger.h"
#include "platform/log.h"
#include "platform/store/player_prefs.h"
#include "services/analytics/game_analytics_sdk_service.h"

namespace Brightwick::AppSDK::Services {

using Casual::SDK::SdkLogger;
using Platform::PlayerPrefs;

std::string BrightwickAbTestManager::InitializeCohorts_RemoteGenerating(const std::vector<CohortData>& settingsCohorts) {
  if (settingsCohorts.empty()) {
    // The settings loader never hands over an empty list; without a first cohort there is
    // nothing to run, so say so instead of reading past the end.
    Platform::Log::Error("[CRITICAL_ERROR] Cohort must be setup at least 1 element");
    // Clears the result of an earlier call, so ActiveCohort is a default cohort and the returned
    // name is empty.
    ActiveCohort = CohortData{};
    _runningCohort.clear();
    return _runningCohort;
  }
  _cohorts = settingsCohorts;
  // _cohortsNames runs parallel to _cohorts: a position found in one is used as the index into the
  // other, so both must be rebuilt together.
  _cohortsNames.clear();
  for (const CohortData& cohort : _cohorts) _cohortsNames.push_back(cohort.CohortName);
  // The first cohort is put in force before any lookup, so the branches below that find no match
  // only have to log.
  _runningCohort = _cohorts.front().CohortName;
  ActiveCohort = _cohorts.front();

  // Gives the first match or end(). With the names "Control" and "B", looking up "B" gives offset
  // 1, hence _cohorts[1].
  auto find = [](const std::string& name) { return std::find(_cohortsNames.begin(), _cohortsNames.end(), name); };
  const std::string& first = _cohorts.front().CohortName;

  // A stored name ends the search even when it matches no cohort: the remote configuration is not
  // asked and the stored name is not overwritten.
  if (PlayerPrefs::HasKey(COHORT_KEY)) {
    _runningCohort = PlayerPrefs::GetString(COHORT_KEY);
    SdkLogger::Info("In save cohort -> " + _runningCohort);
    auto it = find(_runningCohort);
    if (it != _cohortsNames.end()) {
      ActiveCohort = _cohorts[it - _cohortsNames.begin()];
      SdkLogger::Info("Player already in cohort -> " + ActiveCohort.CohortName);
    } else {
      SdkLogger::Warning("Saved cohort not contains in settings. Run default cohort-> " + first + " without saving");
    }
  } else {
    SdkLogger::Info("Cohort not setup. Try get cohort for player");
    // The placeholder is passed as the default, so getting it back means no remote value arrived,
    // which includes the SDK not having been started yet.
    std::string remote = GameAnalytics::GameAnalyticsSDKService::GetRemoteConfigsValueAsString(COHORT_KEY, UNDEFINED_REMOTE_COHORT);
    if (remote == UNDEFINED_REMOTE_COHORT) {
      SdkLogger::Warning("Cohort not received from GA. Run default cohort-> " + first + " without saving");
    } else {
      SdkLogger::Info("Received cohort from GA " + remote);
      // Set before the lookup, so an unknown name is still returned. With the cohorts "Control"
      // and "B", a remote "C" returns "C" while ActiveCohort stays "Control" and nothing is
      // stored.
      _runningCohort = remote;
      auto it = find(remote);
      if (it != _cohortsNames.end()) {
        ActiveCohort = _cohorts[it - _cohortsNames.begin()];
        // Saving comes only after a match, since a stored name is preferred on later launches. A
        // failed save leaves the cohort in force for this launch.
        if (PlayerPrefs::SetString(COHORT_KEY, remote))
          SdkLogger::Info("Cohort was received from GA and saved. Run cohort-> " + remote);
        else  // the store has logged why; the next launch asks again
          SdkLogger::Warning("Cohort was received from GA but could not be saved. Run cohort-> " + remote);
      } else {
        SdkLogger::Warning("Received cohort not contains in settings. Run default cohort-> " + first + " without saving");
      }
    }
  }
  Platform::Log::Info(fmt::format("Active Cohort -> {0} - {1}", ActiveCohort.CohortIndex, ActiveCohort.CohortName));
  return _runningCohort;
}

// Tells only that a name is stored, not that it matches a cohort of the settings.
bool BrightwickAbTestManager::PlayerInCohort() { return PlayerPrefs::HasKey(COHORT_KEY); }

std::string BrightwickAbTestManager::GetActiveCohortName() { return ActiveCohort.CohortName; }

// The number set in the cohort's own data, which need not equal its position in the list.
int BrightwickAbTestManager::GetActiveCohortIndex() { return ActiveCohort.CohortIndex; }

void BrightwickAbTestManager::ResetState() {
  // Resets memory only. A name in the player's store survives and is picked up by the next
  // initialization.
  ActiveCohort = CohortData{};
  _cohorts.clear();
  _cohortsNames.clear();
  _runningCohort.clear();
}

}  // namespace Brightwick::AppSDK::Services

#pragma once
// BrightwickAbTestManager: decides once per launch which A/B cohort the player plays. The
// cohort's name comes from the analytics service's remote configuration under "cohort" the
// first time one is available; a name that matches a cohort of the settings is then kept in
// the player's store under "cohort" and reused on every later launch without asking again.
// Until a valid name arrives the player plays the first cohort of the settings (the control
// cohort) and nothing is stored. Names compare exactly, case-sensitive. A static class.

#include <string>
#include <vector>

#include "services/cohort_data.h"

namespace Brightwick::AppSDK::Services {

class BrightwickAbTestManager {
 public:
  BrightwickAbTestManager() = delete;

  static constexpr const char* COHORT_KEY = "cohort";  // store key and remote-configuration key
  static constexpr int CONTROL_COHORT_INDEX = 0;
  static constexpr const char* UNDEFINED_REMOTE_COHORT = "undefined_remote_cohort";

  static inline CohortData ActiveCohort;  // the cohort in force

  // Assigns ActiveCohort from the store or the remote configuration and returns the name that
  // was stored or received (even when no cohort matches it), else the first cohort's name. The
  // list must not be empty (the settings loader guarantees it).
  static std::string InitializeCohorts_RemoteGenerating(const std::vector<CohortData>& settingsCohorts);
  // The store holds a cohort name.
  static bool PlayerInCohort();
  static std::string GetActiveCohortName();
  static int GetActiveCohortIndex();

  // Back to the state of a fresh launch (tests).
  static void ResetState();

 private:
  static inline std::vector<CohortData> _cohorts;
  static inline std::vector<std::string> _cohortsNames;
  static inline std::string _runningCohort;
};

}  // namespace Brightwick::AppSDK::Services

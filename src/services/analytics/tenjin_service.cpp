#include "services/analytics/tenjin_service.h"

#include <fmt/format.h>

#include "core/sdk_logger.h"
#include "services/brightwick_ab_test_manager.h"

namespace Brightwick::AppSDK::Services {

void TenjinService::InitializeService(const std::string&) {
  Casual::SDK::SdkLogger::Info("TenjinService start initialize");
  // A cohort is active once the cohort manager has assigned one this launch.
  bool cohortActive = !BrightwickAbTestManager::ActiveCohort.CohortName.empty();
  if (BrightwickAbTestManager::PlayerInCohort() && cohortActive && BrightwickAbTestManager::GetActiveCohortIndex() >= 0) {
    int index = BrightwickAbTestManager::GetActiveCohortIndex();
    Casual::SDK::SdkLogger::Info(fmt::format("AB test subversion: {0} , Player cohort: {1}", index, index));
  }
  _isInitialized = true;
}

}  // namespace Brightwick::AppSDK::Services

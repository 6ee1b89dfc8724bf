#pragma once
// RemoteConfiguration: the remote configuration of the analytics service, played from a file.
// The program hands it the file of its --cohort-remote option: a JSON object of key to value
// ({"cohort": "RichRewards"}). No file: there is no remote configuration and none is ever
// delivered. A file that is missing, not JSON, not an object, or holds a value that is not a
// string, number or boolean gives one error naming the file (and the key), and there is no
// remote configuration either.
//
// The GameAnalytics stand-in delivers the values DeliveryDelaySeconds of unscaled time after
// it is started (RemoteConfigurationSettings, config/services/remote_configuration).

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/resources/record_reader.h"

namespace Platform::Sdk {

struct RemoteConfigurationSettings {
  static constexpr const char* kSettingsPath = "config/services/remote_configuration";
  float DeliveryDelaySeconds = 1.0f;  // unscaled seconds from the SDK's start to the delivery
};
YEWFIELD_RECORD(RemoteConfigurationSettings);

class RemoteConfiguration {
 public:
  RemoteConfiguration() = delete;

  // Reads the file; an empty path means no remote configuration. False (and one error) when
  // the file could not be used.
  static bool LoadFile(const std::filesystem::path& file);
  // Sets the values directly (tests, tools).
  static void Set(std::map<std::string, std::string> values);
  // No remote configuration.
  static void Clear();
  // The values to deliver, or none when there is no remote configuration.
  static const std::optional<std::map<std::string, std::string>>& Values();
  // The delivery delay from the settings asset (its default when the asset is absent).
  static float DeliveryDelaySeconds();
};

}  // namespace Platform::Sdk

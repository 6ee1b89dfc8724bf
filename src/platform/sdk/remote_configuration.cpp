/*
 * Holds one optional key-to-text map for the whole process. LoadFile fills it from JSON, Set and
 * Clear replace or drop it directly, and Values hands out a reference to it. The delivery delay is
 * separate: it is read from a settings asset on every call.
 */
#include "platform/sdk/remote_configuration.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/resources/assets.h"

namespace Platform::Sdk {

YEWFIELD_RECORD(RemoteConfigurationSettings) {
  record.Field("DeliveryDelaySeconds", &RemoteConfigurationSettings::DeliveryDelaySeconds);
}

namespace {

// An empty optional means no remote configuration, while a present but empty map, as from the file
// {}, is a configuration without keys.
std::optional<std::map<std::string, std::string>>& Stored() {
  static std::optional<std::map<std::string, std::string>> values;
  return values;
}

}  // namespace

bool RemoteConfiguration::LoadFile(const std::filesystem::path& file) {
  // Dropping the old values first means that every failing return below leaves no configuration,
  // not the previous one.
  Stored().reset();
  if (file.empty()) return true;
  const std::string fallback = "; the game runs without a remote configuration";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("remote configuration " + file.string() + ": the file cannot be read" + fallback);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) {
    Log::Error("remote configuration " + file.string() + ": not JSON" + fallback);
    return false;
  }
  if (!json.is_object()) {
    Log::Error("remote configuration " + file.string() + ": expected a JSON object of key to value, got " +
               JsonTypeName(json) + fallback);
    return false;
  }
  std::map<std::string, std::string> values;
  for (auto& [key, value] : json.items()) {
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_number() || value.is_boolean()) {
      // Numbers and booleans are kept as their JSON text: 7 becomes "7" and true becomes "true".
      values[key] = value.dump();
    } else {
      Log::Error("remote configuration " + file.string() + " at /" + key + ": expected a string, number or boolean, got " +
                 JsonTypeName(value) + fallback);
      // One bad value rejects the whole file. The pairs gathered so far are in a local map and are
      // lost with it, so a partial configuration is never stored.
      return false;
    }
  }
  Stored() = std::move(values);
  return true;
}

void RemoteConfiguration::Set(std::map<std::string, std::string> values) { Stored() = std::move(values); }

void RemoteConfiguration::Clear() { Stored().reset(); }

const std::optional<std::map<std::string, std::string>>& RemoteConfiguration::Values() { return Stored(); }

float RemoteConfiguration::DeliveryDelaySeconds() {
  RemoteConfigurationSettings settings;
  std::vector<DataProblem> problems;
  // An absent asset gives the default quietly; a damaged one is reported and gives the default.
  bool read = Assets::Read(RemoteConfigurationSettings::kSettingsPath, settings, problems);
  for (const DataProblem& p : problems)
    if (read || p.message.find("no such file") == std::string::npos) p.Log();
  return read ? settings.DeliveryDelaySeconds : RemoteConfigurationSettings{}.DeliveryDelaySeconds;
}

}  // namespace Platform::Sdk

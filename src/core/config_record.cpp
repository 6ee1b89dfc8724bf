/*
 * Turns a failure to open or parse a record file into the one exception type that the reading
 * templates throw, and builds its text.
 */
#include "core/config_record.h"

#include <fstream>

#include "platform/log.h"

namespace Brightwick::Casual::SDK {

namespace {
std::string Describe(const std::string& file, const std::string& pointer, const std::string& field,
                     const std::string& problem) {
  std::string text = file + ": ";
  // Problems with the whole document have an empty field, so their text is just file and problem,
  // without a pointer.
  if (!field.empty()) text += pointer + " (field " + field + "): ";
  return text + problem;
}
}  // namespace

// The base class is initialised before the members, so Describe reads the strings before they are
// moved from.
ConfigReadError::ConfigReadError(std::string file, std::string pointer, std::string field, std::string problem)
    : std::runtime_error(Describe(file, pointer, field, problem)),
      _file(std::move(file)),
      _pointer(std::move(pointer)),
      _field(std::move(field)),
      _problem(std::move(problem)) {}

namespace detail {

nlohmann::json ReadConfigJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ConfigReadError(path.string(), "", "", "cannot open the file");
  try {
    // Parse errors are rethrown as ConfigReadError because LoadConfigRecordFile catches only that
    // type.
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw ConfigReadError(path.string(), "", "", std::string("invalid JSON: ") + e.what());
  }
}

void LogConfigReadError(const ConfigReadError& error) { Platform::Log::Error(error.what()); }

}  // namespace detail
}  // namespace Brightwick::Casual::SDK

#pragma once
// `yewfield check-data [DIR]`: every check of the designer data in one pass.
//   - every JSON file under resources/: templates (and scenes) through the resources
//     package's Validate; data files (animators/, texts/, and files whose root holds no
//     template key, such as assets) are only parsed here, their readers check them where
//     they are named;
//   - config/layers.json through Layers::Check;
//   - the configuration assets of config/ through their record readers, and what they name:
//     level templates, effect templates and sound clips. A named file that does not exist
//     yet is a warning; a malformed name or a broken file is an error.
// Problems are printed one per line, `file: pointer: what is wrong` (the pointer left out
// for a file as a whole), warnings marked "warning:". Errors make the exit code 1.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/resources/data_problem.h"

namespace Yewfield::App {

struct DataCheckReport {
  std::vector<Platform::DataProblem> problems;  // errors and warnings, in check order
  int templates = 0;    // templates and scenes validated
  int dataFiles = 0;    // other JSON files under resources/, parsed
  int configFiles = 0;  // files under config/ checked
  int errors() const;
  int warnings() const;
};

// Checks the data folder. The resources root is set to it for the check and restored after.
DataCheckReport CheckData(const std::filesystem::path& dataDir);
// One problem as check-data prints it.
std::string FormatProblem(const Platform::DataProblem& problem);
// Runs the check and prints the problems and a summary; the exit code.
int RunCheckData(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace Yewfield::App

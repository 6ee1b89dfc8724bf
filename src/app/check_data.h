#pragma once
// `yewfield check-data [DIR]`: every check of the designer data in one pass, found by
// walking the data folder (no list of file names):
//   - every JSON file under resources/, by what the file says it is: a file with a "$type"
//     key is a record of that registered type, read by its record reader as a data check
//     reads it (unknown keys are errors; the templates, assets and clips it names are looked
//     at: one that does not exist yet is a warning); scenes and files whose root holds a
//     template key are templates, validated; files under animators/ and texts/ are only
//     parsed (their readers check them where they are named); any other file is a warning;
//   - config/layers.json through Layers::Check; any other file in config/ is a warning.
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
  int records = 0;      // record files under resources/ read by their record readers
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

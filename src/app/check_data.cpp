/*
 * Walks the data folder, sorts each JSON file by kind and gathers what is wrong with it into one
 * report. CheckData points Resources at the folder, runs a Checker over resources/ and then
 * config/, and drops duplicates; RunCheckData prints the result and turns it into an exit code.
 * Problems are collected rather than stopping the run, so one bad file does not hide the next. The
 * checks depend on the resources root and a live engine, so both are set up before the Checker
 * starts.
 */
#include "app/check_data.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <ostream>
#include <set>

#include "platform/engine.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/layers.h"
#include "platform/resources/record_reader.h"
#include "platform/resources/resources.h"

namespace Yewfield::App {

namespace {

namespace fs = std::filesystem;
using Platform::DataProblem;
using Platform::RecordTypes;
using Platform::Resources;

// Folders under resources/ that hold data read by their own readers, never templates.
const char* const kDataFolders[] = {"animators/", "texts/"};
// Keys of the template grammar (docs/templates.md).
const char* const kTemplateKeys[] = {"name",       "tag",      "layer",    "active",   "transform",
                                     "components", "children", "template", "overrides"};

enum class ResourceKind { Template, Record, Data, Unknown };

// What a file under resources/ holds, from the file itself: a "$type" key makes it a record,
// a template key (or the scenes/ folder) a template; the data folders hold their own formats.
ResourceKind Classify(const std::string& path, const nlohmann::json& json) {
  // The folder decides before the content does, so a scene that carries a "$type" key is still
  // validated as a template.
  if (path.starts_with("scenes/")) return ResourceKind::Template;
  for (const char* folder : kDataFolders)
    if (path.starts_with(folder)) return ResourceKind::Data;
  if (!json.is_object()) return ResourceKind::Template;  // Validate says what is wrong with it
  // Tested before the template keys because a record may well have a field such as "name" or
  // "tag", which would otherwise make it a template.
  if (json.contains(Platform::kRecordTypeKey)) return ResourceKind::Record;
  for (const char* key : kTemplateKeys)
    if (json.contains(key)) return ResourceKind::Template;
  return ResourceKind::Unknown;
}

std::string KnownRecordTypes() {
  std::string list;
  for (const std::string& name : RecordTypes::Names()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

class Checker {
 public:
  Checker(const fs::path& dir, DataCheckReport& report) : _dir(dir), _report(report) {}

  void CheckResources() {
    std::error_code ec;
    // With the error_code form a folder that cannot be examined becomes a reported problem instead
    // of an exception. CheckData still goes on to the config folder after this return.
    if (!fs::is_directory(_dir / "resources", ec)) {
      Error("resources", "", "no resources folder in the data folder");
      return;
    }
    for (const std::string& path : Resources::ListJson()) {
      Platform::Loaded<nlohmann::json> json = Resources::TryLoadJson(path);
      if (!json) {
        // A file that does not load cannot be classified, so it is counted as a data file and the
        // totals still cover every listed path.
        Add(*json.problem);
        ++_report.dataFiles;
        continue;
      }
      // The checks take the resource path, while problems are reported under the file name with
      // its extension.
      std::string file = Resources::FileFor(path, ".json");
      switch (Classify(path, *json.value)) {
        case ResourceKind::Data:
          ++_report.dataFiles;
          break;
        case ResourceKind::Unknown:
          ++_report.dataFiles;
          Warning(file, "", std::string("neither a template nor a record: nothing checks it (a record file names its type in \"") +
                                Platform::kRecordTypeKey + "\")");
          break;
        case ResourceKind::Record:
          ++_report.records;
          CheckRecord(path, file, *json.value);
          break;
        case ResourceKind::Template:
          // Counted before the check runs, so a template whose validation throws is still in the
          // total.
          ++_report.templates;
          Guarded(file, [&] {
            for (DataProblem& p : Platform::Validate(path)) Add(std::move(p));
          });
          break;
      }
    }
  }

  // config/ holds the engine settings read at start (layers.json); nothing else is read there.
  void CheckConfigFolder() {
    ++_report.configFiles;
    for (DataProblem& p : Platform::Layers::Check()) Add(std::move(p));

    std::error_code ec;
    std::vector<std::string> others;
    // A missing or unreadable config folder sets ec and the loop does not run. Stepping with
    // increment(ec) instead of ++ keeps a failure midway from throwing. Subfolders are not
    // entered.
    for (auto it = fs::directory_iterator(_dir / "config", ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::string file = "config/" + it->path().filename().string();
      if (it->path().extension() == ".json" && file != Platform::Layers::kFile) others.push_back(file);
    }
    // Directory iteration has no fixed order, so the names are sorted to make the warnings come
    // out the same on each run.
    std::sort(others.begin(), others.end());
    for (const std::string& file : others)
      Warning(file, "", "no reader of the game reads this file (records live under resources/, with a \"$type\")");
  }

 private:
  void CheckRecord(const std::string& path, const std::string& file, const nlohmann::json& json) {
    // Indexing a const JSON object needs the key to exist. Classify returns Record only after
    // finding it, so this must not be called for other kinds.
    const nlohmann::json& type = json[Platform::kRecordTypeKey];
    std::string pointer = std::string("/") + Platform::kRecordTypeKey;
    if (!type.is_string()) {
      Error(file, pointer, "\"$type\": expected a record type name, got " + Platform::JsonTypeName(type));
      return;
    }
    const RecordTypes::Entry* entry = RecordTypes::Find(type.get<std::string>());
    if (!entry) {
      Error(file, pointer, "unknown record type \"" + type.get<std::string>() + "\" (record types: " + KnownRecordTypes() + ")");
      return;
    }
    Guarded(file, [&] {
      for (DataProblem& p : entry->check(path)) {
        // A problem that names its own file keeps it; one without a file is put down to the record
        // being checked.
        if (p.file.empty()) p.file = file;
        Add(std::move(p));
      }
    });
  }

  // A check that throws is one problem of its file, never the end of the whole check.
  template <class F>
  void Guarded(const std::string& file, F&& check) {
    try {
      check();
    } catch (const std::exception& e) {
      // The exception becomes an error without a pointer, as it concerns the file as a whole, and
      // the walk continues with the next file.
      Error(file, "", std::string("the check failed: ") + e.what());
    }
  }

  void Add(DataProblem problem) { _report.problems.push_back(std::move(problem)); }
  void Error(std::string file, std::string pointer, std::string message) {
    // The last field is the warning flag: false here makes the problem count towards the exit
    // code.
    Add({std::move(file), std::move(pointer), std::move(message), false});
  }
  void Warning(std::string file, std::string pointer, std::string message) {
    Add({std::move(file), std::move(pointer), std::move(message), true});
  }

  // Both members refer to the caller's objects, so a Checker must not outlive them. CheckData
  // keeps the two alive until it is done.
  const fs::path& _dir;
  DataCheckReport& _report;
};

}  // namespace

int DataCheckReport::errors() const {
  return static_cast<int>(std::count_if(problems.begin(), problems.end(), [](const DataProblem& p) { return !p.warning; }));
}
// Whatever is not an error is a warning: 7 problems with 5 errors leave 2.
int DataCheckReport::warnings() const { return static_cast<int>(problems.size()) - errors(); }

DataCheckReport CheckData(const fs::path& dataDir) {
  DataCheckReport report;
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) {
    report.problems.push_back({dataDir.string(), "", "no such data folder", false});
    return report;
  }
  // Validation builds components detached; some look at the current engine when made.
  Platform::Engine engine;
  // Resources has one root shared by all its users, so the old one is kept for putting back. The
  // early return above comes before the root is changed and has nothing to restore.
  fs::path previousRoot = Resources::Root();
  Resources::SetRoot(dataDir);
  Checker checker(dataDir, report);
  checker.CheckResources();
  checker.CheckConfigFolder();
  // errors() and warnings() count the list itself, so duplicates must go before anyone reads the
  // totals.
  Platform::RemoveDuplicateProblems(report.problems);
  Resources::SetRoot(previousRoot);
  return report;
}

// A warning at "/tag" in a.json reads "a.json: /tag: warning: message". Errors carry no mark, and
// a problem without a file starts with "(data)".
std::string FormatProblem(const DataProblem& problem) {
  std::string line = problem.file.empty() ? std::string("(data)") : problem.file;
  line += ": ";
  if (!problem.pointer.empty()) line += problem.pointer + ": ";
  if (problem.warning) line += "warning: ";
  return line + problem.message;
}

int RunCheckData(const fs::path& dataDir, std::ostream& out) {
  DataCheckReport report = CheckData(dataDir);
  for (const DataProblem& p : report.problems) out << FormatProblem(p) << "\n";
  out << "check-data " << dataDir.string() << ": " << report.templates << " templates, " << report.records
      << " records, " << report.dataFiles << " data files, " << report.configFiles << " config files: ";
  int errors = report.errors(), warnings = report.warnings();
  // Only errors are called problems here: 1 error and 2 warnings print "1 problem, 2 warnings",
  // while 2 warnings alone print "no problems, 2 warnings" and return 0.
  if (errors == 0) out << "no problems";
  else out << errors << (errors == 1 ? " problem" : " problems");
  if (warnings > 0) out << ", " << warnings << (warnings == 1 ? " warning" : " warnings");
  out << "\n";
  return errors == 0 ? 0 : 1;
}

}  // namespace Yewfield::App

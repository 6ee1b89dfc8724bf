/*
 * Formats, locates and gathers the problems found while reading data. Readers extend a JSON
 * pointer as they descend, and checks put off until later run in one go, adding their results to
 * the same list.
 */
#include "platform/resources/data_problem.h"

#include <set>

#include "platform/log.h"

namespace Platform {

std::string DataProblem::ToString() const {
  std::string where = file;
  if (!pointer.empty()) where += (where.empty() ? "at " : " at ") + pointer;
  return where.empty() ? message : where + ": " + message;
}

void DataProblem::Log() const {
  if (warning) Log::Warning(ToString());
  else Log::Error(ToString());
}

std::string EscapePointerToken(std::string_view token) {
  std::string out;
  out.reserve(token.size());
  for (char c : token) {
    // One pass handles both characters, so the '~' of a new escape is not escaped again: "a/b~c"
    // becomes "a~1b~0c".
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string AppendPointer(const std::string& pointer, std::string_view token) {
  return pointer + "/" + EscapePointerToken(token);
}

std::string AppendPointer(const std::string& pointer, size_t index) {
  return pointer + "/" + std::to_string(index);
}

void CollectingFieldContext::RunLaterChecks() {
  for (LaterCheck& check : laterChecks) {
    for (DataProblem& p : check.check()) {
      // A problem without a file gets this context's file and the pointer saved when the check was
      // requested; one that names its file keeps its own place.
      if (p.file.empty()) {
        p.file = file;
        p.pointer = check.pointer;
      }
      problems.push_back(std::move(p));
    }
  }
  laterChecks.clear();
}

bool HasErrors(const std::vector<DataProblem>& problems) {
  for (const DataProblem& p : problems)
    if (!p.warning) return true;
  return false;
}

void RemoveDuplicateProblems(std::vector<DataProblem>& problems) {
  std::set<std::string> seen;
  std::erase_if(problems, [&](const DataProblem& p) { return !seen.insert(p.ToString() + (p.warning ? "w" : "e")).second; });
}

}  // namespace Platform
